#include "VectorCollectorCoreDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace coretest;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells inkCells(const Grid& g)
{
    Cells cells;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 48; ++y)
            if (g[x][y] == 1)
                cells.insert({x, y});
    return cells;
}

// One area read with an explicit box (not necessarily tight; every point lies within it).
struct Scaled {
    VectorCollector v;
    Scaled(const std::vector<Stroke>& strokes, double x0, double y0, double x1, double y1, int area = 1)
    {
        v.reset();
        fillArea(v, area, strokes);
        double* box[3][4] = {{&v.mTopLeftX1, &v.mTopLeftY1, &v.mBottomRightX1, &v.mBottomRightY1},
                             {&v.mTopLeftX2, &v.mTopLeftY2, &v.mBottomRightX2, &v.mBottomRightY2},
                             {&v.mTopLeftX3, &v.mTopLeftY3, &v.mBottomRightX3, &v.mBottomRightY3}};
        *box[area - 1][0] = x0;
        *box[area - 1][1] = y0;
        *box[area - 1][2] = x1;
        *box[area - 1][3] = y1;
        v.scaleVectors();
    }
    auto m(int area = 1) { return Probe::measures(v, area); }
};

// The box (0, 0) to (31, 47) scales by exactly 1 with no offsets: board pixels are cell units.
Scaled unitScale(const std::vector<Stroke>& strokes) { return Scaled(strokes, 0, 0, 31, 47); }

} // namespace

TEST(VectorCollectorCoreRaster, StraightStrokesFillTheMiddleColumnOrRow)
{
    {
        Scaled s({{50, 0, 50, 100}}, 50, 0, 50, 100);
        Cells expected;
        for (int y = 0; y < 48; ++y)
            expected.insert({15, y});
        EXPECT_EQ(inkCells(s.m().grid), expected);
        EXPECT_EQ(s.m().pixelCount, 48);
        EXPECT_EQ(std::make_pair(s.m().minX, s.m().maxX), std::make_pair(15, 15));
        EXPECT_EQ(std::make_pair(s.m().minY, s.m().maxY), std::make_pair(0, 47));
    }
    {
        Scaled s({{10, 70, 210, 70}}, 10, 70, 210, 70);
        Cells expected;
        for (int x = 0; x < 32; ++x)
            expected.insert({x, 23});
        EXPECT_EQ(inkCells(s.m().grid), expected);
        EXPECT_EQ(s.m().pixelCount, 32);
        EXPECT_EQ(std::make_pair(s.m().minY, s.m().maxY), std::make_pair(23, 23));
    }
}

TEST(VectorCollectorCoreRaster, BoxIsScaledUniformlyAndCentredRoundedDown)
{
    // 100 x 300: s = 47 / 300, the width spans 15.67 cells, xoff = floor((31 - 15.67) / 2) = 7.
    Scaled tall({{0, 0, 100, 300}}, 0, 0, 100, 300);
    EXPECT_EQ(tall.m().minX, 7);
    EXPECT_EQ(tall.m().maxX, 7 + 15);
    EXPECT_EQ(tall.m().minY, 0);
    EXPECT_EQ(tall.m().maxY, 47);
    // 300 x 100: s = 31 / 300, the height spans 10.33 cells, yoff = floor((47 - 10.33) / 2) = 18.
    Scaled wide({{0, 0, 300, 100}}, 0, 0, 300, 100);
    EXPECT_EQ(wide.m().minX, 0);
    EXPECT_EQ(wide.m().maxX, 31);
    EXPECT_EQ(wide.m().minY, 18);
    EXPECT_EQ(wide.m().maxY, 18 + 10);
}

TEST(VectorCollectorCoreRaster, TapIsOneCellAtTheOrigin)
{
    // The trainer repeats a tap's point; every point sits at one position, whatever the area.
    for (int area = 1; area <= 3; ++area) {
        Scaled s({{120, 80, 120, 80}}, 120, 80, 120, 80, area);
        auto m = s.m(area);
        EXPECT_EQ(inkCells(m.grid), (Cells{{0, 0}}));
        EXPECT_EQ(m.pixelCount, 1);
        EXPECT_EQ(m.minX, 0);
        EXPECT_EQ(m.maxX, 0);
        EXPECT_EQ(m.minY, 0);
        EXPECT_EQ(m.maxY, 0);
        EXPECT_EQ(m.maxXTop, 0);
        EXPECT_EQ(m.minXBottom, 100);
        EXPECT_EQ(m.maxXBottom, 0);
        EXPECT_EQ(m.curvature, 0);
    }
}

TEST(VectorCollectorCoreRaster, LineCellsStopOneUnitShortOfTheEndPoint)
{
    struct Case {
        const char* name;
        Stroke stroke;
        Cells ink;
    };
    const Case cases[] = {
        {"0.9 apart on both axes", {10.2, 10.2, 11.1, 11.1}, {{10, 10}, {11, 11}}},
        {"3.5 apart, rightwards", {10.2, 20.2, 13.7, 21.0}, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {13, 21}}},
        {"3.5 apart, leftwards", {13.7, 21.0, 10.2, 20.2}, {{13, 21}, {12, 20}, {11, 20}, {10, 20}}},
        {"3.5 apart, downwards", {5.5, 2.1, 6.0, 5.6}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 5}}},
        {"exact diagonal", {10, 10, 13, 13}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
    };
    for (const Case& c : cases) {
        Scaled s = unitScale({c.stroke});
        EXPECT_EQ(inkCells(s.m().grid), c.ink) << c.name;
    }
}

TEST(VectorCollectorCoreRaster, HalfExtremesTakePlottedPointsOnly)
{
    // A line from the top half to the bottom half: its cells do not widen either half's extremes.
    Scaled s = unitScale({{5, 10, 20, 40}});
    EXPECT_EQ(s.m().maxXTop, 5);
    EXPECT_EQ(s.m().minXBottom, 20);
    EXPECT_EQ(s.m().maxXBottom, 20);
    // Row 23 is the top half's last row, row 24 the bottom half's first.
    Scaled edge = unitScale({{7, 23.9, 9, 24.1}});
    EXPECT_EQ(edge.m().maxXTop, 7);
    EXPECT_EQ(edge.m().minXBottom, 9);
    // Only top-half points: the bottom extremes keep their start values.
    Scaled top = unitScale({{3, 2, 25, 20}});
    EXPECT_EQ(top.m().minXBottom, 100);
    EXPECT_EQ(top.m().maxXBottom, 0);
    EXPECT_EQ(top.m().maxXTop, 25);
}

TEST(VectorCollectorCoreRaster, CurvatureOfStraightBentAndRepeatedStrokes)
{
    Stroke even, uneven, doubled;
    const double xs[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double gaps[] = {1, 3.5, 3.75, 7, 7.2, 11, 14.5, 20};
    for (int i = 0; i < 8; ++i) {
        even.insert(even.end(), {xs[i] * 3, xs[i] * 2});
        uneven.insert(uneven.end(), {gaps[i], gaps[i] * 1.5});
        doubled.insert(doubled.end(), {xs[i] * 3, xs[i] * 2, xs[i] * 3, xs[i] * 2});
    }
    EXPECT_EQ(unitScale({even}).m().curvature, 0);
    EXPECT_EQ(unitScale({uneven}).m().curvature, 0);
    EXPECT_GT(unitScale({doubled}).m().curvature, 0);

    // A right-angle bend at the sixth point deviates by (1, -1); the mean of the last four
    // deviations is (1/4, -1/4).
    const Stroke bent{0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 4, 1};
    EXPECT_DOUBLE_EQ(unitScale({bent}).m().curvature, std::sqrt(0.125));
    // With only five points nothing is added, however bent.
    EXPECT_EQ(unitScale({{0, 0, 1, 0, 2, 0, 2, 1, 2, 2}}).m().curvature, 0);
    // Curvature adds up over strokes, and reset sets it back to 0.
    Scaled two = unitScale({bent, bent});
    EXPECT_DOUBLE_EQ(two.m().curvature, 2 * std::sqrt(0.125));
    two.v.reset();
    EXPECT_EQ(two.m().curvature, 0);
}

TEST(VectorCollectorCoreRaster, PointsARoundingErrorOutsideTheirBoxStayInTheGrid)
{
    // A square ring in area 2 whose box misses the top-left points by 1e-13 (a padded box
    // with its margin taken off again): the points would map to row -1.
    const std::vector<Stroke> square{{100, 200, 200, 200, 200, 400, 100, 400, 100, 200}};
    Scaled exact(square, 100, 200, 200, 400, 2);
    Scaled missed(square, 100 + 1e-13, 200 + 1e-13, 200, 400, 2);
    EXPECT_EQ(inkCells(missed.m(2).grid), inkCells(exact.m(2).grid));
    EXPECT_EQ(missed.m(2).minY, 0);
    EXPECT_EQ(missed.m(2).minX, exact.m(2).minX);
    // Nothing spilled into the neighbouring grids.
    EXPECT_EQ(countCells(missed.m(1).grid, 0), 32 * 48);
    EXPECT_EQ(countCells(missed.m(3).grid, 0), 32 * 48);

    // A vertical stroke whose box comes out a hair narrower than nothing reads as a box of zero width.
    Scaled negative({{50, 0, 50, 100}}, 50 + 1e-13, 0, 50, 100);
    EXPECT_EQ(negative.m().minX, 15);
    EXPECT_EQ(negative.m().maxX, 15);
    EXPECT_EQ(negative.m().pixelCount, 48);
}

TEST(VectorCollectorCoreRaster, EmptyAreasPlotNothing)
{
    VectorCollector v;
    v.reset();
    v.scaleVectors();
    for (int area = 1; area <= 3; ++area) {
        auto m = Probe::measures(v, area);
        EXPECT_EQ(m.pixelCount, 0);
        EXPECT_EQ(m.minX, 100);
        EXPECT_EQ(m.maxY, 0);
    }
}
