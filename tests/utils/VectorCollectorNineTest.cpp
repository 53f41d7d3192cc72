// The classifier for nine on synthetic features: the curvature borders, the narrow R pocket of
// the first shape step, the top loop from the three loop lists, the small loops low down and the
// final decision, with and without the tests that keep a four out.
#include "VectorCollectorBoxFeatures.h"

namespace {

using namespace boxfeatures;
using vcrules::Stage;

// A nine's features in the (0..20, 0..40) box, curvature 3: a top bar, one loop high up
// (centred at row 9) and an LB pocket under it.
class NineShape : public Synthetic {
protected:
    void SetUp() override
    {
        Synthetic::SetUp();
        setCurvature(3);
        hline(grid(), 0, 20, 0);
        Probe::loops1pix(vc) = {at(0.5, 0.225, 10, 8)};
        Probe::grLB(vc) = {at(0.3, 0.75)};
    }
    bool nine(bool skipFalsePositive = true, bool skipProbably4Check = false, int numOfVectors = 1)
    {
        return Probe::isStrictNine(vc, numOfVectors, 1, skipFalsePositive, skipProbably4Check);
    }
};

TEST_F(NineShape, AcceptsTheNineWithAndWithoutTheFilterWhateverTheStrokeCount)
{
    EXPECT_TRUE(nine(false));
    EXPECT_TRUE(nine(true));
    EXPECT_TRUE(nine(false, false, 4));
    EXPECT_EQ(last().row, 16);
}

TEST_F(NineShape, CallingItChangesNothing)
{
    const vcrules::Counts before = Probe::featureCounts(vc);
    const Grid ink = grid();
    EXPECT_TRUE(nine(false));
    EXPECT_TRUE(nine(false));
    EXPECT_EQ(Probe::featureCounts(vc).n, before.n);
    EXPECT_EQ(grid(), ink);
}

TEST_F(NineShape, NoTrapAtAllIsRefusedByTheFilterOrTheDecision)
{
    Probe::grLB(vc).clear();
    EXPECT_FALSE(nine(false));
    EXPECT_EQ(last().stage, Stage::Count);
    EXPECT_EQ(last().row, 8);  // L and LB both empty
    EXPECT_FALSE(nine(true));
    EXPECT_EQ(last().row, 16);
}

TEST_F(NineShape, CurvatureFloorAt13UnlessAskedByTheFour)
{
    setCurvature(1.29);
    EXPECT_FALSE(nine(false));
    EXPECT_EQ(last().stage, Stage::Check);
    EXPECT_TRUE(nine(false, true));
    setCurvature(1.3);
    EXPECT_TRUE(nine(false));
}

TEST_F(NineShape, ThreeTopPocketsRejectOnlyBelowTheFourNineBorder)
{
    Probe::grT(vc) = {at(0.5, 0.5)};
    Probe::grLT(vc) = {at(0.3, 0.5)};
    Probe::grRT(vc) = {at(0.7, 0.5)};
    setCurvature(2.49);
    EXPECT_FALSE(nine());
    EXPECT_EQ(last().row, 11);
    EXPECT_TRUE(nine(true, true));
    setCurvature(2.5);
    EXPECT_TRUE(nine());
    // Two such pockets are allowed.
    setCurvature(2.49);
    Probe::grT(vc).clear();
    EXPECT_TRUE(nine());
}

TEST_F(NineShape, TheOpenTopOfAFourRejectsBelowCurvature3)
{
    Probe::grL(vc) = {at(0.6, 0.5)};
    Probe::grRB(vc) = {at(0.5, 0.5)};
    Probe::grLB(vc) = {at(0.3, 0.5), at(0.4, 0.55), at(0.3, 0.75)};
    Probe::grRT(vc) = {at(0.5, 0.5)};
    setCurvature(2.9);
    EXPECT_FALSE(nine());
    EXPECT_EQ(last().row, 10);
    setCurvature(3);
    EXPECT_TRUE(nine());
}

TEST_F(NineShape, NarrowRPocketInTheLowerMiddle)
{
    const struct {
        double fx, fy;
        int spanX, spanY;
        bool accepted;
    } cases[] = {
        {0.45, 0.75, 0, 3, true},    {0.45, 0.75, 0, 30, true},  {0.45, 0.75, 1, 12, true},
        {0.45, 0.75, 1, 11, false},  {0.45, 0.75, 2, 20, false},
        {0.8, 0.75, 5, 3, true},     // outside the window: not examined
        // The two bounds on the centre are read in cells: an entry in the window's left part
        // (below 0.51 of the box width) or upper part (below 0.7 of its height) passes.
        {0.35, 0.65, 0, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy << " spans " << c.spanX << " x " << c.spanY);
        Probe::grR(vc) = {at(c.fx, c.fy, c.spanX, c.spanY)};
        EXPECT_EQ(nine(), c.accepted);
        EXPECT_EQ(last().row, c.accepted ? 16 : 1);
    }
}

TEST_F(NineShape, DecisionOnTheWholeListCounts)
{
    const struct {
        int l, lt, lb;
        bool accepted;
    } cases[] = {
        {0, 0, 1, true}, {0, 0, 2, false}, {1, 0, 0, false}, {2, 1, 0, true}, {1, 0, 1, true}, {0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.l << " LT " << c.lt << " LB " << c.lb);
        Probe::grL(vc).assign(c.l, at(0.6, 0.5));
        Probe::grLT(vc).assign(c.lt, at(0.4, 0.6));
        Probe::grLB(vc).assign(c.lb, at(0.3, 0.75));
        EXPECT_EQ(nine(), c.accepted);
        EXPECT_EQ(last().row, 16);
    }
}

TEST_F(NineShape, TheTopLoopIsTheOnlyEntryOfOneLoopListAboveTheGridsMiddle)
{
    const TrapRecord top = at(0.5, 0.225, 10, 8);
    const TrapRecord otherTop = at(0.5, 0.3, 4, 4);
    const struct {
        const char* name;
        List loops1, loops3, loops4;
        bool accepted;
    } cases[] = {
        {"two 1-cell loops", {top, otherTop}, {}, {}, false},
        {"two 1-cell loops and one 3-cell loop", {top, otherTop}, {top}, {}, true},
        {"two 1-cell loops and one 4-cell loop", {top, otherTop}, {}, {top}, true},
        {"a 4-cell loop reaching below 0.64", {}, {}, {at(0.5, 0.45, 10, 16)}, false},
        {"a 1-cell loop as low, within 0.66", {at(0.5, 0.45, 10, 16)}, {}, {}, true},
        {"mean row 23.5", {{2, 20, 47, 5, 15, 20, 26}}, {}, {}, false},
        {"mean row 23", {{2, 20, 46, 5, 15, 20, 26}}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::loops1pix(vc) = c.loops1;
        Probe::loops3pix(vc) = c.loops3;
        Probe::loops4pix(vc) = c.loops4;
        EXPECT_EQ(nine(), c.accepted);
        EXPECT_EQ(last().row, c.accepted ? 16 : 15);
    }
}

TEST_F(NineShape, SmallLoopsInTheBottomBand)
{
    const struct {
        int spanX, spanY;
        bool accepted;
    } cases[] = {
        {9, 7, true}, {9, 8, false}, {10, 7, false}, {3, 10, false}, {8, 9, true}, {10, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spanX << " x " << c.spanY);
        Probe::loops1pixBelowThreshold(vc) = {at(0.5, 0.85, c.spanX, c.spanY)};
        EXPECT_EQ(nine(), c.accepted);
        EXPECT_EQ(last().row, c.accepted ? 16 : 13);
    }
}

TEST_F(NineShape, ANarrowTopIsForgivenOnlyWhenTheFourAsks)
{
    grid() = Grid{};
    for (int x = 0; x <= 10; ++x) grid()[x][9] = 1;  // 11 of 21 columns: 52 %
    EXPECT_TRUE(nine());
    grid()[10][9] = 0;  // 10 of 21: 47.6 %, not above 48.5 %
    EXPECT_FALSE(nine());
    EXPECT_EQ(last().row, 7);
    EXPECT_TRUE(nine(true, true));
}

TEST_F(NineShape, LoopsLowDownReject)
{
    Probe::loops1pix(vc).push_back(at(0.5, 0.6));
    EXPECT_FALSE(nine());
    EXPECT_EQ(last().row, 3);
    Probe::loops1pix(vc).pop_back();
    // A 3-cell and a 4-cell loop whose boxes lie in the bottom 35 %.
    Probe::loops3pix(vc) = {at(0.5, 0.85, 4, 4)};
    Probe::loops4pix(vc) = {at(0.5, 0.85, 4, 4)};
    EXPECT_FALSE(nine());
    EXPECT_EQ(last().row, 9);
}

} // namespace
