// The classifier for one on synthetic features (shape rules; the filter is skipped unless said).
#include "VectorCollectorCellFeatures.h"

namespace cellfeatures {
namespace {

class OneTest : public Synthetic {
protected:
    // A stem in column x of a box x0..x1 reaching from row y0 to y1.
    void stem(int x0, int x1, int y0, int y1, int x)
    {
        grid() = Grid{};
        box(x0, x1, y0, y1);
        vline(x, y0, y1);
    }
    // An entry centred at (fx, fy) of the box, whose fractions must land on tenths of a cell.
    TrapRecord at(double fx, double fy, int count = 10)
    {
        auto m = Probe::measures(vc, AREA);
        const double cx = m.minX + (m.maxX - m.minX) * fx;
        const double cy = m.minY + (m.maxY - m.minY) * fy;
        const int x = static_cast<int>(cx);
        const int y = static_cast<int>(cy);
        return rec(count, static_cast<int>(std::lround(cx * count)), static_cast<int>(std::lround(cy * count)), x, x, y, y);
    }
    bool one(int strokes = 1, bool skipFilter = true, bool skipTop = false)
    {
        return Probe::isStrictOne(vc, strokes, AREA, skipFilter, skipTop);
    }
};

TEST_F(OneTest, ABareMarkIsAOneUpTo27CellsWide)
{
    struct Case {
        int width;
        bool one;
        int row;
    };
    const Case cases[] = {{0, true, 12}, {17, true, 12}, {18, true, 12}, {27, true, 12}, {28, false, 12}};
    for (const Case& c : cases) {
        stem(0, c.width, 0, 47, 0);
        EXPECT_EQ(one(1, false), c.one) << c.width << ": " << last(1);
        EXPECT_EQ(lastRow(1), c.row);
    }
}

TEST_F(OneTest, AStrokeWithAnUpperLeftTrapAndNothingLowIsAOneOnlyUpTo5CellsWide)
{
    for (const auto& [width, accepted] : {std::pair{5, true}, std::pair{6, false}, std::pair{17, false}}) {
        clearLists();
        stem(0, width, 0, 47, 0);
        add(List::L, at(0.5, 0.5));  // Lw = 1
        EXPECT_EQ(one(), accepted) << width << ": " << last(1);
        EXPECT_EQ(lastRow(1), 12);
    }
}

TEST_F(OneTest, HeightToleranceDependsOnCurvature)
{
    struct Case {
        double c;
        int minY, maxY;
        bool passes;
    };
    const Case cases[] = {
        {0.45, 3, 40, true},  {0.45, 4, 44, false}, {0.45, 4, 45, true},  {0, 10, 47, true},
        {0.46, 3, 40, false}, {0.46, 0, 40, true},  {0.46, 5, 47, true},  {0.46, 1, 46, false},
    };
    for (const Case& c : cases) {
        stem(10, 20, c.minY, c.maxY, 15);
        curvature(c.c);
        const bool accepted = one();
        EXPECT_EQ(accepted, c.passes) << c.c << " " << c.minY << " " << c.maxY << ": " << last(1);
        if (!c.passes) {
            EXPECT_EQ(lastRow(1), 2);
        }
    }
}

TEST_F(OneTest, FallingTopRejectsOnlyAboveCurvature03)
{
    // Tops stepping down over eight columns, an L trap and an LB trap under the flag.
    stem(0, 20, 0, 47, 20);
    for (int x = 0; x <= 7; ++x) grid()[x][x] = 1;
    add(List::L, at(0.5, 0.5));
    add(List::LB, at(0.5, 0.3));
    curvature(0.3);
    EXPECT_TRUE(one()) << last(1);
    EXPECT_EQ(lastRow(1), 8);
    curvature(0.31);
    EXPECT_FALSE(one());
    EXPECT_EQ(lastRow(1), 5);
    EXPECT_TRUE(one(1, true, true)) << last(1);  // the top check is skipped
}

TEST_F(OneTest, ALowLTTrapIsAFootOnlyWhenDrawnApart)
{
    stem(0, 24, 0, 47, 12);
    hline(0, 24, 47);  // a flat bottom of 25 columns
    EXPECT_FALSE(one(1));
    EXPECT_EQ(lastRow(1), 6);

    add(List::LT, at(0.5, 0.95));  // in the lowest 15 percent
    EXPECT_FALSE(one(1));
    EXPECT_EQ(lastRow(1), 4);
    // Two strokes: the foot passes step 4, and its trap lets the flat bottom pass step 6.
    EXPECT_FALSE(one(2));
    EXPECT_EQ(lastRow(1), 12);
    // An RT trap in the lowest rows as well: one stroke passes step 4 too.
    add(List::RT, at(0.75, 0.95));
    one(1);
    EXPECT_GT(lastRow(1), 6);
}

TEST_F(OneTest, TheTopCheckCanBeSkipped)
{
    for (const auto& [columns, rejected] : {std::pair{21, true}, std::pair{20, false}}) {
        stem(0, 24, 0, 47, 12);
        hline(0, columns - 1, 0);
        EXPECT_EQ(one(), !rejected) << columns << ": " << last(1);
        if (rejected) {
            EXPECT_EQ(lastRow(1), 5);
        }
        EXPECT_TRUE(one(1, true, true)) << columns << ": " << last(1);
    }
}

TEST_F(OneTest, FlagTrapsAcceptAtStepEightOrThirteen)
{
    stem(10, 30, 0, 47, 25);
    add(List::L, at(0.5, 0.3));
    add(List::LB, at(0.5, 0.3));
    EXPECT_TRUE(one());
    EXPECT_EQ(lastRow(1), 8);
    EXPECT_TRUE(one(1, false)) << last(1);  // the flag passes the filter too

    list(List::L)[0] = at(0.85, 0.3);  // beyond the flag window
    EXPECT_TRUE(one()) << last(1);
    EXPECT_EQ(lastRow(1), 13);
    list(List::L)[0] = at(0.3, 0.3);  // in the left 35 percent: refused at step 13
    list(List::LB)[0] = at(0.5, 0.6);  // and the flag window no longer holds the LB trap
    EXPECT_FALSE(one());
    EXPECT_EQ(lastRow(1), 13);
}

TEST_F(OneTest, OnlyATwoCellThickLoopBesideAFlagIsTolerated)
{
    stem(10, 30, 0, 47, 25);
    add(List::L, at(0.5, 0.3));
    add(List::B, at(0.5, 0.3));
    add(List::LB, at(0.5, 0.3));
    add(List::Loops3, rec(2, 40, 20, 20, 20, 10, 10));
    EXPECT_TRUE(one()) << last(1);
    EXPECT_EQ(lastRow(1), 13);
    list(List::Loops3)[0] = rec(3, 60, 30, 20, 20, 10, 10);
    EXPECT_FALSE(one());
    EXPECT_EQ(lastRow(1), 11);
    list(List::Loops3)[0] = rec(2, 40, 20, 20, 20, 10, 10);
    list(List::B).clear();
    EXPECT_FALSE(one());
    EXPECT_EQ(lastRow(1), 11);
}

TEST_F(OneTest, ARightFootFarLeftRejectsOnlyWhenCurved)
{
    struct Case {
        double c;
        int count, minX, minXBottom, maxXBottom;
        int row;
    };
    const Case cases[] = {
        {1, 11, 3, 0, 20, 12},     // curvature exactly 1: no foot test
        {1.01, 11, 3, 0, 20, 7},   // 3 < 0 + 0.33 * 20
        {1.01, 10, 3, 0, 20, 12},  // an entry of 10 cells is not a foot
        {1.01, 11, 3, 0, 11, 12},  // extent 11 is not above 11
        {1.01, 11, 3, 0, 12, 7},   // 3 < 0.33 * 12 = 3.96
        {1.01, 11, 4, 0, 12, 12},
        {1.01, 11, 3, 100, 0, 12}, // no plotted point below the middle: extent -100
    };
    for (const Case& c : cases) {
        clearLists();
        stem(0, 20, 0, 47, 10);
        curvature(c.c);
        halves(10, c.minXBottom, c.maxXBottom);
        TrapRecord r = at(0.5, 0.9, c.count);
        r[3] = c.minX;
        add(List::R, r);
        one();
        EXPECT_EQ(lastRow(1), c.row) << c.c << " " << c.count << " " << c.minX << " " << c.maxXBottom << ": " << last(1);
    }
}

TEST_F(OneTest, ALargeLowerLeftTrapBesideTrapsOnBothSidesRejects)
{
    stem(0, 30, 0, 47, 15);
    add(List::L, at(0.5, 0.3));
    add(List::R, at(0.5, 0.3));
    add(List::RT, at(0.5, 0.9));
    add(List::LB, rec(10, 100, 100, 5, 16, 5, 18));  // 11 wide, 13 high
    one();
    EXPECT_EQ(lastRow(1), 1);
    list(List::LB)[0] = rec(10, 100, 100, 5, 15, 5, 18);
    one();
    EXPECT_NE(lastRow(1), 1);
    list(List::LB)[0] = rec(10, 100, 100, 5, 16, 5, 18);
    list(List::RT).clear();  // neither LT nor RT: the step does not apply
    one();
    EXPECT_NE(lastRow(1), 1);
}

} // namespace
} // namespace cellfeatures
