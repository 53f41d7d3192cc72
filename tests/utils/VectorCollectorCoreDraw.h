#pragma once

// Small drawing and reading helpers for the recognizer's core tests: ink on a grid by
// cells, and a snapshot of every measure one area's reading produces.

#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

#include <algorithm>
#include <vector>

namespace coretest {

using Probe = VectorCollectorProbe;
using Grid = VectorCollector::Grid;
using List = std::vector<TrapRecord>;

inline void ink(Grid& g, int x, int y) { g[x][y] = 1; }

inline void hline(Grid& g, int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x)
        g[x][y] = 1;
}

inline void vline(Grid& g, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        g[x][y] = 1;
}

// A one-cell-wide rectangle outline with corners (x0, y0) and (x1, y1).
inline void ring(Grid& g, int x0, int y0, int x1, int y1)
{
    hline(g, x0, x1, y0);
    hline(g, x0, x1, y1);
    vline(g, x0, y0, y1);
    vline(g, x1, y0, y1);
}

inline int countCells(const Grid& g, int value)
{
    int n = 0;
    for (const auto& column : g)
        for (int cell : column)
            n += cell == value;
    return n;
}

// Everything one area's reading measures, for comparing readings.
struct AreaFeatures {
    Grid grid{};
    int pixelCount = 0;
    double curvature = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, maxXTop = 0, minXBottom = 0, maxXBottom = 0;
    List lists[13];
    bool operator==(const AreaFeatures&) const = default;
};

// Runs the eight trap scans and loop detection on one area of a scaled reading and takes
// the measures, leaving the feature lists empty again.
inline AreaFeatures measureArea(VectorCollector& v, int area)
{
    Probe::allScans(v, area);
    Probe::loopDetection(v, area);
    AreaFeatures f;
    auto m = Probe::measures(v, area);
    f.grid = m.grid;
    f.pixelCount = m.pixelCount;
    f.curvature = m.curvature;
    f.minX = m.minX;
    f.maxX = m.maxX;
    f.minY = m.minY;
    f.maxY = m.maxY;
    f.maxXTop = m.maxXTop;
    f.minXBottom = m.minXBottom;
    f.maxXBottom = m.maxXBottom;
    List* lists[13] = {&Probe::grL(v), &Probe::grR(v), &Probe::grT(v), &Probe::grB(v), &Probe::grLT(v),
                       &Probe::grRB(v), &Probe::grRT(v), &Probe::grLB(v), &Probe::loops1pix(v),
                       &Probe::loops1pixBelowThreshold(v), &Probe::loops3pix(v), &Probe::loops4pix(v),
                       &Probe::loops4pixFiltered(v)};
    for (int i = 0; i < 13; ++i)
        f.lists[i] = *lists[i];
    Probe::resetAnalysisVars(v);
    return f;
}

// Fills one area's inputs with strokes and their tight box.
inline void fillArea(VectorCollector& v, int area, const std::vector<Stroke>& strokes)
{
    double minX = 9999, minY = 9999, maxX = 0, maxY = 0;
    for (const Stroke& s : strokes)
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            minX = std::min(minX, s[i]);
            maxX = std::max(maxX, s[i]);
            minY = std::min(minY, s[i + 1]);
            maxY = std::max(maxY, s[i + 1]);
        }
    const int n = static_cast<int>(strokes.size());
    switch (area) {
    case 1:
        v.mVectors1 = strokes; v.mNumOfVectors1 = n;
        v.mTopLeftX1 = minX; v.mTopLeftY1 = minY; v.mBottomRightX1 = maxX; v.mBottomRightY1 = maxY;
        break;
    case 2:
        v.mVectors2 = strokes; v.mNumOfVectors2 = n;
        v.mTopLeftX2 = minX; v.mTopLeftY2 = minY; v.mBottomRightX2 = maxX; v.mBottomRightY2 = maxY;
        break;
    default:
        v.mVectors3 = strokes; v.mNumOfVectors3 = n;
        v.mTopLeftX3 = minX; v.mTopLeftY3 = minY; v.mBottomRightX3 = maxX; v.mBottomRightY3 = maxY;
        break;
    }
}

// A hand-drawn-looking zero (an ellipse with a wobble, its end short of its start), a two
// and a four of two strokes, in board pixels.
std::vector<Stroke> zeroStrokes();
std::vector<Stroke> twoStrokes();
std::vector<Stroke> fourStrokes();

} // namespace coretest
