// The classifier for five on synthetic features: its shape steps and its second looks at the
// 3-cell raster, which run only when the area's own lists lack a pocket.
#include "VectorCollectorBoxFeatures.h"

namespace {

using namespace boxfeatures;
using vcrules::Stage;

// A five's features in the (0..20, 0..40) box: a top bar and a bottom bar, an L pocket low on
// the right, an R pocket high on the left and an RB pocket in the middle.
class FiveShape : public Synthetic {
protected:
    void SetUp() override
    {
        Synthetic::SetUp();
        hline(grid(), 0, 20, 0);
        hline(grid(), 0, 20, 40);
        Probe::grL(vc) = {at(0.5, 0.75)};
        Probe::grR(vc) = {at(0.4, 0.25)};
        Probe::grRB(vc) = {at(0.5, 0.5)};
    }
    bool five(bool skipFalsePositive = true, int numOfVectors = 1)
    {
        return Probe::isStrictFive(vc, numOfVectors, 1, skipFalsePositive);
    }

    // A pocket open to the right on the 3-cell raster (found by the R scan high on the left),
    // and one open to the lower right (found by the RB scan), every other cell marked exterior.
    void rasterWithPockets(bool right, bool rightBottom)
    {
        Grid& r = raster3();
        if (right) {
            vline(r, 4, 4, 16);
            hline(r, 4, 12, 4);
            hline(r, 4, 12, 16);
        }
        if (rightBottom) {
            hline(r, 4, 14, 22);
            vline(r, 4, 22, 32);
        }
        markExterior(r);
    }
};

TEST_F(FiveShape, AcceptsTheFiveWithAndWithoutTheFilterWhateverTheStrokeCount)
{
    EXPECT_TRUE(five(false));
    EXPECT_TRUE(five(true));
    EXPECT_TRUE(five(false, 3));
    EXPECT_EQ(last().stage, Stage::Shape);
    EXPECT_EQ(last().row, 8);
}

TEST_F(FiveShape, NoLeftPocketFailsTheFirstCountRuleOrTheLowerPocketStep)
{
    Probe::grL(vc).clear();
    EXPECT_FALSE(five(false));
    EXPECT_EQ(last().stage, Stage::Count);
    EXPECT_EQ(last().row, 1);
    EXPECT_FALSE(five(true));
    EXPECT_EQ(last().row, 5);
    // An LT trap near the bottom stands in for the L pocket.
    Probe::grLT(vc) = {at(0.5, 0.8)};
    EXPECT_TRUE(five(true));
}

TEST_F(FiveShape, FlatTopNeedsMoreThanFortyPercentOfTheColumns)
{
    setBox(0, 9, 0, 40);  // ten columns
    grid() = Grid{};
    hline(grid(), 0, 9, 40);
    Probe::grL(vc) = {at(0.5, 0.75)};
    Probe::grR(vc) = {at(0.4, 0.25)};
    Probe::grRB(vc) = {at(0.5, 0.5)};
    for (int x = 0; x < 4; ++x) grid()[x * 2][9] = 1;  // row 9 is the last of the top ten
    EXPECT_FALSE(five());
    EXPECT_EQ(last().row, 2);
    grid()[9][9] = 1;
    EXPECT_TRUE(five());
}

TEST_F(FiveShape, ALoopCentredOnTheLowerEdgeOfTheTopWindowRejects)
{
    // 0.4 of the box height is row 16; the three loop lists are tested alike.
    for (List& loops : {std::ref(Probe::loops1pix(vc)), std::ref(Probe::loops3pix(vc)), std::ref(Probe::loops4pix(vc))}) {
        loops = {at(0.5, 0.4)};
        EXPECT_FALSE(five());
        EXPECT_EQ(last().row, 4);
        loops = {at(0.5, 0.40625)};  // a quarter row lower
        EXPECT_TRUE(five());
        loops.clear();
    }
}

TEST_F(FiveShape, FarSideTrapsReject)
{
    const struct {
        List& list;
        double fx, fy;
    } cases[] = {
        {Probe::grL(vc), 0.7, 0.4}, {Probe::grLB(vc), 0.5, 0.3}, {Probe::grR(vc), 0.85, 0.5},
        {Probe::grRB(vc), 0.85, 1}, {Probe::grRT(vc), 1, 0},
    };
    for (const auto& c : cases) {
        const List kept = c.list;
        c.list.push_back(at(c.fx, c.fy));
        EXPECT_FALSE(five());
        EXPECT_EQ(last().row, 1);
        c.list = kept;
    }
    EXPECT_TRUE(five());
}

TEST_F(FiveShape, OneOrTwoRightPocketsPassWithoutASecondLookAndThreeReject)
{
    rasterWithPockets(false, false);
    const Grid marked = raster3();
    const List sentinel = {at(0.1, 0.1)};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Probe::grR(vc).assign(n, at(0.4, 0.25));
        Probe::grAuxiliary(vc) = sentinel;
        EXPECT_EQ(five(), n <= 2);
        EXPECT_EQ(last().row, n <= 2 ? 8 : 6);
        EXPECT_EQ(Probe::grAuxiliary(vc), sentinel);
        EXPECT_EQ(raster3(), marked);
    }
}

TEST_F(FiveShape, NoRightPocketLooksAtTheCleanedThickRaster)
{
    Probe::grR(vc).clear();
    rasterWithPockets(true, false);
    Probe::grAuxiliary(vc) = {at(0.1, 0.1), at(0.2, 0.2)};
    EXPECT_TRUE(five());
    EXPECT_TRUE(onlyInkAndEmpty(raster3()));
    // The auxiliary list holds exactly what the R scan finds on the cleaned raster.
    List expected;
    Probe::gravityMethodR(vc, RASTER_3PIX, expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Probe::grAuxiliary(vc), expected);
}

TEST_F(FiveShape, NoRightPocketOnEitherGridRejects)
{
    Probe::grR(vc).clear();
    rasterWithPockets(false, true);  // only the lower pocket, which the R scan does not see high up
    EXPECT_FALSE(five());
    EXPECT_EQ(last().row, 6);
}

TEST_F(FiveShape, BothPocketsMissingRunBothScansAndKeepTheRightBottomTraps)
{
    Probe::grR(vc).clear();
    Probe::grRB(vc).clear();
    rasterWithPockets(true, true);
    EXPECT_TRUE(five());
    EXPECT_TRUE(onlyInkAndEmpty(raster3()));
    List expected;
    Probe::gravityMethodRB(vc, RASTER_3PIX, expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Probe::grAuxiliary(vc), expected);
}

TEST_F(FiveShape, OnlyTheRightBottomPocketMissingCleansTheRasterItself)
{
    Probe::grRB(vc).clear();
    rasterWithPockets(false, true);
    EXPECT_TRUE(five());
    EXPECT_TRUE(onlyInkAndEmpty(raster3()));

    // On a raster that yields no right-bottom trap in the window the five is rejected.
    raster3() = Grid{};
    markExterior(raster3());
    EXPECT_FALSE(five());
    EXPECT_EQ(last().row, 7);
}

TEST_F(FiveShape, LeavesTheTrapAndLoopListsAsTheyWere)
{
    Probe::grR(vc).clear();
    Probe::grRB(vc).clear();
    Probe::loops3pix(vc) = {at(0.5, 0.7)};
    rasterWithPockets(true, true);
    const vcrules::Counts before = Probe::featureCounts(vc);
    const List l = Probe::grL(vc), loops = Probe::loops3pix(vc);
    five();
    vcrules::Counts after = Probe::featureCounts(vc);
    after[vcrules::List::Aux] = before[vcrules::List::Aux];
    EXPECT_EQ(after.n, before.n);
    EXPECT_EQ(Probe::grL(vc), l);
    EXPECT_EQ(Probe::loops3pix(vc), loops);
}

} // namespace
