// The classifier for six on synthetic features: the lower loop from the three loop lists, the
// filtered 4-cell list of the loop count, the small loops near the top and the final decision.
#include "VectorCollectorBoxFeatures.h"

namespace {

using namespace boxfeatures;
using vcrules::Stage;

// A six's features in the (0..20, 0..40) box: one loop low in the box (10 wide, 12 tall,
// centred at row 30), an R pocket and an RT pocket above it.
class SixShape : public Synthetic {
protected:
    void SetUp() override
    {
        Synthetic::SetUp();
        Probe::loops1pix(vc) = {lowLoop()};
        Probe::grR(vc) = {at(0.4, 0.4)};
        Probe::grRT(vc) = {at(0.4, 0.5)};
    }
    TrapRecord lowLoop() { return at(0.5, 0.75, 10, 12); }
    bool six(bool skipFalsePositive = true, int numOfVectors = 1)
    {
        return Probe::isStrictSix(vc, numOfVectors, 1, skipFalsePositive);
    }
};

TEST_F(SixShape, AcceptsTheSixWithAndWithoutTheFilterWhateverTheStrokeCount)
{
    EXPECT_TRUE(six(false));
    EXPECT_TRUE(six(true));
    EXPECT_TRUE(six(false, 2));
    EXPECT_EQ(last().row, 11);
}

TEST_F(SixShape, NeitherRNorRtPocketFailsTheCountRulesOrTheDecision)
{
    Probe::grR(vc).clear();
    Probe::grRT(vc).clear();
    EXPECT_FALSE(six(false));
    EXPECT_EQ(last().stage, Stage::Count);
    EXPECT_EQ(last().row, 32);  // R and RT both empty
    EXPECT_FALSE(six(true));
    EXPECT_EQ(last().row, 10);
}

TEST_F(SixShape, LoopCountUsesTheFilteredFourCellListAndTheLowerLoopTheUnfilteredOne)
{
    Probe::loops1pix(vc).clear();
    const TrapRecord inner = at(0.5, 0.7, 2, 2);  // lies inside a 3-cell loop, so not filtered in

    const struct {
        const char* name;
        List loops3, loops4, loops4F;
        bool accepted;
        int row;
    } cases[] = {
        {"one 4-cell loop low down", {}, {lowLoop()}, {lowLoop()}, true, 11},
        {"two 4-cell loops, one filtered out, no other loop", {}, {lowLoop(), inner}, {lowLoop()}, false, 8},
        {"two 4-cell loops, one filtered out, the 3-cell loop low", {lowLoop()}, {lowLoop(), inner}, {lowLoop()}, true, 11},
        {"two filtered 4-cell loops", {lowLoop()}, {lowLoop(), inner}, {lowLoop(), inner}, false, 4},
        {"an unfiltered 4-cell loop high up", {lowLoop()}, {lowLoop(), at(0.5, 0.3)}, {lowLoop()}, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::loops3pix(vc) = c.loops3;
        Probe::loops4pix(vc) = c.loops4;
        Probe::loops4pixFiltered(vc) = c.loops4F;
        EXPECT_EQ(six(), c.accepted);
        EXPECT_EQ(last().row, c.row);
    }
}

TEST_F(SixShape, TwoOneCellLoopsRejectEvenWhenBothLieLow)
{
    Probe::loops1pix(vc) = {lowLoop(), at(0.5, 0.85, 6, 4)};
    EXPECT_FALSE(six());
    EXPECT_EQ(last().row, 4);
}

TEST_F(SixShape, ALoopWhoseMeanRowIsTheGridsMiddleIsNotTheLowerLoop)
{
    // Two cells, rows summing to 47: mean row 23.5, the grid's middle, not below it.
    Probe::loops1pix(vc) = {{2, 20, 47, 5, 15, 20, 27}};
    EXPECT_FALSE(six());
    EXPECT_EQ(last().row, 8);
    Probe::loops1pix(vc) = {{2, 20, 48, 5, 15, 20, 27}};
    EXPECT_TRUE(six());
    // The loop's box must lie in the lower two thirds (from 0.33 of the box height, row 13.2).
    Probe::loops1pix(vc) = {{2, 20, 48, 5, 15, 13, 27}};
    EXPECT_FALSE(six());
    EXPECT_EQ(last().row, 8);
}

TEST_F(SixShape, SmallTallLoopsNearTheTopReject)
{
    const struct {
        int spanX, spanY;
        double fy;
        bool accepted;
    } cases[] = {
        {4, 9, 0.2, false}, {4, 8, 0.2, true}, {10, 7, 0.2, false}, {9, 7, 0.2, true}, {10, 6, 0.2, true},
        {4, 20, 0.5, true},  // centred below the top window: not looked at
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spanX << " x " << c.spanY << " at " << c.fy);
        Probe::loops1pixBelowThreshold(vc) = {at(0.5, c.fy, c.spanX, c.spanY)};
        EXPECT_EQ(six(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(last().row, 6);
        }
    }
}

TEST_F(SixShape, WithoutALowRPocketTheTAndRtPocketsDecide)
{
    Probe::grR(vc).clear();
    const struct {
        const char* name;
        List t, rt;
        bool accepted;
    } cases[] = {
        {"one T and one RT in the lower part", {at(0.4, 0.5)}, {at(0.4, 0.5)}, true},
        {"one T and two RT in the lower part", {at(0.4, 0.5)}, {at(0.4, 0.5), at(0.3, 0.6)}, false},
        {"a single RT, the only trap", {}, {at(0.4, 0.5)}, true},
        {"a single RT above the lower part, the only trap", {}, {at(0.4, 0.25)}, true},
        {"one T and one RT above the lower part", {at(0.4, 0.5)}, {at(0.4, 0.25)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::grT(vc) = c.t;
        Probe::grRT(vc) = c.rt;
        EXPECT_EQ(six(), c.accepted);
        EXPECT_EQ(last().row, 10);
    }
}

TEST_F(SixShape, WithALowRPocketAnRtOrRbPocketIsNeeded)
{
    Probe::grRT(vc) = {at(0.4, 0.25)};  // above the lower part: does not count
    EXPECT_FALSE(six());
    EXPECT_EQ(last().row, 11);
    Probe::grRB(vc) = {at(0.4, 0.3)};
    EXPECT_TRUE(six());
}

TEST_F(SixShape, MoreThanOneTPocketRejects)
{
    Probe::grT(vc) = {at(0.4, 0.5), at(0.3, 0.6)};
    EXPECT_FALSE(six());
    EXPECT_EQ(last().row, 9);
}

} // namespace
