// The classifier for zero on synthetic features.
#include "VectorCollectorCellFeatures.h"

namespace cellfeatures {
namespace {

// Box x 0..25, y 0..45: the borders of the loop centre are all whole numbers: x from 9 to 16,
// y from 18 to 27 (the middle fifth) and from 15 to 30 (the middle third); the loop's own box
// must reach x 10 and 15 and y 18 and 27.
class ZeroTest : public Synthetic {
protected:
    void SetUp() override
    {
        box(0, 25, 0, 45);
        hline(0, 25, 0);
        hline(0, 25, 45);
    }
    // A loop of 10 cells centred at (cx, cy) to a tenth of a cell, its box x 5..20, y 5..40.
    static TrapRecord loop(double cx, double cy)
    {
        return rec(10, static_cast<int>(std::lround(cx * 10)), static_cast<int>(std::lround(cy * 10)), 5, 20, 5, 40);
    }
    bool zero(bool skipFilter = true) { return Probe::isStrictZero(vc, 1, AREA, skipFilter); }
};

TEST_F(ZeroTest, ACentredClosedLoopWideAtTopAndBottomIsZero)
{
    add(List::Loops1, loop(12.5, 22.5));
    EXPECT_TRUE(zero(false)) << last(0);
}

TEST_F(ZeroTest, TheLoopComesFromTheThinnestRasterWithExactlyOne)
{
    // The good loop is centred; the stand-ins on the other rasters sit in a corner and would fail.
    const TrapRecord good = loop(12.5, 22.5);
    const TrapRecord corner = rec(4, 8, 8, 1, 3, 1, 3);
    struct Case {
        int loops1, loops3, loops4;
        List chosen;  // Aux: no loop is chosen
    };
    const Case cases[] = {
        {1, 0, 0, List::Loops1}, {1, 3, 3, List::Loops1}, {0, 1, 0, List::Loops3}, {2, 1, 3, List::Loops3},
        {0, 0, 1, List::Loops4}, {2, 2, 1, List::Loops4}, {0, 2, 1, List::Loops4}, {0, 0, 0, List::Aux},
        {3, 1, 1, List::Aux},    {0, 3, 1, List::Aux},    {0, 0, 2, List::Aux},    {2, 0, 3, List::Aux},
    };
    for (const Case& c : cases) {
        clearLists();
        const std::pair<List, int> lists[] = {{List::Loops1, c.loops1}, {List::Loops3, c.loops3}, {List::Loops4, c.loops4}};
        for (const auto& [l, n] : lists)
            for (int i = 0; i < n; ++i) add(l, l == c.chosen ? good : corner);
        EXPECT_EQ(zero(), c.chosen != List::Aux) << c.loops1 << " " << c.loops3 << " " << c.loops4 << ": " << last(0);
        if (c.chosen == List::Aux) {
            EXPECT_EQ(lastRow(0), 4);
        }
    }
}

TEST_F(ZeroTest, LoopCentreBordersAreInclusive)
{
    struct Case {
        double cx, cy;
        int trapsInside;  // L traps inside the inner window
        bool zero;
    };
    const Case cases[] = {
        {9, 22.5, 0, true},   {8.9, 22.5, 0, false}, {16, 22.5, 0, true},  {16.1, 22.5, 0, false},
        // Outside the middle fifth only at most one trap in the inner window is allowed.
        {12.5, 15, 0, true},  {12.5, 14.9, 0, false}, {12.5, 30, 0, true}, {12.5, 30.1, 0, false},
        {12.5, 16, 1, true},  {12.5, 16, 2, false},   {12.5, 29, 2, false}, {12.5, 18, 2, true},
        {12.5, 17.9, 2, false}, {12.5, 27, 2, true},  {12.5, 27.1, 2, false},
    };
    for (const Case& c : cases) {
        clearLists();
        add(List::Loops1, loop(c.cx, c.cy));
        for (int i = 0; i < c.trapsInside; ++i) add(List::L, dot(5, 10 + i));
        EXPECT_EQ(zero(), c.zero) << c.cx << ", " << c.cy << " with " << c.trapsInside << ": " << last(0);
    }
}

TEST_F(ZeroTest, LoopMustCoverTheMiddleFifthBothWays)
{
    struct Case {
        int minX, maxX, minY, maxY;
        bool zero;
    };
    const Case cases[] = {
        {10, 15, 18, 27, true}, {11, 15, 18, 27, false}, {10, 14, 18, 27, false},
        {10, 15, 19, 27, false}, {10, 15, 18, 26, false},
    };
    for (const Case& c : cases) {
        clearLists();
        add(List::Loops1, rec(10, 125, 225, c.minX, c.maxX, c.minY, c.maxY));
        EXPECT_EQ(zero(), c.zero) << c.minX << " " << c.maxX << " " << c.minY << " " << c.maxY;
    }
}

TEST_F(ZeroTest, TwoPairsOfOppositeTrapsInsideReject)
{
    add(List::Loops1, loop(12.5, 22.5));
    // One each of L, R, LT and RB in the inner window: pair sums 2 and 2.
    for (List l : {List::L, List::R, List::LT, List::RB}) add(l, dot(12, 20));
    EXPECT_FALSE(zero());
    EXPECT_EQ(lastRow(0), 8);
    // One pair summing to 3, the other pairs at most 1.
    clearLists();
    add(List::Loops1, loop(12.5, 22.5));
    add(List::L, dot(12, 20));
    add(List::L, dot(12, 21));
    add(List::R, dot(13, 20));
    add(List::T, dot(12, 10));
    EXPECT_TRUE(zero()) << last(0);
    // Traps outside the inner window do not count.
    clearLists();
    add(List::Loops1, loop(12.5, 22.5));
    for (List l : {List::L, List::R, List::LT, List::RB}) add(l, dot(0, 20));
    EXPECT_TRUE(zero()) << last(0);
}

TEST_F(ZeroTest, NarrowOrOneCellGlyphsFailTheBandTests)
{
    add(List::Loops1, loop(12.5, 22.5));
    // Four columns of ink at top and bottom are not enough; five are.
    grid() = Grid{};
    hline(0, 3, 0);
    hline(0, 3, 45);
    EXPECT_FALSE(zero());
    EXPECT_EQ(lastRow(0), 1);
    hline(0, 4, 45);
    EXPECT_FALSE(zero());
    EXPECT_EQ(lastRow(0), 2);
    hline(0, 4, 0);
    EXPECT_TRUE(zero()) << last(0);

    grid() = Grid{};
    box(0, 0, 0, 0);
    grid()[0][0] = 1;
    EXPECT_FALSE(zero());
    EXPECT_EQ(lastRow(0), 1);
}

} // namespace
} // namespace cellfeatures
