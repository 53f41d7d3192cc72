// The game's writing areas: which area a stroke joins, opens or merges, the padded boxes, the order
// by left edge and the highlights that travel with their areas.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/HeadlessFixture.h"
#include "zorvel/utils/ZV_RAM.h"

namespace {

using Pt = std::pair<double, double>;
using Script = std::vector<Pt>;
struct Box {
    double l, t, r, b;
};
// One area the test expects to find, compared by position with `mAreas[i]` and `sprites()[i]`, so
// the expected areas must be listed from left to right.
struct ExpectedArea {
    std::vector<int> strokes;  // indices into the case's strokes, in the area's order
    Box box;
    bool framed;  // the highlight shows the box (false: still empty)
    Box frame;    // what the highlight shows when framed
};
struct RamCase {
    const char* name;
    std::vector<Script> strokes;
    bool lastUnsaved;  // the last stroke is still in progress when the areas are looked at
    bool lastResult;   // what saveNewArea returned for the last stored stroke
    std::vector<ExpectedArea> areas;
};

// The case's name, in place of GoogleTest's byte dump.
void PrintTo(const RamCase& c, std::ostream* os) { *os << c.name; }

// Vertical bars 40 high: boxes 24 wide and 64 high.
Script bar(double x, double y = 100) { return {{x, y}, {x, y + 40}}; }
// The box of one `bar`: its ink padded by 12 on each side, so a bar at x 100 from y 100 to 140
// gives 88, 88, 112, 152.
Box barBox(double x, double y = 100) { return {x - 12, y - 12, x + 12, y + 52}; }
// An expected area whose highlight frames exactly the area's own box.
ExpectedArea bare(std::vector<int> strokes, Box box) { return {std::move(strokes), box, true, box}; }

// The table is a function-local static, built on first call, so it is ready when the suite
// instantiation below asks for it during static initialization.
const std::vector<RamCase>& cases()
{
    // Strokes are numbered in drawing order, areas in left-edge order: with bars at 300 and then
    // 100, stroke 1 is in the first area and stroke 0 in the second. During a merge the joined
    // area still has its first box, 288 to 312; only storing the stroke widens it to 288 to 712.
    // In the overlap case x 110 lies in both 88 to 112 and 108 to 132, and the first area takes
    // the stroke.
    static const std::vector<RamCase> c = {
        {"TapOnAnEmptyBoard", {{{100, 100}}}, false, false, {}},
        {"TapInsideAnArea", {bar(100), {{100, 120}}}, false, true, {bare({0}, barBox(100))}},
        {"StrokeLeftOfTheOthersGoesToTheFront", {bar(300), bar(100)}, false, true,
         {bare({1}, barBox(100)), bare({0}, barBox(300))}},
        {"HighlightsStayWithTheirAreasAfterASort", {bar(300), bar(100), {{305, 110}, {320, 150}}}, false, true,
         {bare({1}, barBox(100)), bare({0, 2}, {288, 88, 332, 162})}},
        {"FirstMoveIntoTheAreaAtIndex2", {bar(100), bar(300), bar(500), {{450, 100}, {495, 120}}}, false, true,
         {bare({0}, barBox(100)), bare({1}, barBox(300)), bare({2, 3}, {438, 88, 512, 152})}},
        {"MergeOfIndices1And3DuringTheStroke",
         {bar(100), bar(300), bar(500), bar(700), {{300, 120}, {400, 120}, {700, 120}}}, true, true,
         {bare({0}, barBox(100)), bare({1, 3}, barBox(300)), bare({2}, barBox(500))}},
        {"MergeOfIndices1And3AtTheStrokesEnd",
         {bar(100), bar(300), bar(500), bar(700), {{300, 120}, {400, 120}, {700, 120}}}, false, true,
         {bare({0}, barBox(100)), bare({1, 3, 4}, {288, 88, 712, 152}), bare({2}, barBox(500))}},
        {"MergedAreaMovesToItsPlaceAfterTheSort",
         {bar(300), bar(100), bar(500), {{500, 120}, {300, 130}}}, false, true,
         {bare({1}, barBox(100)), bare({0, 2, 3}, {288, 88, 512, 152})}},
        {"NewAreaHasNoStrokesAndAnEmptyHighlightUntilStored", {bar(100), {{300, 100}, {300, 130}}}, true, true,
         {bare({0}, barBox(100)), {{}, {288, 88, 312, 142}, false, {}}}},
        {"PointOnABoxEdgeLiesInside", {bar(100), {{112, 152}, {130, 170}}}, false, true,
         {bare({0, 1}, {88, 88, 142, 182})}},
        {"PointInTwoOverlappingBoxesGoesToTheFirst", {bar(100), bar(120), {{110, 120}, {110, 125}}}, false, true,
         {bare({0, 2}, {88, 88, 122, 152}), bare({1}, barBox(120))}},
        {"VerticalBarIs24Wide", {{{100, 100}, {100, 125}, {100, 150}}}, false, true, {bare({0}, {88, 88, 112, 162})}},
    };
    return c;
}

class RamTableTest : public HeadlessFixture, public ::testing::WithParamInterface<RamCase> {};

TEST_P(RamTableTest, AreasAndHighlights)
{
    const RamCase& rc = GetParam();
    ZV_RAM ram;
    // Overwritten by each stored stroke, so after the loop it holds the answer for the last one.
    bool result = false;
    for (size_t s = 0; s < rc.strokes.size(); ++s) {
        const Script& pts = rc.strokes[s];
        ram.startNewVector(pts[0].first, pts[0].second);
        // The first point already went to `startNewVector`; a tap has no further points and is
        // stored without an update.
        for (size_t i = 1; i < pts.size(); ++i)
            ram.updateVector(pts[i].first, pts[i].second);
        // Skipping the store only for the final stroke leaves it in progress, so the checks below
        // see the areas as they are while drawing.
        if (!(rc.lastUnsaved && s + 1 == rc.strokes.size()))
            result = ram.saveNewArea();
    }
    // With an unsaved last stroke, `result` would belong to an earlier stroke, so it is not
    // compared.
    if (!rc.lastUnsaved) {
        EXPECT_EQ(result, rc.lastResult);
    }

    // Both sizes are asserted because the loop below indexes the two lists with the same `i`.
    ASSERT_EQ(ram.mAreas.size(), rc.areas.size());
    ASSERT_EQ(ram.sprites().size(), rc.areas.size());
    EXPECT_EQ(ram.numChildren(), static_cast<int>(rc.areas.size()));
    for (size_t i = 0; i < rc.areas.size(); ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        const RecognitionArea& a = ram.mAreas[i];
        const ExpectedArea& e = rc.areas[i];
        ASSERT_EQ(a.vectors.size(), e.strokes.size());
        for (size_t k = 0; k < e.strokes.size(); ++k) {
            // A stored stroke is flat, x and y in turn, so the case's points are unrolled into
            // that form before comparing.
            Stroke want;
            for (const Pt& p : rc.strokes[static_cast<size_t>(e.strokes[k])]) {
                want.push_back(p.first);
                want.push_back(p.second);
            }
            EXPECT_EQ(a.vectors[k], want) << "stroke " << k;
        }
        EXPECT_EQ(a.topLeftX, e.box.l);
        EXPECT_EQ(a.topLeftY, e.box.t);
        EXPECT_EQ(a.bottomRightX, e.box.r);
        EXPECT_EQ(a.bottomRightY, e.box.b);

        const platform::Shape& h = *ram.sprites()[i];
        // The highlight must be a child of `ram` and not merely listed in `sprites()`.
        EXPECT_GE(ram.getChildIndex(&h), 0);
        EXPECT_DOUBLE_EQ(h.alpha, 0.2);
        EXPECT_TRUE(h.pointerTransparent);
        // An area still waiting for its first stored stroke has a box but no drawing, so there is
        // no command to inspect.
        if (!e.framed) {
            EXPECT_TRUE(h.commands().empty());
            continue;
        }
        ASSERT_EQ(h.commands().size(), 1u);
        const platform::Shape::Command& c = h.commands()[0];
        EXPECT_EQ(c.kind, platform::Shape::Command::RoundRect);
        EXPECT_EQ(c.x, e.frame.l);
        EXPECT_EQ(c.y, e.frame.t);
        // The command holds a width and a height while the case gives edges: 88 to 112 becomes 24.
        EXPECT_EQ(c.w, e.frame.r - e.frame.l);
        EXPECT_EQ(c.h, e.frame.b - e.frame.t);
        EXPECT_EQ(c.ew, 12);
        EXPECT_EQ(c.eh, 12);
        EXPECT_TRUE(c.hasLine && c.hasFill);
        EXPECT_EQ(c.thickness, 2);
        EXPECT_EQ(c.lineRgb, 0x205568u);
        EXPECT_EQ(c.fillRgb, 0x669AADu);
    }
}

// The case names become part of the test names, so each must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Scripts, RamTableTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RamCase>& i) { return std::string(i.param.name); });

class RamTest : public HeadlessFixture {};

TEST_F(RamTest, ResetDropsAreasHighlightsAndTheStrokeInProgress)
{
    ZV_RAM ram;
    EXPECT_TRUE(ram.pointerTransparent);
    ram.startNewVector(100, 100);
    ram.updateVector(100, 140);
    ram.saveNewArea();
    ram.startNewVector(300, 100);
    ram.updateVector(300, 140);
    // The second stroke is deliberately not stored, so the reset has both a finished area and an
    // unfinished stroke to drop.
    ram.reset();
    EXPECT_TRUE(ram.mAreas.empty());
    EXPECT_TRUE(ram.sprites().empty());
    EXPECT_EQ(ram.numChildren(), 0);
    EXPECT_TRUE(ram.currentVector().empty());
    // A fresh stroke after the reset opens the first area again.
    ram.startNewVector(300, 100);
    ram.updateVector(300, 140);
    EXPECT_TRUE(ram.saveNewArea());
    ASSERT_EQ(ram.mAreas.size(), 1u);
    EXPECT_EQ(ram.mAreas[0].vectors[0], (Stroke{300, 100, 300, 140}));
}

TEST_F(RamTest, AnAreaKeepsAtMostItsStrokeLimitWhileItsBoxCoversAllItsInk)
{
    // Scribbling in one place without a pause: a thousand short strokes, each starting in the area.
    ZV_RAM ram;
    auto scribble = [&ram](double left) {
        for (int i = 0; i < 1000; ++i) {
            // Starts cover `left` to `left + 49` and y 100 to 149, as 7 and 50 share no factor.
            const double x = left + i % 50;
            const double y = 100 + (i * 7) % 50;
            ram.startNewVector(x, y);
            ram.updateVector(x + 5, y + 5);
            EXPECT_TRUE(ram.saveNewArea());
        }
    };
    scribble(100);
    ASSERT_EQ(ram.mAreas.size(), 1u);
    EXPECT_EQ(ram.mAreas[0].vectors.size(), ZV_RAM::MAX_STROKES_PER_AREA);
    EXPECT_EQ(ram.mAreas[0].vectors.front(), (Stroke{100, 100, 105, 105})) << "the first strokes are kept";
    // The furthest ink is 149 + 5 = 154, and the padding of 12 makes 166. Strokes beyond the limit
    // are not kept but must still widen the box.
    EXPECT_EQ(ram.mAreas[0].bottomRightX, 166);
    EXPECT_EQ(ram.mAreas[0].bottomRightY, 166);

    // Two full areas joined by a stroke: still one area of the limit, under the united box.
    scribble(400);
    ASSERT_EQ(ram.mAreas.size(), 2u);
    // Starts inside the first area and ends inside the second, whose box begins at 388, so this
    // single stroke joins them.
    ram.startNewVector(110, 110);
    ram.updateVector(410, 110);
    EXPECT_TRUE(ram.saveNewArea());
    ASSERT_EQ(ram.mAreas.size(), 1u);
    EXPECT_EQ(ram.mAreas[0].vectors.size(), ZV_RAM::MAX_STROKES_PER_AREA);
    EXPECT_EQ(ram.mAreas[0].vectors.front(), (Stroke{100, 100, 105, 105}));
    EXPECT_EQ(ram.mAreas[0].topLeftX, 88);
    // The right edge comes from the second scribble: 449 + 5 + 12 = 466, while the left edge 88 is
    // the first one's.
    EXPECT_EQ(ram.mAreas[0].bottomRightX, 466);
    ASSERT_EQ(ram.sprites().size(), 1u);
}

} // namespace
