// The window and shape tests on hand-set grids, boxes and records.
#include <gtest/gtest.h>

#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace {

using P = VectorCollectorProbe;

// A record whose centre is (sumX / count, sumY / count) and whose box is given.
TrapRecord record(int count, int sumX, int sumY, int minX, int maxX, int minY, int maxY)
{
    return {count, sumX, sumY, minX, maxX, minY, maxY};
}

void setBox(VectorCollector& v, int area, int minX, int maxX, int minY, int maxY)
{
    auto m = P::measures(v, area);
    m.minX = minX;
    m.maxX = maxX;
    m.minY = minY;
    m.maxY = maxY;
}

void ink(VectorCollector& v, int area, int x, int y) { P::grid(v, area)[x][y] = 1; }

// Box 10..30 x 0..40: a window (0.5, 0.75, 0.25, 0.5) runs x 20..25, y 10..20.
TEST(VectorCollectorWindowTest, CentreOnEveryBoundIsInsideAndJustBeyondIsOutside)
{
    VectorCollector v;
    setBox(v, 2, 10, 30, 0, 40);
    struct Case {
        int count, sumX, sumY;
        bool inside;
    };
    const Case cases[] = {
        {1, 20, 10, true},  {1, 25, 20, true},  {1, 20, 20, true},  {1, 25, 10, true},
        {2, 39, 30, false}, {2, 51, 30, false}, {2, 45, 19, false}, {2, 45, 41, false},
        {3, 60, 31, true},
    };
    for (const Case& c : cases) {
        const TrapRecord r = record(c.count, c.sumX, c.sumY, 0, 31, 0, 47);
        EXPECT_EQ(P::isTrapInArea(v, 2, r, true, false, 0.5, 0.75, 0.25, 0.5), c.inside)
            << c.sumX << "/" << c.count << ", " << c.sumY << "/" << c.count;
    }
}

TEST(VectorCollectorWindowTest, BoxModeRejectsABoxStickingOutByOneCell)
{
    VectorCollector v;
    setBox(v, 1, 10, 30, 0, 40);  // window x 20..25, y 10..20
    const TrapRecord fits = record(4, 90, 60, 20, 25, 10, 20);
    EXPECT_TRUE(P::isTrapInArea(v, 1, fits, false, false, 0.5, 0.75, 0.25, 0.5));
    const TrapRecord sticking[] = {record(4, 90, 60, 19, 25, 10, 20), record(4, 90, 60, 20, 26, 10, 20),
                                   record(4, 90, 60, 20, 25, 9, 20), record(4, 90, 60, 20, 25, 10, 21)};
    for (const TrapRecord& r : sticking) {
        EXPECT_TRUE(P::isTrapInArea(v, 1, r, true, false, 0.5, 0.75, 0.25, 0.5));  // centre (22.5, 15)
        EXPECT_FALSE(P::isTrapInArea(v, 1, r, false, false, 0.5, 0.75, 0.25, 0.5));
    }
}

TEST(VectorCollectorWindowTest, AbsoluteWindowsScaleTheWholeGridBy31And47)
{
    VectorCollector v;
    setBox(v, 1, 10, 12, 10, 12);  // ignored by absolute windows
    // (0.5, 1, 0.5, 1) of the grid: x 15.5..31, y 23.5..47.
    EXPECT_TRUE(P::isTrapInArea(v, 1, record(2, 31, 47, 0, 0, 0, 0), true, true, 0.5, 1, 0.5, 1));
    EXPECT_FALSE(P::isTrapInArea(v, 1, record(1, 15, 30, 0, 0, 0, 0), true, true, 0.5, 1, 0.5, 1));
    EXPECT_TRUE(P::isTrapInArea(v, 1, record(1, 20, 30, 16, 31, 24, 47), false, true, 0.5, 1, 0.5, 1));
    EXPECT_FALSE(P::isTrapInArea(v, 1, record(1, 20, 30, 16, 31, 23, 47), false, true, 0.5, 1, 0.5, 1));
}

TEST(VectorCollectorWindowTest, CountsOnlyEntriesInsideAndZeroForAnEmptyList)
{
    VectorCollector v;
    setBox(v, 3, 0, 20, 0, 40);
    const std::vector<TrapRecord> none;
    EXPECT_EQ(P::numOfTrapsInArea(v, 3, none, true, false, 0, 1, 0, 1), 0u);
    const std::vector<TrapRecord> list{record(1, 5, 5, 5, 5, 5, 5), record(1, 15, 35, 15, 15, 35, 35),
                                       record(1, 10, 20, 10, 10, 20, 20)};
    EXPECT_EQ(P::numOfTrapsInArea(v, 3, list, true, false, 0, 0.5, 0, 0.5), 2u);
    EXPECT_EQ(P::numOfTrapsInArea(v, 3, list, true, false, 0, 1, 0, 1), 3u);
}

// A bar over the full width of a box 16 cells wide (x 8..23) in the box's top row.
TEST(VectorCollectorFlatnessTest, TopBarRatioIsAbsoluteOver32AndRelativeOverTheBoxWidth)
{
    VectorCollector v;
    setBox(v, 1, 8, 23, 5, 40);
    for (int x = 8; x <= 23; ++x) ink(v, 1, x, 5);
    EXPECT_TRUE(P::isTopFlat(v, 1, 10, 0.49));
    EXPECT_FALSE(P::isTopFlat(v, 1, 10, 0.5));  // 16 / 32 is not above 0.5
    EXPECT_TRUE(P::isTopFlat(v, 1, 10, 0.99, false));
    EXPECT_FALSE(P::isTopFlat(v, 1, 10, 1, false));
}

TEST(VectorCollectorFlatnessTest, TopReadsDepthRowsAndBottomOneRowMore)
{
    VectorCollector v;
    setBox(v, 1, 0, 31, 0, 47);
    // Ten columns each with ink in row 10 (the 11th row) and row 32 (16 rows above the bottom
    // row counts rows 32..47 as the 16 of depth 15).
    for (int x = 0; x < 10; ++x) {
        ink(v, 1, x, 10);
        ink(v, 1, x + 10, 32);
        ink(v, 1, x + 20, 31);
    }
    EXPECT_FALSE(P::isTopFlat(v, 1, 10, 0.3));  // rows 0..9 hold nothing
    EXPECT_TRUE(P::isTopFlat(v, 1, 11, 0.3));
    EXPECT_TRUE(P::isBottomFlat(v, 1, 15, 0.3));   // rows 32..47: ten columns
    EXPECT_FALSE(P::isBottomFlat(v, 1, 15, 0.32)); // ...and not the row 31 ones
    EXPECT_TRUE(P::isBottomFlat(v, 1, 16, 0.6));   // rows 31..47: twenty columns
}

TEST(VectorCollectorFlatnessTest, TapGlyphBandsReadOnlyInsideTheGrid)
{
    VectorCollector v;
    setBox(v, 1, 0, 0, 0, 0);
    ink(v, 1, 0, 0);
    EXPECT_TRUE(P::isBottomFlat(v, 1, 15, 0.03));   // 1 / 32 = 0.03125
    EXPECT_FALSE(P::isBottomFlat(v, 1, 15, 0.032));
    EXPECT_TRUE(P::isBottomFlat(v, 1, 15, 0.99, false));
    EXPECT_FALSE(P::isBottomFlat(v, 1, 15, 1, false));
    EXPECT_TRUE(P::isTopFlat(v, 1, 10, 0.03));
}

// Tops of the box's columns, one per column from boxMinX; -1 leaves a column without ink in
// the top 12 rows. The box's top row is 0.
void drawTops(VectorCollector& v, int area, int minX, const std::vector<int>& tops)
{
    const int maxX = minX + static_cast<int>(tops.size()) - 1;
    setBox(v, area, minX, maxX, 0, 47);
    ink(v, area, minX, 47);  // keeps the box honest; below the 12 rows the tests look at
    for (std::size_t i = 0; i < tops.size(); ++i) {
        if (tops[i] >= 0) ink(v, area, minX + static_cast<int>(i), tops[i]);
    }
}

TEST(VectorCollectorFallingTopTest, DescentsRisesAndWidthDecide)
{
    struct Case {
        const char* name;
        std::vector<int> tops;
        bool falls;
    };
    const Case cases[] = {
        // 17 columns (max x - min x = 16), seven stepping down: six descents.
        {"six descents", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, true},
        {"five descents", {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, false},
        {"16 columns wide", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, false},
        {"one rise after the last descent", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 2, 2, 2, 2, 2, 2, 2}, true},
        {"a rise then a descent", {0, 1, 2, 3, 4, 5, 6, 6, 2, 3, 3, 3, 3, 3, 3, 3, 3}, false},
        {"two rises", {0, 1, 2, 3, 4, 5, 6, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4}, false},
        {"drops of two count nothing", {0, 2, 4, 6, 8, 10, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}, false},
        {"a gap breaks the run", {0, 1, 2, -1, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, false},
    };
    for (const Case& c : cases) {
        VectorCollector v;
        drawTops(v, 1, 4, c.tops);
        EXPECT_EQ(P::isTopLTtoRB(v, 1), c.falls) << c.name;
    }
}

TEST(VectorCollectorFallingTopTest, VariantForFourRefusesAnyRiseAndManyColumnsWithoutTop)
{
    struct Case {
        const char* name;
        std::vector<int> tops;
        bool falls;
    };
    const Case cases[] = {
        {"six descents", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, true},
        {"one rise after the last descent", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 2, 2, 2, 2, 2, 2, 2}, false},
        // The same width floor as the plain test: a box 16 columns wide never falls.
        {"16 columns wide", {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, false},
        {"12 columns without top",
         {0, 1, 2, 3, 4, 5, 6, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
        {"13 columns without top",
         {0, 1, 2, 3, 4, 5, 6, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
    };
    for (const Case& c : cases) {
        VectorCollector v;
        drawTops(v, 2, 2, c.tops);
        EXPECT_EQ(P::isTopLTtoRB_For4(v, 2), c.falls) << c.name;
    }
}

TEST(VectorCollectorShapeTest, TestsWithoutCallerFollowTheirDefinitions)
{
    VectorCollector v;
    setBox(v, 1, 0, 28, 10, 33);  // 24 rows, 29 columns wide
    for (int y = 10; y <= 21; ++y) ink(v, 1, 26, y);  // 12 rows within the right 3 columns
    EXPECT_TRUE(P::isRightFlat(v, 1, 2, 0.49, false));
    EXPECT_FALSE(P::isRightFlat(v, 1, 2, 0.5, false));
    EXPECT_FALSE(P::isRightFlat(v, 1, 1, 0, false));  // column 26 lies outside the right 2
    EXPECT_TRUE(P::isRightFlat(v, 1, 2, 0.24));       // 12 / 48

    ink(v, 1, 0, 12);
    ink(v, 1, 28, 14);
    EXPECT_TRUE(P::isTopLeftRightHigh(v, 1));  // first ink rows 12 and 14 differ by 2
    P::grid(v, 1)[28][14] = 0;
    ink(v, 1, 28, 15);
    EXPECT_FALSE(P::isTopLeftRightHigh(v, 1));

    P::grR(v).push_back(record(1, 14, 21, 14, 14, 21, 21));  // (0.5, 0.5) of the box: inside
    EXPECT_TRUE(P::hasRTrapDirectAccessFromRight(v, 1));
    P::grR(v)[0] = record(1, 15, 21, 15, 15, 21, 21);
    EXPECT_FALSE(P::hasRTrapDirectAccessFromRight(v, 1));
}

} // namespace
