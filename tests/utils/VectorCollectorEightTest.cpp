// The classifier for eight on synthetic features: loop candidates and their borders, the small
// enclosure standing in for a missing loop, one-sided glyphs and the waist.
#include "VectorCollectorBoxFeatures.h"

namespace {

using namespace boxfeatures;
using vcrules::Stage;

// An eight's features in the (0..20, 0..40) box: loops centred at rows 10 and 30, an L and an R
// pocket at the waist, row 20.
class EightShape : public Synthetic {
protected:
    void SetUp() override
    {
        Synthetic::SetUp();
        Probe::loops1pix(vc) = {at(0.5, 0.25, 8, 8), at(0.5, 0.75, 10, 10)};
        Probe::grL(vc) = {at(0.2, 0.5)};
        Probe::grR(vc) = {at(0.8, 0.5)};
    }
    bool eight(bool skipFalsePositive = true, int numOfVectors = 1)
    {
        return Probe::isStrictEight(vc, numOfVectors, 1, skipFalsePositive);
    }
    // The small enclosure of `count` cells, centred at fy of the box height.
    TrapRecord small(double fy, int count) { return at(0.5, fy, 6, 6, count); }
};

TEST_F(EightShape, AcceptsTheEightWithAndWithoutTheFilterWhateverTheStrokeCount)
{
    EXPECT_TRUE(eight(false));
    EXPECT_TRUE(eight(true));
    EXPECT_TRUE(eight(false, 3));
    EXPECT_EQ(last().row, 8);
}

TEST_F(EightShape, NoTrapAtAllIsRefusedByThePatternOrTheOneSidedRule)
{
    Probe::grL(vc).clear();
    Probe::grR(vc).clear();
    EXPECT_FALSE(eight(false));
    EXPECT_EQ(last().stage, Stage::Pattern);
    EXPECT_EQ(last().row, 0);
    EXPECT_FALSE(eight(true));
    EXPECT_EQ(last().row, 7);
}

TEST_F(EightShape, LoopCandidatesAreUpperUpTo045AndLowerFrom055)
{
    Probe::grR(vc).clear();
    const struct {
        double upper, lower, trap;
        bool accepted;
        int row;
    } cases[] = {
        {0.45, 0.75, 0.5, true, 8},    // exactly 0.45 is an upper candidate
        {0.25, 0.55, 0.5, true, 8},    // exactly 0.55 is a lower candidate
        {0.25, 0.5, 0.4, false, 6},    // between the two bands: no candidate
        {0.5, 0.75, 0.6, false, 5},
        {0.25, 0.75, 0.25, false, 8},  // the trap at the upper loop's height is no waist
        {0.25, 0.75, 0.75, false, 8},  // nor at the lower loop's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << " " << c.lower << " " << c.trap);
        Probe::loops1pix(vc) = {at(0.5, c.upper, 6, 6), at(0.5, c.lower, 6, 6)};
        Probe::grL(vc) = {at(0.2, c.trap)};
        EXPECT_EQ(eight(), c.accepted);
        EXPECT_EQ(last().row, c.row);
    }
}

TEST_F(EightShape, TheHighestUpperAndTheLowestLowerCandidateBoundTheWaist)
{
    Probe::grR(vc).clear();
    // Upper candidates at rows 4 (1-cell) and 16 (3-cell), lower ones at 24 (3-cell) and 36 (4-cell).
    Probe::loops1pix(vc) = {at(0.5, 0.1, 4, 4)};
    Probe::loops3pix(vc) = {at(0.5, 0.4, 4, 4), at(0.5, 0.6, 4, 4)};
    Probe::loops4pix(vc) = {at(0.5, 0.9, 4, 4)};
    for (double fy : {0.35, 0.7}) {
        Probe::grL(vc) = {at(0.2, fy)};
        EXPECT_TRUE(eight()) << fy;
    }
}

TEST_F(EightShape, ATrapBetweenTheLoopsButOutsideTheMiddleBandIsNoWaist)
{
    Probe::loops1pix(vc) = {at(0.5, 0.25, 6, 6), at(0.5, 0.9, 6, 6)};
    Probe::grL(vc) = {at(0.2, 0.8)};
    Probe::grR(vc) = {at(0.8, 0.8)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 8);
    Probe::grL(vc) = {at(0.2, 0.75)};  // on the band's lower bound
    EXPECT_TRUE(eight());
}

TEST_F(EightShape, ASmallEnclosureOfThirtyCellsStandsInForTheLowerLoop)
{
    Probe::loops1pix(vc) = {at(0.5, 0.25, 8, 8)};
    const struct {
        const char* name;
        List small;
        bool accepted;
    } cases[] = {
        {"30 cells low", {small(0.8, 30)}, true},
        {"40 cells low", {small(0.8, 40)}, true},
        {"29 cells low", {small(0.8, 29)}, false},
        {"30 cells, a second small enclosure", {small(0.8, 30), small(0.9, 30)}, false},
        {"30 cells between the bands", {small(0.5, 30)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::loops1pixBelowThreshold(vc) = c.small;
        EXPECT_EQ(eight(), c.accepted);
        EXPECT_EQ(last().row, c.accepted ? 8 : 6);
    }
}

TEST_F(EightShape, TheStandInNeedsFewOtherTraps)
{
    Probe::loops1pix(vc) = {at(0.5, 0.25, 8, 8)};
    Probe::loops1pixBelowThreshold(vc) = {small(0.8, 30)};
    // l = 1 and r = 1 (the fixture) is allowed; l = 2 and r = 1 is not.
    Probe::grL(vc).push_back(at(0.3, 0.6));
    EXPECT_FALSE(eight());
    Probe::grL(vc).pop_back();
    // One more pocket of another kind in the middle band is allowed, two are not.
    Probe::grLT(vc) = {at(0.3, 0.6)};
    EXPECT_TRUE(eight());
    Probe::grRB(vc) = {at(0.7, 0.6)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 6);
    // Neither side in the band: no stand-in.
    Probe::grLT(vc).clear();
    Probe::grRB(vc).clear();
    Probe::grL(vc) = {at(0.2, 0.8)};
    Probe::grR(vc) = {at(0.8, 0.2)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 6);
}

TEST_F(EightShape, TheStandInServesForTheUpperLoopToo)
{
    Probe::loops1pix(vc) = {at(0.5, 0.75, 8, 8)};
    Probe::loops1pixBelowThreshold(vc) = {small(0.2, 35)};
    EXPECT_TRUE(eight());
    // With both loops missing it can stand in for one of them only.
    Probe::loops1pix(vc).clear();
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 6);
}

TEST_F(EightShape, OneSidedGlyphsNeedExactlyOneWaistTrapAndNoTOrB)
{
    Probe::grR(vc).clear();
    EXPECT_TRUE(eight());
    Probe::grLT(vc) = {at(0.3, 0.55)};  // a second left-side trap in the band
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 7);
    Probe::grLT(vc).clear();
    Probe::grT(vc) = {at(0.5, 0.1)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 7);
}

TEST_F(EightShape, ThreeThickLoopsOrOppositePocketsReject)
{
    Probe::loops3pix(vc) = {at(0.5, 0.25), at(0.5, 0.75), at(0.5, 0.8)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 2);
    Probe::loops3pix(vc).clear();
    Probe::grT(vc) = {at(0.5, 0.1)};
    Probe::grB(vc) = {at(0.5, 0.9)};
    EXPECT_FALSE(eight());
    EXPECT_EQ(last().row, 1);
}

} // namespace
