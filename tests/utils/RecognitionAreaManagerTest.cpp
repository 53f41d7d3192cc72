// The area manager: grouping strokes into digit areas, the windows of the reading, the refusal and
// the two regroupings against the expected answer, with the real recognizer.
#include <gtest/gtest.h>

#include "support/StrokeFixtures.h"
#include "utils/BoardDigitPaths.h"
#include "utils/RecognitionAreaManager.h"

namespace {

using fixtures::Polyline;

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const RecognitionArea& a)
{
    return {a.topLeftX, a.topLeftY, a.bottomRightX, a.bottomRightY};
}

void addPaths(RecognitionAreaManager& ram, const std::vector<Polyline>& paths)
{
    for (const Polyline& p : paths)
        ram.addVector(fixtures::boardStroke(p));
}

RecognitionResult slots(std::initializer_list<int> digits, int first = -1)
{
    RecognitionResult r;
    r.fill(-1);
    r[0] = first;
    size_t i = 1;
    for (int d : digits)
        r[i++] = d;
    return r;
}

// --- grouping ---

struct GroupingCase {
    const char* name;
    std::vector<Stroke> strokes;
    std::vector<Box> areas;  // expected, in left-edge order
};
// Listed and reported by name.
void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, FilesStrokesIntoAreas)
{
    const GroupingCase& c = GetParam();
    RecognitionAreaManager ram;
    for (const Stroke& s : c.strokes)
        ram.addVector(s);

    ASSERT_EQ(ram.areas().size(), c.areas.size());
    for (size_t i = 0; i < c.areas.size(); ++i) {
        const Box got = boxOf(ram.areas()[i]);
        EXPECT_DOUBLE_EQ(got.left, c.areas[i].left) << "area " << i;
        EXPECT_DOUBLE_EQ(got.top, c.areas[i].top) << "area " << i;
        EXPECT_DOUBLE_EQ(got.right, c.areas[i].right) << "area " << i;
        EXPECT_DOUBLE_EQ(got.bottom, c.areas[i].bottom) << "area " << i;
    }
    // Every stroke is also kept on its own, in drawing order, with its own box.
    ASSERT_EQ(ram.rawVectors().size(), c.strokes.size());
    for (size_t i = 0; i < c.strokes.size(); ++i) {
        ASSERT_EQ(ram.rawVectors()[i].vectors.size(), 1u);
        EXPECT_EQ(ram.rawVectors()[i].vectors[0], c.strokes[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AreaManager, Grouping,
    ::testing::Values(
        // Second box stretched (2,090 against 2,000); the plain overlap is 1 x 190: a thin touch.
        GroupingCase{"ThinTouchKeepsNeighboursApart",
                     {{100, 100, 110, 300}, {109, 105, 120, 295}},
                     {{100, 100, 110, 300}, {109, 105, 120, 295}}},
        // The same neighbours overlapping 5 wide share a third of the stroke's box: one area.
        GroupingCase{"WiderOverlapMerges", {{100, 100, 110, 300}, {105, 105, 120, 295}}, {{100, 100, 120, 300}}},
        // The body's box is stretched by 22.5 to y 127.5 and reaches the bar; the plain boxes do
        // not meet, so no thin-touch test applies.
        GroupingCase{"BarJoinsThroughTheStretch",
                     {{100, 150, 200, 300}, {110, 130, 210, 135}},
                     {{100, 130, 210, 300}}},
        GroupingCase{"BarBeyondTheStretchStaysApart",
                     {{100, 150, 200, 300}, {110, 120, 210, 125}},
                     {{100, 150, 200, 300}, {110, 120, 210, 125}}},
        // Equal sizes: the stroke (200 high) is stretched by 30 and reaches the area 20 above it;
        // the area's own stretch (15) would not.
        GroupingCase{"EqualSizesStretchTheStroke",
                     {{100, 100, 200, 200}, {120, 220, 170, 420}},
                     {{100, 100, 200, 420}}},
        GroupingCase{"NewAreaIsPlacedByItsLeftEdge",
                     {{500, 100, 520, 300}, {100, 100, 120, 300}},
                     {{100, 100, 120, 300}, {500, 100, 520, 300}}},
        // A stroke reaching two areas joins only the first by left edge; areas never merge.
        GroupingCase{"StrokeReachingTwoAreasJoinsTheFirst",
                     {{100, 100, 150, 300}, {300, 100, 350, 300}, {140, 200, 310, 210}},
                     {{100, 100, 310, 300}, {300, 100, 350, 300}}},
        // A tap away from all areas makes an area of zero width and height.
        GroupingCase{"TapMakesAPointArea", {{100, 100, 150, 300}, {400, 400, 400, 400}},
                     {{100, 100, 150, 300}, {400, 400, 400, 400}}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return std::string(info.param.name); });

TEST(AreaManager, ResetForgetsAreasAndStrokes)
{
    RecognitionAreaManager ram;
    addPaths(ram, digitpaths::number(42, 100, 100, 100));
    ASSERT_EQ(ram.areas().size(), 2u);
    ram.reset();
    EXPECT_TRUE(ram.areas().empty());
    EXPECT_TRUE(ram.rawVectors().empty());
    // An empty board reads as no digit at all.
    EXPECT_EQ(ram.analyze(42), slots({}));
}

// --- the expected answer ---

TEST(AreaManager, SplitIntValueGivesTheSevenSlotForm)
{
    RecognitionAreaManager ram;
    EXPECT_EQ(ram.splitIntValue(7), slots({7}));
    EXPECT_EQ(ram.splitIntValue(0), slots({0}));
    EXPECT_EQ(ram.splitIntValue(100), slots({1, 0, 0}));
    EXPECT_EQ(ram.splitIntValue(40), slots({4, 0}));
    EXPECT_EQ(ram.splitIntValue(999999), slots({9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(ram.splitIntValue(1000000), slots({}));
    EXPECT_EQ(ram.splitIntValue(-3), slots({}));
}

// --- reading in windows ---

TEST(AreaManager, MoreThanFiveAreasAreRefused)
{
    RecognitionAreaManager ram;
    addPaths(ram, digitpaths::number(111111, 100, 100, 60, 1.0));
    ASSERT_EQ(ram.areas().size(), 6u);
    EXPECT_EQ(ram.analyze(111111), slots({10}, 10));
}

TEST(AreaManager, WindowsFillEverySlotOfFourAndFiveAreas)
{
    RecognitionAreaManager ram;
    addPaths(ram, digitpaths::number(9876, 100, 100, 80, 0.5));
    ASSERT_EQ(ram.areas().size(), 4u);
    // Expecting another number shows the plain reading: the windows (0 1 2) and (2 3).
    EXPECT_EQ(ram.analyze(1), slots({9, 8, 7, 6}));

    ram.reset();
    addPaths(ram, digitpaths::number(12345, 100, 100, 80, 0.5));
    ASSERT_EQ(ram.areas().size(), 5u);
    // The windows (0 1 2), (2 3 4) and (4).
    EXPECT_EQ(ram.analyze(12345), slots({1, 2, 3, 4, 5}));
}

TEST(AreaManager, AnUnsureAreaMarksSlotZero)
{
    RecognitionAreaManager ram;
    addPaths(ram, digitpaths::digit(4, 100, 100, 100));
    addPaths(ram, {fixtures::frames({{300, 180}, {360, 180}}, 12)});  // a dash reads unsure
    addPaths(ram, digitpaths::digit(2, 450, 100, 100));
    ASSERT_EQ(ram.areas().size(), 3u);
    EXPECT_EQ(ram.analyze(402), slots({4, 10, 2}, 10));
}

// --- regroupings ---

TEST(AreaManager, ElevenInOneAreaIsReadStrokeByStroke)
{
    RecognitionAreaManager ram;
    addPaths(ram, {fixtures::frames({{130, 100}, {100, 300}}, 12), fixtures::frames({{155, 100}, {125, 300}}, 12)});
    ASSERT_EQ(ram.areas().size(), 1u);
    EXPECT_EQ(ram.analyze(11), slots({1, 1}));
}

TEST(AreaManager, SevenAsBarAndStemInTwoAreasIsReadAsOne)
{
    RecognitionAreaManager ram;
    // A wide seven whose bar was lifted just beyond the stem's reach.
    addPaths(ram, {fixtures::frames({{200, 100}, {300, 100}}, 12), fixtures::frames({{300, 108}, {284, 148}}, 12)});
    ASSERT_EQ(ram.areas().size(), 2u);
    EXPECT_EQ(ram.analyze(7), slots({7}));
    ASSERT_EQ(ram.areas().size(), 1u);  // the regrouping replaced the areas
    EXPECT_EQ(ram.areas()[0].vectors.size(), 2u);
}

TEST(AreaManager, FourteenInThreeStrokesIsRegroupedByCentre)
{
    RecognitionAreaManager ram;
    // The one stands inside the four's box and the three strokes form one area.
    addPaths(ram, {fixtures::frames({{175, 100}, {170, 250}}, 12)});
    addPaths(ram, digitpaths::digit(4, 160, 100, 100));
    ASSERT_EQ(ram.areas().size(), 1u);
    EXPECT_EQ(ram.analyze(14), slots({1, 4}));
    ASSERT_EQ(ram.areas().size(), 2u);
    EXPECT_EQ(ram.areas()[0].vectors.size(), 1u);
    EXPECT_EQ(ram.areas()[1].vectors.size(), 2u);
}

TEST(AreaManager, ARegroupingThatMissesTheAnswerLeavesTheFirstReading)
{
    RecognitionAreaManager ram;
    // Expecting 5 from one stroke that reads 6: the stroke is read alone again, still 6.
    addPaths(ram, digitpaths::digit(6, 100, 100, 100));
    EXPECT_EQ(ram.analyze(5), slots({6}));

    // Expecting 14 from a one and a two-stroke seven: the regrouping by centre reads 1, 7, not 1, 4.
    ram.reset();
    addPaths(ram, digitpaths::number(17, 100, 100, 100));
    ASSERT_EQ(ram.rawVectors().size(), 3u);
    EXPECT_EQ(ram.analyze(14), slots({1, 7}));
}

} // namespace
