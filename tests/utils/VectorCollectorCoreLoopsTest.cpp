#include "VectorCollectorCoreDraw.h"

#include <gtest/gtest.h>

using namespace coretest;

namespace {

struct Loops {
    List l1, l1Below, l3, l4, l4Filtered;
};

Loops detect(VectorCollector& v, int area = 1)
{
    Probe::loopDetection(v, area);
    Loops r{Probe::loops1pix(v), Probe::loops1pixBelowThreshold(v), Probe::loops3pix(v), Probe::loops4pix(v),
            Probe::loops4pixFiltered(v)};
    Probe::resetAnalysisVars(v);
    return r;
}

Loops detectOn(const Grid& g)
{
    VectorCollector v;
    Probe::grid(v, 1) = g;
    return detect(v);
}

Grid ringGrid(int x0, int y0, int x1, int y1)
{
    Grid g{};
    ring(g, x0, y0, x1, y1);
    return g;
}

} // namespace

TEST(VectorCollectorCoreLoops, NoEnclosedRegionNoLoops)
{
    Grid g{};
    vline(g, 10, 5, 40);
    hline(g, 3, 28, 20);
    const Loops r = detectOn(g);
    EXPECT_TRUE(r.l1.empty() && r.l1Below.empty() && r.l3.empty() && r.l4.empty() && r.l4Filtered.empty());
}

TEST(VectorCollectorCoreLoops, RingsOfThreeSizes)
{
    // A tall ring: one large 1-cell loop; the thicker holes lie strictly inside its box.
    const Loops tall = detectOn(ringGrid(5, 5, 25, 40));
    ASSERT_EQ(tall.l1.size(), 1u);
    EXPECT_EQ(tall.l1[0], (TrapRecord{544, 32 * (7 + 23) * 17 / 2, 17 * (7 + 38) * 32 / 2, 7, 23, 7, 38}));
    EXPECT_TRUE(tall.l1Below.empty() && tall.l3.empty() && tall.l4.empty() && tall.l4Filtered.empty());

    // A small ring: its 36-cell hole is below the threshold, which never makes a loop old.
    const Loops small = detectOn(ringGrid(10, 10, 19, 19));
    EXPECT_TRUE(small.l1.empty());
    ASSERT_EQ(small.l1Below.size(), 1u);
    EXPECT_EQ(small.l1Below[0][0], 36);
    ASSERT_EQ(small.l3.size(), 1u);
    EXPECT_EQ(small.l3[0], (TrapRecord{4, 58, 58, 14, 15, 14, 15}));
    EXPECT_TRUE(small.l4.empty() && small.l4Filtered.empty());

    const Loops middle = detectOn(ringGrid(10, 10, 20, 20));
    ASSERT_EQ(middle.l1.size(), 1u);
    EXPECT_EQ(middle.l1[0][0], 49);
    EXPECT_TRUE(middle.l1Below.empty() && middle.l3.empty() && middle.l4.empty() && middle.l4Filtered.empty());
}

TEST(VectorCollectorCoreLoops, GapsCloseOnThickerRasters)
{
    // The tall ring with g cells cut out of its left side, rows 20 to 19 + g.
    for (int gap = 0; gap <= 10; ++gap) {
        Grid g = ringGrid(5, 5, 25, 40);
        for (int y = 20; y < 20 + gap; ++y)
            g[5][y] = 0;
        const Loops r = detectOn(g);
        SCOPED_TRACE(gap);
        if (gap <= 2) {
            ASSERT_EQ(r.l1.size(), 1u);
            EXPECT_EQ(r.l1[0][0], 544);
            EXPECT_TRUE(r.l3.empty() && r.l4.empty() && r.l4Filtered.empty());
        } else if (gap <= 6) {
            EXPECT_TRUE(r.l1.empty());
            ASSERT_EQ(r.l3.size(), 1u);
            EXPECT_EQ(r.l3[0][0], 364);
            EXPECT_EQ((std::array<int, 4>{r.l3[0][3], r.l3[0][4], r.l3[0][5], r.l3[0][6]}),
                      (std::array<int, 4>{9, 21, 9, 36}));
            ASSERT_EQ(r.l4.size(), 1u);
            EXPECT_EQ(r.l4[0][0], 286);
            EXPECT_EQ((std::array<int, 4>{r.l4[0][3], r.l4[0][4], r.l4[0][5], r.l4[0][6]}),
                      (std::array<int, 4>{10, 20, 10, 35}));
            EXPECT_TRUE(r.l4Filtered.empty());
        } else if (gap <= 8) {
            EXPECT_TRUE(r.l1.empty() && r.l3.empty());
            ASSERT_EQ(r.l4.size(), 1u);
            EXPECT_EQ(r.l4Filtered, r.l4);
        } else {
            EXPECT_TRUE(r.l1.empty() && r.l3.empty() && r.l4.empty() && r.l4Filtered.empty());
        }
    }
}

TEST(VectorCollectorCoreLoops, ThresholdOfFortyCells)
{
    // Holes of 5 x 8 = 40 and 1 x 41 cells.
    const Loops forty = detectOn(ringGrid(10, 10, 18, 21));
    EXPECT_TRUE(forty.l1.empty());
    ASSERT_EQ(forty.l1Below.size(), 1u);
    EXPECT_EQ(forty.l1Below[0][0], 40);
    const Loops fortyOne = detectOn(ringGrid(10, 1, 14, 45));
    EXPECT_TRUE(fortyOne.l1Below.empty());
    ASSERT_EQ(fortyOne.l1.size(), 1u);
    EXPECT_EQ(fortyOne.l1[0][0], 41);
}

TEST(VectorCollectorCoreLoops, OneCellThickHoleIsMarkedAndDropped)
{
    VectorCollector v;
    ring(Probe::grid(v, 1), 10, 10, 18, 18);
    const Loops r = detect(v);
    EXPECT_EQ(r.l1Below.size(), 1u); // 5 x 5
    EXPECT_TRUE(r.l3.empty() && r.l4.empty());
    // Every enclosed cell is marked, kept or dropped: no raster holds 0 any more.
    for (int raster : {4, 5, 6})
        EXPECT_EQ(countCells(Probe::grid(v, raster), 0), 0) << raster;
    EXPECT_EQ(countCells(Probe::grid(v, 5), 3), 1);
}

TEST(VectorCollectorCoreLoops, ExteriorPassesDiagonallyThroughCorners)
{
    // The tall ring with its top-left corner cut so that the sides end at (5, 8) and (8, 5):
    // thickened once, the two ends meet only at a corner, and the exterior slips through
    // it diagonally; three passes close the ring.
    Grid g{};
    vline(g, 5, 8, 40);
    hline(g, 8, 25, 5);
    vline(g, 25, 5, 40);
    hline(g, 5, 25, 40);
    const Loops r = detectOn(g);
    EXPECT_TRUE(r.l1.empty());
    EXPECT_TRUE(r.l1Below.empty());
    EXPECT_EQ(r.l3.size(), 1u);
}

TEST(VectorCollectorCoreLoops, LoopsAreListedByLeftmostColumnThenTopmostCell)
{
    // Drawn lower ring first: the list order comes from the walk, not from the drawing.
    Grid g{};
    ring(g, 5, 25, 25, 40);
    ring(g, 5, 5, 25, 20);
    const Loops r = detectOn(g);
    ASSERT_EQ(r.l1.size(), 2u);
    EXPECT_EQ(r.l1[0][5], 7);
    EXPECT_EQ(r.l1[1][5], 27);
}

TEST(VectorCollectorCoreLoops, IsNewLoopComparesStrictlyInsideBoxes)
{
    VectorCollector v;
    Probe::loops1pix(v).push_back({100, 0, 0, 5, 20, 5, 30});
    Probe::loops3pix(v).push_back({50, 0, 0, 10, 15, 10, 20});
    struct Case {
        TrapRecord loop;
        bool new3;
        bool new4;
    };
    const Case cases[] = {
        {{9, 0, 0, 6, 19, 6, 29}, false, false},   // strictly inside the 1-cell loop
        {{9, 0, 0, 5, 19, 6, 29}, true, true},     // touches its left edge
        {{9, 0, 0, 6, 19, 6, 30}, true, true},     // touches its bottom edge
        {{4, 0, 0, 11, 14, 11, 19}, false, false}, // inside both
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Probe::isNewLoop(v, c.loop, 3), c.new3);
        EXPECT_EQ(Probe::isNewLoop(v, c.loop, 4), c.new4);
    }
    // Inside the 3-cell loop only: old at depth 4, new at depth 3.
    Probe::loops1pix(v).clear();
    EXPECT_TRUE(Probe::isNewLoop(v, {4, 0, 0, 11, 14, 11, 19}, 3));
    EXPECT_FALSE(Probe::isNewLoop(v, {4, 0, 0, 11, 14, 11, 19}, 4));
}
