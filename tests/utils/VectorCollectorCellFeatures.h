// Synthetic features for the tests of the driver and of the classifiers for 0, 1, 2, 3 and 7:
// the plotted box, curvature and bottom extremes set directly, records placed at exact cell
// positions, ink drawn on the area grid, and the decisions of each call recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/StrokeFixtures.h"
#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace cellfeatures {

using Probe = VectorCollectorProbe;
using Grid = VectorCollector::Grid;
using vcrules::List;
using vcrules::Stage;

class Synthetic : public ::testing::Test {
protected:
    VectorCollector vc;
    fixtures::DecisionLog log;
    static constexpr int AREA = 1;

    void box(int minX, int maxX, int minY, int maxY)
    {
        auto m = Probe::measures(vc, AREA);
        m.minX = minX, m.maxX = maxX, m.minY = minY, m.maxY = maxY;
    }
    void curvature(double c) { Probe::measures(vc, AREA).curvature = c; }
    // Extremes of the plotted points: largest x in the top half, smallest and largest below.
    void halves(int maxXTop, int minXBottom, int maxXBottom)
    {
        auto m = Probe::measures(vc, AREA);
        m.maxXTop = maxXTop, m.minXBottom = minXBottom, m.maxXBottom = maxXBottom;
    }
    Grid& grid() { return Probe::grid(vc, AREA); }
    void hline(int x0, int x1, int y)
    {
        for (int x = x0; x <= x1; ++x) grid()[x][y] = 1;
    }
    void vline(int x, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y) grid()[x][y] = 1;
    }

    std::vector<TrapRecord>& list(List l)
    {
        switch (l) {
        case List::L: return Probe::grL(vc);
        case List::R: return Probe::grR(vc);
        case List::T: return Probe::grT(vc);
        case List::B: return Probe::grB(vc);
        case List::LT: return Probe::grLT(vc);
        case List::RB: return Probe::grRB(vc);
        case List::RT: return Probe::grRT(vc);
        case List::LB: return Probe::grLB(vc);
        case List::Loops1: return Probe::loops1pix(vc);
        case List::Loops3: return Probe::loops3pix(vc);
        case List::Loops4: return Probe::loops4pix(vc);
        case List::Loops1Below: return Probe::loops1pixBelowThreshold(vc);
        case List::Loops4F: return Probe::loops4pixFiltered(vc);
        case List::Aux: return Probe::grAuxiliary(vc);
        }
        return Probe::grL(vc);
    }
    void add(List l, const TrapRecord& r) { list(l).push_back(r); }
    void clearLists()
    {
        for (int i = 0; i < vcrules::kListCount; ++i) list(static_cast<List>(i)).clear();
    }

    // A record of `count` cells whose centre is exactly (sumX / count, sumY / count); its box is
    // the centre's cell unless given.
    static TrapRecord rec(int count, int sumX, int sumY)
    {
        const int x = sumX / count;
        const int y = sumY / count;
        return {count, sumX, sumY, x, x, y, y};
    }
    static TrapRecord rec(int count, int sumX, int sumY, int minX, int maxX, int minY, int maxY)
    {
        return {count, sumX, sumY, minX, maxX, minY, maxY};
    }
    // A record of 10 cells centred on the whole cell (x, y), its box that cell.
    static TrapRecord dot(int x, int y, int count = 10) { return {count, x * count, y * count, x, x, y, y}; }

    // What the last decision of a classifier was, as "accept"/"reject" and its rule.
    std::string last(int digit) const
    {
        const auto decisions = log.of(digit);
        if (decisions.empty()) return "none";
        const vcrules::Decision& d = decisions.back();
        return std::string(d.accepted ? "accept " : "reject ") + std::to_string(static_cast<int>(d.stage)) + "." +
               std::to_string(d.row) + " " + std::string(d.why);
    }
    // The row of the last decision of a classifier (its shape step, table row or pattern).
    int lastRow(int digit) const
    {
        const auto decisions = log.of(digit);
        return decisions.empty() ? -1 : decisions.back().row;
    }
    Stage lastStage(int digit) const
    {
        const auto decisions = log.of(digit);
        return decisions.empty() ? Stage::Passed : decisions.back().stage;
    }
};

} // namespace cellfeatures
