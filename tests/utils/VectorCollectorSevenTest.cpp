// The classifier for seven on synthetic features.
#include "VectorCollectorCellFeatures.h"

namespace cellfeatures {
namespace {

// Box x 0..31, y 0..47 with a stem in column 0 and the flag traps of a one (L and LB at
// (15.5, 14.1)); a test draws the bar.
class SevenTest : public Synthetic {
protected:
    void SetUp() override
    {
        box(0, 31, 0, 47);
        curvature(0.5);
        vline(0, 0, 47);
        add(List::L, at(0.5, 0.3));
        add(List::LB, at(0.5, 0.3));
    }
    TrapRecord at(double fx, double fy)
    {
        auto m = Probe::measures(vc, AREA);
        const double cx = m.minX + (m.maxX - m.minX) * fx;
        const double cy = m.minY + (m.maxY - m.minY) * fy;
        const int x = static_cast<int>(cx);
        const int y = static_cast<int>(cy);
        return rec(10, static_cast<int>(std::lround(cx * 10)), static_cast<int>(std::lround(cy * 10)), x, x, y, y);
    }
    // A bar of `inRow0` columns in row 0, `inRow3` by row 3 and `inRow6` by row 6, from column 0.
    void bar(int inRow0, int inRow3, int inRow6)
    {
        hline(0, inRow0 - 1, 0);
        hline(0, inRow3 - 1, 3);
        hline(0, inRow6 - 1, 6);
    }
    bool seven(bool skipFilter = true) { return Probe::isStrictSeven(vc, 1, AREA, skipFilter); }
};

TEST_F(SevenTest, AOneWithABarOnTopIsASevenAtOnce)
{
    bar(21, 21, 21);
    EXPECT_TRUE(seven(false)) << last(7);
    EXPECT_EQ(lastRow(7), 4);
    EXPECT_TRUE(Probe::isStrictOne(vc, 1, AREA, true, true));
    EXPECT_FALSE(Probe::isStrictOne(vc, 1, AREA, false, false));  // the top check refuses it as a one
}

TEST_F(SevenTest, TheBarMustPassOneOfTheThreeBandTestsOfOnesTopCheck)
{
    struct Case {
        int row0, row3, row6;
        bool atStep4;
    };
    const Case cases[] = {
        {21, 21, 21, true},   // 21 of 32 columns in the top 2 rows
        {20, 22, 30, false},  // 20 in 2 rows, 22 in 5, 30 in 7
        {20, 23, 23, true},   // 23 in the top 5 rows
        {20, 20, 31, true},   // 31 in the top 7 rows
    };
    for (const Case& c : cases) {
        grid() = Grid{};
        vline(0, 0, 47);
        bar(c.row0, c.row3, c.row6);
        EXPECT_TRUE(seven()) << last(7);
        EXPECT_EQ(lastRow(7) == 4, c.atStep4) << c.row0 << " " << c.row3 << " " << c.row6 << ": " << last(7);
    }
}

TEST_F(SevenTest, WithoutLBOrWithALoopItIsNoSeven)
{
    bar(21, 21, 21);
    list(List::LB).clear();
    EXPECT_FALSE(seven());
    EXPECT_EQ(lastRow(7), 1);
    EXPECT_FALSE(seven(false));

    add(List::LB, at(0.5, 0.3));
    for (List loops : {List::Loops1, List::Loops3, List::Loops4}) {
        add(loops, at(0.5, 0.5));
        EXPECT_FALSE(seven());
        EXPECT_EQ(lastRow(7), 3) << vcrules::listName(loops);
        EXPECT_FALSE(seven(false));
        EXPECT_EQ(lastStage(7), Stage::Window);
        list(loops).clear();
    }
}

TEST_F(SevenTest, MisplacedTrapsReject)
{
    bar(21, 21, 21);
    struct Case {
        List list;
        double fx, fy;
        bool rejects;
    };
    const Case cases[] = {
        {List::T, 0.5, 0.25, true},  {List::T, 0.5, 0.24, false}, {List::T, 0.51, 0.5, false},
        {List::LT, 0.5, 0.8, true},  {List::LT, 0.5, 0.79, false},
        {List::RB, 0.8, 0.1, true},  {List::RB, 0.81, 0.1, false}, {List::RB, 0.5, 0.11, false},
    };
    for (const Case& c : cases) {
        add(c.list, at(c.fx, c.fy));
        seven();
        EXPECT_EQ(lastRow(7) == 2, c.rejects) << vcrules::listName(c.list) << " " << c.fx << " " << c.fy << ": " << last(7);
        list(c.list).clear();
    }
}

TEST_F(SevenTest, ATopThatIsNotWideOrAFootRejects)
{
    // A stem without a bar: one accepts it, but its top is not flat: no wide top.
    EXPECT_FALSE(seven());
    EXPECT_EQ(lastRow(7), 5);

    // A box 10 columns wide with a full bar; the bottom band holds ink in 2 or 3 of them.
    grid() = Grid{};
    box(0, 9, 0, 47);
    clearLists();
    add(List::L, at(0.5, 0.3));
    add(List::LB, at(0.5, 0.3));
    hline(0, 9, 0);
    vline(9, 0, 47);
    hline(8, 9, 45);  // 2 of 10 columns: exactly 0.2, not above it
    EXPECT_TRUE(seven()) << last(7);
    hline(7, 9, 45);
    EXPECT_FALSE(seven());
    EXPECT_EQ(lastRow(7), 6);
}

TEST_F(SevenTest, ARightTrapLeftOfTwoLeftTrapsRejects)
{
    bar(20, 20, 20);  // wide by the relative test, not flat enough for step 4
    clearLists();
    add(List::LB, at(0.5, 0.3));
    add(List::L, rec(10, 200, 200));  // (20, 20)
    add(List::L, rec(10, 250, 300));  // (25, 30)
    struct Case {
        int rSumX;
        bool rejects;
    };
    for (const Case& c : {Case{150, true}, Case{200, false}, Case{199, true}}) {
        list(List::R) = {rec(10, c.rSumX, 350)};  // below both L traps
        seven();
        EXPECT_EQ(lastRow(7) == 7, c.rejects) << c.rSumX << ": " << last(7);
    }
    add(List::L, rec(10, 260, 320));  // a third L trap: the step does not apply
    list(List::R) = {rec(10, 150, 350)};
    seven();
    EXPECT_NE(lastRow(7), 7);
}

TEST_F(SevenTest, TheSimplestShapesNeedADeepBar)
{
    // L, B and LB only; a bar of 23 columns first reached in row 6.
    add(List::B, at(0.5, 0.3));
    bar(10, 10, 23);
    curvature(2.3);
    EXPECT_FALSE(seven());
    EXPECT_EQ(lastRow(7), 8);
    curvature(2.31);
    EXPECT_TRUE(seven()) << last(7);
    EXPECT_EQ(lastRow(7), 10);

    // The mirror form: R, B and LB.
    list(List::L).clear();
    add(List::R, at(0.7, 0.5));
    curvature(2.3);
    EXPECT_FALSE(seven());
    EXPECT_EQ(lastRow(7), 8);
}

TEST_F(SevenTest, ARightTrapAboveAndLeftOfALeftTrapRejects)
{
    bar(20, 20, 20);
    clearLists();
    add(List::LB, at(0.5, 0.3));
    add(List::L, rec(10, 200, 200));  // (20, 20)
    struct Case {
        int rSumX, rSumY;
        bool rejects;
    };
    for (const Case& c : {Case{150, 150, true}, Case{150, 200, false}, Case{250, 150, false}, Case{150, 250, false}}) {
        list(List::R) = {rec(10, c.rSumX, c.rSumY)};
        seven();
        EXPECT_EQ(lastRow(7) == 9, c.rejects) << c.rSumX << " " << c.rSumY << ": " << last(7);
    }
}

} // namespace
} // namespace cellfeatures
