// The exact orientation sign and the cut of a segment to a box that the line walk uses for points
// far outside their box: exact where rounding or overflow would decide, at every magnitude.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utils/VectorCollectorClip.h"

using vcclip::Point;

// Feeds point triples to the orientation test and compares only the sign, with points chosen so
// that plain double arithmetic would overflow or round the answer away.
TEST(VectorCollectorClip, OrientationIsExactAtEveryMagnitude)
{
    // The next double above 5, so a point at (5, up) leaves the diagonal by the smallest step a
    // double can take there.
    const double up = std::nextafter(5.0, 6.0);
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        Point a, b, c;
        // The sign of (b - a) x (c - a), 0 when the three points are collinear. For (0, 0), (3,
        // 1), (6, 2.0000000000000004) it is 3 * 2.0000000000000004 - 1 * 6, just above 0, so 1.
        int sign;
    };
    // In the first rows b.x - a.x is 2e308, beyond the largest double, so a plain subtraction
    // would give infinity and lose the sign.
    const Case cases[] = {
        {"on the diagonal from -1e308 to 1e308", {-1e308, -1e308}, {1e308, 1e308}, {5, 5}, 0},
        {"a hair above it", {-1e308, -1e308}, {1e308, 1e308}, {5, up}, 1},
        {"a hair below it", {-1e308, -1e308}, {1e308, 1e308}, {up, 5}, -1},
        {"the largest doubles", {-max, -max}, {max, max}, {0, 0}, 0},
        {"a line of the smallest step", {0, 0}, {tiny, tiny}, {1e308, 1e308}, 0},
        {"beside it by a unit of 1e308", {0, 0}, {tiny, tiny}, {1e308, std::nextafter(1e308, max)}, 1},
        {"on a line whose ends are far apart in size", {1e-300, 1}, {1e300, 1}, {0, 1}, 0},
        {"three collinear points off whole numbers", {0.5, 0.5}, {12, 12}, {24, 24}, 0},
        {"the third a unit of 24 to the right", {0.5, 0.5}, {12, 12}, {std::nextafter(24.0, 25.0), 24}, -1},
        {"a turn of a third", {0, 0}, {3, 1}, {6, 2.0000000000000004}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcclip::orientation(c.a, c.b, c.c), c.sign) << c.what;
}

TEST(VectorCollectorClip, ASegmentIsCutToTheBoxOnItsLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Point a, b;
        double left, top, right, bottom;
        bool found;
        Point start, end;
    };
    // The cut keeps the direction from a to b, so swapping the ends swaps start and end. The slant
    // falls 2 rows per column: from (10, 40) it reaches the top edge, y = 0, after 20 columns, at
    // (30, 0). Touching a corner counts as found, with both ends equal.
    const Case cases[] = {
        {"within the box", {3, 4}, {20, 30}, 0, 0, 31, 47, true, {3, 4}, {20, 30}},
        {"across it from afar", {-1e300, 20}, {1e300, 20}, 0, 0, 31, 47, true, {0, 20}, {31, 20}},
        {"across it the other way", {1e300, 20}, {-1e300, 20}, 0, 0, 31, 47, true, {31, 20}, {0, 20}},
        {"out of it by a slant", {10, 40}, {10 + 1e18, 40 - 2e18}, 0, 0, 31, 47, true, {10, 40}, {30, 0}},
        {"beside it", {40, -10}, {60, 30}, 0, 0, 31, 47, false, {}, {}},
        {"short of it", {-10, 20}, {-1, 20}, 0, 0, 31, 47, false, {}, {}},
        {"through a corner only", {-1, 1}, {1, -1}, 0, 0, 10, 10, true, {0, 0}, {0, 0}},
        {"across a box of width 0", {-5, 0}, {5, 10}, 0, 0, 0, 10, true, {0, 5}, {0, 5}},
        {"along a box of width 0", {0, -1e300}, {0, 1e300}, 0, 0, 0, 10, true, {0, 0}, {0, 10}},
        {"a single point in the box", {2, 2}, {2, 2}, 0, 0, 10, 10, true, {2, 2}, {2, 2}},
        {"to a point at infinity", {2, 2}, {inf, 2}, 0, 0, 10, 10, false, {}, {}},
        {"to no number", {2, 2}, {std::nan(""), 2}, 0, 0, 10, 10, false, {}, {}},
    };
    for (const Case& c : cases) {
        // No expected point is near -7, so an output left unwritten on a found segment fails the
        // checks below.
        Point start{-7, -7};
        Point end{-7, -7};
        ASSERT_EQ(vcclip::clipToBox(c.a, c.b, c.left, c.top, c.right, c.bottom, 1e-9, start, end), c.found) << c.what;
        // Without a cut the end points are not compared.
        if (!c.found)
            continue;
        EXPECT_NEAR(start.x, c.start.x, 1e-9) << c.what;
        EXPECT_NEAR(start.y, c.start.y, 1e-9) << c.what;
        EXPECT_NEAR(end.x, c.end.x, 1e-9) << c.what;
        EXPECT_NEAR(end.y, c.end.y, 1e-9) << c.what;
    }
}
