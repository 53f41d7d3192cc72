// The classifier for four on synthetic features: the nine-like path of a weakly curved glyph,
// the second look for the lower-left pocket on the 3-cell raster, and the borders of its steps.
#include "VectorCollectorBoxFeatures.h"

namespace {

using namespace boxfeatures;
using vcrules::Stage;

// A four's features in the (0..20, 0..40) box, curvature 3: a stem (column 14), a T pocket in
// the middle band and one LB pocket under the crossbar.
class FourShape : public Synthetic {
protected:
    void SetUp() override
    {
        Synthetic::SetUp();
        setCurvature(3);
        build();
    }
    void build()
    {
        grid() = Grid{};
        auto m = Probe::measures(vc, 1);
        vline(grid(), 14, m.minY, m.maxY);
        Probe::grT(vc) = {at(0.4, 0.5)};
        Probe::grLB(vc) = {at(0.6, 0.7)};
    }
    // The closed top of a four drawn like a nine: a top bar and a loop high up, no T pocket.
    void closedTop(bool withLoop = true)
    {
        hline(grid(), 0, 20, 0);
        Probe::grT(vc).clear();
        if (withLoop) Probe::loops1pix(vc) = {at(0.5, 0.225, 10, 8)};
    }
    bool four(bool skipFalsePositive = true, int numOfVectors = 1)
    {
        return Probe::isStrictFour(vc, numOfVectors, 1, skipFalsePositive);
    }
    // A pocket open to the lower left (ceiling and right wall) with its corner at (x1, y0).
    void lowerLeftPocket(int x0, int x1, int y0, int y1)
    {
        hline(raster3(), x0, x1, y0);
        vline(raster3(), x1, y0, y1);
    }
};

TEST_F(FourShape, AcceptsTheFourWithAndWithoutTheFilterWhateverTheStrokeCount)
{
    EXPECT_TRUE(four(false));
    EXPECT_TRUE(four(true));
    EXPECT_TRUE(four(false, 2));
    EXPECT_EQ(last().row, 16);
}

TEST_F(FourShape, NoTNoRtAndNoLbFailsTheLastCountRule)
{
    Probe::grT(vc).clear();
    Probe::grLB(vc).clear();
    EXPECT_FALSE(four(false));
    EXPECT_EQ(last().stage, Stage::Count);
    EXPECT_EQ(last().row, 14);
}

TEST_F(FourShape, ANineLikeTopIsForgivenOnlyBelowCurvature25)
{
    const struct {
        const char* name;
        double curvature;
        bool flatTop, topLoop, middlePocket;
        bool accepted;
        int row;
        bool nineAsked;
    } cases[] = {
        {"closed top, weakly curved", 2.49, true, true, false, true, 16, true},
        {"closed top at the border", 2.5, true, true, false, false, 11, false},
        {"open flat top, weakly curved", 2.49, true, false, false, false, 11, true},
        {"no pocket at the border", 2.5, false, false, false, false, 14, false},
        {"no pocket, weakly curved, not nine-like", 2.49, false, false, false, false, 14, true},
        {"a middle pocket at the border", 2.5, false, false, true, true, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        Probe::loops1pix(vc).clear();
        if (c.flatTop) closedTop(c.topLoop);
        if (!c.middlePocket) Probe::grT(vc).clear();
        setCurvature(c.curvature);
        log.clear();
        EXPECT_EQ(four(false), c.accepted);
        EXPECT_EQ(last().row, c.row);
        EXPECT_EQ(!log.of(9).empty(), c.nineAsked);
    }
}

TEST_F(FourShape, SeveralLAndLbTrapsRejectOnlyBelowCurvature25)
{
    Probe::grL(vc) = {at(0.2, 0.5), at(0.2, 0.6)};
    Probe::grLB(vc) = {at(0.6, 0.7), at(0.5, 0.25)};  // the second outside the pocket window
    setCurvature(2);
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 11);
    EXPECT_EQ(last().why, "several L and LB traps");
    setCurvature(2.5);
    EXPECT_TRUE(four());
}

TEST_F(FourShape, OneLowerLeftPocketInPlaceNeedsNoSecondLook)
{
    lowerLeftPocket(8, 18, 14, 24);
    markExterior(raster3());
    const Grid marked = raster3();
    const List sentinel = {at(0.1, 0.1)};
    Probe::grAuxiliary(vc) = sentinel;
    EXPECT_TRUE(four());
    EXPECT_EQ(Probe::grAuxiliary(vc), sentinel);
    EXPECT_EQ(raster3(), marked);
}

TEST_F(FourShape, WithoutOneLowerLeftPocketTheCleanedThickRasterDecides)
{
    const struct {
        const char* name;
        int lbEntries;
        int rasterPockets;
        bool accepted;
    } cases[] = {
        {"no LB entry, one pocket on the raster", 0, 1, true},
        {"two LB entries, one pocket on the raster", 2, 1, true},
        {"no LB entry, no pocket on the raster", 0, 0, false},
        {"no LB entry, two pockets on the raster", 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raster3() = Grid{};
        if (c.rasterPockets >= 1) lowerLeftPocket(8, 18, 14, 20);
        if (c.rasterPockets >= 2) lowerLeftPocket(8, 18, 26, 32);
        List expected;
        Probe::gravityMethodLB(vc, RASTER_3PIX, expected);
        markExterior(raster3());
        Probe::grLB(vc).assign(c.lbEntries, at(0.6, 0.7));
        Probe::grAuxiliary(vc) = {at(0.1, 0.1)};
        EXPECT_EQ(four(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(last().row, 13);
        }
        EXPECT_TRUE(onlyInkAndEmpty(raster3()));
        EXPECT_EQ(Probe::grAuxiliary(vc), expected);
        EXPECT_EQ(expected.size(), static_cast<std::size_t>(c.rasterPockets));
    }
}

TEST_F(FourShape, LoopsInTheLowerHalf)
{
    Probe::loops1pix(vc) = {at(0.5, 0.5)};
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 8);
    Probe::loops1pix(vc).clear();
    Probe::loops3pix(vc) = {at(0.5, 0.7)};
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 9);
    Probe::loops3pix(vc).clear();
    // A loop of the 4-cell raster only is tolerated when an RT pocket lies at the left.
    Probe::loops4pix(vc) = {at(0.5, 0.7)};
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 10);
    Probe::grRT(vc) = {at(0.3, 0.3)};
    EXPECT_TRUE(four());
}

TEST_F(FourShape, ATPocketCentredExactlyAt081Rejects)
{
    // In a box 25 rows high, 0.81 of the height is row 20.25 exactly: four cells summing to 81.
    setBox(0, 20, 0, 25);
    build();
    Probe::grT(vc) = {{4, 32, 81, 7, 9, 20, 21}};
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 1);
    // At 0.8 (row 20) it passes and is the pocket of the middle band.
    Probe::grT(vc) = {{4, 32, 80, 7, 9, 19, 21}};
    EXPECT_TRUE(four());
}

TEST_F(FourShape, FlatBottomAndDescendingTopReject)
{
    hline(grid(), 0, 20, 40);
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 12);
    grid() = Grid{};
    // A top edge stepping down one row per column over 10 columns, the rest of the columns
    // with ink in the top rows, so that no more than 12 columns lack a top.
    for (int x = 0; x <= 9; ++x) grid()[x][x] = 1;
    for (int x = 10; x <= 20; ++x) grid()[x][11] = 1;
    EXPECT_FALSE(four());
    EXPECT_EQ(last().row, 15);
}

} // namespace
