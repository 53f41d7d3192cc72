// The classifier for three on synthetic features.
#include "VectorCollectorCellFeatures.h"

namespace cellfeatures {
namespace {

// Box x 0..30, y 0..47. The traps of a three: two L traps at rows 12 and 34 reaching to column
// 12, one R trap at row 23 reaching in to column 11, and an LB and an LT trap at the tips.
class ThreeTest : public Synthetic {
protected:
    void SetUp() override
    {
        box(0, 30, 0, 47);
        curvature(3);
        add(List::L, leftAt(12));
        add(List::L, leftAt(34));
        add(List::R, rightAt(23, 11));
        add(List::LB, rec(10, 150, 50, 12, 18, 3, 7));
        add(List::LT, rec(10, 150, 420, 12, 18, 40, 44));
    }
    // An L, LB or LT trap centred at (10, y), its box x 5..maxX.
    static TrapRecord leftAt(double y, int maxX = 12)
    {
        return rec(10, 100, static_cast<int>(std::lround(y * 10)), 5, maxX, static_cast<int>(y) - 2,
                   static_cast<int>(y) + 2);
    }
    static TrapRecord rightAt(double y, int minX) { return rec(10, 200, static_cast<int>(std::lround(y * 10)), minX, 25, 20, 26); }
    bool three(int strokes = 1, bool skipFilter = true) { return Probe::isStrictThree(vc, strokes, AREA, skipFilter); }
};

TEST_F(ThreeTest, TwoLeftTrapsAroundOneRightTrapAreAThree)
{
    EXPECT_TRUE(three()) << last(3);
    EXPECT_EQ(lastRow(3), 3);
}

TEST_F(ThreeTest, CurvatureBelow241RefusesEvenWithoutTheFilter)
{
    curvature(2.41);
    EXPECT_TRUE(three()) << last(3);
    curvature(std::nextafter(2.41, 0.0));
    EXPECT_FALSE(three());
    EXPECT_FALSE(three(1, false));
    EXPECT_EQ(lastStage(3), Stage::Check);
}

TEST_F(ThreeTest, ExactlyOneRightTrapAndNotBothThickLoopLists)
{
    list(List::R).push_back(rightAt(25, 11));
    EXPECT_FALSE(three());
    EXPECT_EQ(lastRow(3), 4);
    list(List::R).clear();
    EXPECT_FALSE(three());
    EXPECT_EQ(lastRow(3), 4);

    list(List::R).push_back(rightAt(23, 11));
    add(List::Loops3, rec(4, 60, 60));
    EXPECT_TRUE(three()) << last(3);
    add(List::Loops4, rec(4, 60, 60));
    EXPECT_FALSE(three());
    list(List::Loops3).clear();
    EXPECT_TRUE(three()) << last(3);
}

TEST_F(ThreeTest, TwoLeftTrapsAreSplitAtThreeHeights)
{
    struct Case {
        double upperY, lowerY, rightY;
        bool three;
    };
    const Case cases[] = {
        {10, 18, 14, true},     // only the split at 13.5 separates them
        {28, 38, 30, true},     // only the split at 33.5
        {10, 13.5, 12, false},  // a centre on the split row takes neither role there
        {25, 30, 27, false},    // the same side of every split
        {12, 34, 12, false},    // the right trap level with a left one
        {12, 34, 34, false},
    };
    for (const Case& c : cases) {
        list(List::L) = {leftAt(c.upperY), leftAt(c.lowerY)};
        list(List::R) = {rightAt(c.rightY, 11)};
        EXPECT_EQ(three(), c.three) << c.upperY << " " << c.lowerY << " " << c.rightY << ": " << last(3);
    }
    // Listed lower first: the roles follow the centres, not the order.
    list(List::L) = {leftAt(34), leftAt(12)};
    list(List::R) = {rightAt(23, 11)};
    EXPECT_TRUE(three()) << last(3);
}

TEST_F(ThreeTest, TheRightTrapReachesInNoFurtherThanEitherLeftTrap)
{
    for (const auto& [minX, accepted] : {std::pair{12, true}, std::pair{13, false}}) {
        list(List::R) = {rightAt(23, minX)};
        EXPECT_EQ(three(), accepted) << minX;
    }
    list(List::R) = {rightAt(23, 12)};
    list(List::L)[1] = leftAt(34, 11);
    EXPECT_FALSE(three());
}

TEST_F(ThreeTest, OneLeftTrapWithTwoLeftBottomOrLeftTopTraps)
{
    // One low L trap; the upper bow is the highest LB trap above the middle row.
    list(List::L) = {leftAt(34)};
    list(List::LT).clear();
    list(List::LB) = {leftAt(15), leftAt(8)};
    EXPECT_TRUE(three()) << last(3);
    // Equal heights: the first in list order; here the first reaches only to column 10.
    list(List::LB) = {leftAt(8, 10), leftAt(8, 12)};
    EXPECT_FALSE(three());
    list(List::LB) = {leftAt(8, 12), leftAt(8, 10)};
    EXPECT_TRUE(three()) << last(3);
    // The L trap on the middle row is neither low nor high.
    list(List::L) = {leftAt(23.5)};
    list(List::R) = {rightAt(20, 11)};
    EXPECT_FALSE(three());

    // One high L trap; the lower bow is the lowest LT trap below the middle row.
    list(List::L) = {leftAt(12)};
    list(List::R) = {rightAt(23, 11)};
    list(List::LB).clear();
    list(List::LT) = {leftAt(30), leftAt(40)};
    EXPECT_TRUE(three()) << last(3);
    list(List::LT) = {leftAt(40, 10), leftAt(40, 12)};
    EXPECT_FALSE(three());
}

TEST_F(ThreeTest, RightSideTrapsInTheWrongPlaceRefuseEvenWithoutTheFilter)
{
    struct Case {
        List list;
        TrapRecord entry;
        bool refusedAtStep1;
    };
    const Case cases[] = {
        {List::R, rec(10, 200, 376), true},    // y 37.6: the bottom fifth, bound included
        {List::R, rec(10, 200, 375), false},
        {List::RT, rec(10, 200, 353), true},   // y 35.3 > 0.75 of 47 = 35.25
        {List::RT, rec(10, 200, 352), false},
        {List::RB, rec(10, 200, 84), true},    // y 8.4 < 0.18 of 47 = 8.46
        {List::RB, rec(10, 200, 85), false},
    };
    for (const Case& c : cases) {
        const std::vector<TrapRecord> before = list(c.list);
        if (c.list == List::R) list(c.list).clear();  // the R trap itself moves
        list(c.list).push_back(c.entry);
        three();
        EXPECT_EQ(lastRow(3) == 1, c.refusedAtStep1) << vcrules::listName(c.list) << " " << c.entry[2] << ": " << last(3);
        list(c.list) = before;
    }
    EXPECT_TRUE(three()) << last(3);
}

TEST_F(ThreeTest, ALargeTopLeftRBTrapRefusesOnlySeveralStrokes)
{
    // Centre (10, 10): in (0, 0.5, 0, 0.26) and below the top 18 percent.
    for (const auto& [count, strokes, accepted] :
         {std::tuple{21, 2, false}, std::tuple{21, 1, true}, std::tuple{20, 2, true}, std::tuple{20, 3, true}}) {
        list(List::RB) = {rec(count, 10 * count, 10 * count)};
        EXPECT_EQ(three(strokes), accepted) << count << " cells, " << strokes << " strokes: " << last(3);
    }
}

} // namespace
} // namespace cellfeatures
