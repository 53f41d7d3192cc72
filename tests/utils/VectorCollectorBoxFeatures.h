// Synthetic features for the tests of the classifiers for four, five, six, eight and nine: a
// plotted box set directly, trap and loop records placed by fractions of that box, and ink
// painted on the area grid or the 3-cell raster, without a reading.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "support/StrokeFixtures.h"
#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace boxfeatures {

using Probe = VectorCollectorProbe;
using Grid = VectorCollector::Grid;
using List = std::vector<TrapRecord>;

// Area 1 of a recognizer whose plotted box is (0..20, 0..40) unless a test sets another, and a
// log of the classifiers' decisions.
class Synthetic : public ::testing::Test {
protected:
    static constexpr int RASTER_3PIX = 5;

    VectorCollector vc;
    fixtures::DecisionLog log;

    void SetUp() override { setBox(0, 20, 0, 40); }

    void setBox(int minX, int maxX, int minY, int maxY)
    {
        auto m = Probe::measures(vc, 1);
        m.minX = minX, m.maxX = maxX, m.minY = minY, m.maxY = maxY;
    }
    void setCurvature(double c) { Probe::measures(vc, 1).curvature = c; }
    Grid& grid() { return Probe::grid(vc, 1); }
    Grid& raster3() { return Probe::grid(vc, RASTER_3PIX); }

    // A record of `count` cells centred at (fx, fy) of the plotted box, its box spanning
    // spanX columns and spanY rows around the centre.
    TrapRecord at(double fx, double fy, int spanX = 0, int spanY = 0, int count = 8)
    {
        auto m = Probe::measures(vc, 1);
        const double cx = m.minX + (m.maxX - m.minX) * fx;
        const double cy = m.minY + (m.maxY - m.minY) * fy;
        const int minX = static_cast<int>(std::floor(cx - spanX / 2.0));
        const int minY = static_cast<int>(std::floor(cy - spanY / 2.0));
        return {count, static_cast<int>(std::lround(cx * count)), static_cast<int>(std::lround(cy * count)),
                minX, minX + spanX, minY, minY + spanY};
    }
    // A record centred at cell position (cx, cy) exactly: the sums are cx·count and cy·count.
    static TrapRecord cell(int sumX, int sumY, int count, int minX, int maxX, int minY, int maxY)
    {
        return {count, sumX, sumY, minX, maxX, minY, maxY};
    }

    static void hline(Grid& g, int x0, int x1, int y)
    {
        for (int x = x0; x <= x1; ++x) g[x][y] = 1;
    }
    static void vline(Grid& g, int x, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y) g[x][y] = 1;
    }
    // Marks every cell without ink as exterior, as loop detection leaves a raster.
    static void markExterior(Grid& g)
    {
        for (auto& column : g)
            for (int& c : column)
                if (c != 1) c = 2;
    }
    static bool onlyInkAndEmpty(const Grid& g)
    {
        for (const auto& column : g)
            for (int c : column)
                if (c != 0 && c != 1) return false;
        return true;
    }

    // The last decision reported, which for a classifier call is its own verdict.
    vcrules::Decision last() const
    {
        EXPECT_FALSE(log.decisions().empty());
        return log.decisions().empty() ? vcrules::Decision{} : log.decisions().back();
    }
};

} // namespace boxfeatures
