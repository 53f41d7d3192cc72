// The classifier for two on synthetic features (shape rules; the filter is skipped).
#include "VectorCollectorCellFeatures.h"

namespace cellfeatures {
namespace {

// Box x 0..30, y 10..35 (w 30, h 25), a base along the bottom row, and the traps of a two: L
// (15, 17.5) and LB (15, 15) in the bow, R (9, 27.5) above the base, RT (9, 32.5) on it.
class TwoTest : public Synthetic {
protected:
    void SetUp() override
    {
        box(0, 30, 10, 35);
        base(31);
        curvature(3);
        halves(14, 0, 30);
        add(List::L, at(0.5, 0.3, 15));
        add(List::LB, at(0.5, 0.2, 10));
        add(List::R, at(0.3, 0.7, 9));
        add(List::RT, at(0.3, 0.9, 9));
    }
    void base(int columns)
    {
        for (int x = 0; x <= 30; ++x) grid()[x][35] = x < columns ? 1 : 0;
    }
    // An entry centred at (fx, fy) of the box, its box from minX to the centre's column.
    TrapRecord at(double fx, double fy, int minX)
    {
        auto m = Probe::measures(vc, AREA);
        const double cx = m.minX + (m.maxX - m.minX) * fx;
        const double cy = m.minY + (m.maxY - m.minY) * fy;
        const int x = static_cast<int>(cx);
        const int y = static_cast<int>(cy);
        return rec(20, static_cast<int>(std::lround(cx * 20)), static_cast<int>(std::lround(cy * 20)), minX, x, y, y);
    }
    bool two() { return Probe::isStrictTwo(vc, 1, AREA, true); }
};

TEST_F(TwoTest, TheTrapsOfATwoOverAWideBaseAreATwo)
{
    EXPECT_TRUE(two()) << last(2);
}

TEST_F(TwoTest, CurvatureMovesTheLBSplitLineAndTheLineCountsOnBothSides)
{
    struct Case {
        double c;
        double secondY;  // fraction of the box height
        bool two;
    };
    const Case cases[] = {
        {3.79, 0.76, false},  // split at 0.8: both LB traps above it
        {3.8, 0.76, true},    // split at 0.72: one on each side
        {3.8, 0.72, false},   // exactly on the split: counted above as well
        {3.79, 0.8, false},
        {3.79, 0.84, true},
    };
    for (const Case& c : cases) {
        list(List::LB).resize(1);
        add(List::LB, at(0.5, c.secondY, 10));
        curvature(c.c);
        EXPECT_EQ(two(), c.two) << c.c << " " << c.secondY << ": " << last(2);
        if (!c.two) {
            EXPECT_EQ(lastRow(2), 2);
        }
    }
}

TEST_F(TwoTest, ALowLTTrapRejectsBelowCurvature45)
{
    // Wholly in the lowest 15 percent: y from 31.25 to 35.
    struct Case {
        double c;
        int count, minY;
        bool two;
    };
    const Case cases[] = {{4.49, 11, 32, false}, {4.5, 11, 32, true}, {4.49, 10, 32, true}, {4.49, 11, 31, true}};
    for (const Case& c : cases) {
        list(List::LT).clear();
        add(List::LT, rec(c.count, 12 * c.count, 33 * c.count, 10, 14, c.minY, 34));
        curvature(c.c);
        EXPECT_EQ(two(), c.two) << c.c << " " << c.count << " " << c.minY << ": " << last(2);
    }
}

TEST_F(TwoTest, LowCornerTrapsRejectBelowTheCurvatureBorder)
{
    add(List::RB, at(0.5, 0.8, 10));
    add(List::LB, at(0.5, 0.81, 10));  // below the 0.8 split
    curvature(1.99);
    EXPECT_FALSE(two());
    EXPECT_EQ(lastRow(2), 6);
    curvature(2);
    EXPECT_TRUE(two()) << last(2);
}

TEST_F(TwoTest, LargeLoopsInTheLowerHalfReject)
{
    struct Case {
        List list;
        int count;
        double fy;
        bool two;
    };
    const Case cases[] = {
        {List::Loops1, 150, 0.5, true}, {List::Loops1, 151, 0.5, false}, {List::Loops3, 90, 0.6, true},
        {List::Loops3, 91, 0.6, false}, {List::Loops1, 500, 0.48, true}, {List::Loops3, 500, 0.48, true},
    };
    for (const Case& c : cases) {
        list(List::Loops1).clear();
        list(List::Loops3).clear();
        TrapRecord loop = at(0.5, c.fy, 10);
        const double cx = static_cast<double>(loop[1]) / loop[0];
        const double cy = static_cast<double>(loop[2]) / loop[0];
        loop = rec(c.count, static_cast<int>(std::lround(cx * c.count)), static_cast<int>(std::lround(cy * c.count)));
        add(c.list, loop);
        EXPECT_EQ(two(), c.two) << vcrules::listName(c.list) << " " << c.count << " at " << c.fy << ": " << last(2);
    }
}

TEST_F(TwoTest, ANarrowerBaseNeedsOneLAndOneRTrapPlacedAroundIt)
{
    struct Case {
        int columns;
        int rTraps;
        int minXBottom, maxXTop;
        bool two;
    };
    const Case cases[] = {
        {19, 2, 0, 30, true},   // wide enough: no trap or position tests
        {18, 2, 0, 14, false},  // two R traps
        {18, 1, 7, 16, true},   // R starts at 9: 7 is not below 9 - 2; L ends at 15: 16 is not above 16
        {15, 1, 7, 16, true},
        {14, 1, 7, 16, false},  // too narrow
        {18, 1, 6, 16, false},
        {18, 1, 7, 17, false},
    };
    for (const Case& c : cases) {
        base(c.columns);
        list(List::R).resize(1);
        if (c.rTraps == 2) add(List::R, at(0.5, 0.7, 14));
        halves(c.maxXTop, c.minXBottom, 30);
        EXPECT_EQ(two(), c.two) << c.columns << " columns, " << c.rTraps << " R, " << c.minXBottom << " "
                                << c.maxXTop << ": " << last(2);
        if (!c.two) {
            EXPECT_EQ(lastRow(2), 4);
        }
    }
}

TEST_F(TwoTest, TheBaseTestsAreSigned)
{
    // An R trap starting in column 1 lets the base start in column 0 (0 is not below -1).
    base(16);
    list(List::R)[0][3] = 1;
    halves(14, 0, 30);
    EXPECT_TRUE(two()) << last(2);
    // A box less than 15 cells wide with a base of 15 to 18 columns is no two.
    box(0, 14, 10, 35);
    clearLists();
    add(List::L, at(0.5, 0.3, 5));
    add(List::LB, at(0.5, 0.2, 5));
    add(List::R, at(0.3, 0.7, 3));
    add(List::RT, at(0.3, 0.9, 3));
    base(15);
    EXPECT_FALSE(two());
    EXPECT_EQ(lastRow(2), 4);
}

TEST_F(TwoTest, MisplacedOrMissingTrapsReject)
{
    struct Case {
        const char* name;
        List list;
        double fx, fy;
        int row;
    };
    const Case extra[] = {
        {"a second L trap", List::L, 0.6, 0.4, 1},
        {"an R trap in the upper left quarter", List::R, 0.5, 0.5, 1},
    };
    for (const Case& c : extra) {
        add(c.list, at(c.fx, c.fy, 5));
        EXPECT_FALSE(two()) << c.name;
        EXPECT_EQ(lastRow(2), c.row) << c.name;
        list(c.list).pop_back();
    }
    for (int i = 0; i < 3; ++i) add(List::LT, at(0.5, 0.5, 10));
    EXPECT_FALSE(two());
    EXPECT_EQ(lastRow(2), 1);
    list(List::LT).clear();

    // Without RT in the lower half a B trap in the middle of the bottom band stands in.
    list(List::RT).clear();
    EXPECT_FALSE(two());
    EXPECT_EQ(lastRow(2), 7);
    add(List::B, at(0.5, 0.9, 10));
    EXPECT_TRUE(two()) << last(2);
    list(List::B)[0] = at(0.1, 0.9, 1);
    EXPECT_FALSE(two());
    EXPECT_EQ(lastRow(2), 7);
}

} // namespace
} // namespace cellfeatures
