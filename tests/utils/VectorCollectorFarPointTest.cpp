// Points outside their area's box: the line walk of the rasterization takes what lies beyond the
// grid in one go, so a far point costs no more than a near one. The walk is held against a copy of
// the step-by-step walk it replaced, cell for cell: for every hand-drawn digit, for random segments
// within their boxes and for random segments that leave them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/StrokeFixtures.h"
#include "support/Watchdog.h"
#include "utils/BoardDigitPaths.h"
#include "utils/VectorCollectorHandDrawn.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace {

using Grid = VectorCollector::Grid;

// The ink of one area as the step-by-step walk drew it, one unit along the major axis at a time
// however far the segment reached: the reference for the bounded walk. Compiled like the
// recognizer (no fused multiply-add), its arithmetic as written.
namespace stepwise {

int cellOf(double scaled, int offset, int last)
{
    if (!(scaled >= 0))
        return offset;
    if (scaled >= last)
        return last;
    return std::min(static_cast<int>(std::floor(scaled)) + offset, last);
}

int offsetOf(double free)
{
    const int whole = static_cast<int>(std::floor(free / 2));
    return whole < 0 ? 0 : whole;
}

Grid ink(const std::vector<Stroke>& vectors, double topLeftX, double topLeftY, double bottomRightX, double bottomRightY)
{
    Grid grid{};
    double w = bottomRightX - topLeftX;
    double h = bottomRightY - topLeftY;
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    const bool singlePosition = w == 0 && h == 0;
    double s = 0;
    int xoff = 0;
    int yoff = 0;
    if (singlePosition) {
    } else if (w == 0) {
        s = 47 / h;
        xoff = offsetOf(31 - s * w);
    } else if (h == 0) {
        s = 31 / w;
        yoff = offsetOf(47 - s * h);
    } else {
        const double sx = 31 / w;
        const double sy = 47 / h;
        if (sx < sy) {
            s = sx;
            yoff = offsetOf(47 - s * h);
        } else {
            s = sy;
            xoff = offsetOf(31 - s * w);
        }
    }
    auto setCell = [&](double u, double v) { grid[cellOf(u, xoff, 31)][cellOf(v, yoff, 47)] = 1; };
    auto drawLine = [&](double uS, double vS, double uE, double vE) {
        const double du = uE - uS;
        const double dv = vE - vS;
        double u = uS;
        double v = vS;
        auto walk = [&](double& major, double& minor, double majorEnd, double dMajor, double dMinor) {
            const double step = dMinor / std::fabs(dMajor);
            const double dir = dMajor > 0 ? 1 : -1;
            while (std::fabs(majorEnd - major) > 1) {
                major += dir;
                minor += step;
                setCell(u, v);
            }
        };
        if (std::fabs(du) > std::fabs(dv) && std::fabs(du) > 1)
            walk(u, v, uE, du, dv);
        else if (std::fabs(dv) > 1)
            walk(v, u, vE, dv, du);
    };
    for (const Stroke& stroke : vectors) {
        const std::size_t points = stroke.size() / 2;
        if (points == 0)
            continue;
        if (singlePosition) {
            setCell(0, 0);
            continue;
        }
        double prevU = (stroke[0] - topLeftX) * s;
        double prevV = (stroke[1] - topLeftY) * s;
        setCell(prevU, prevV);
        for (std::size_t j = 1; j < points; ++j) {
            const double u = (stroke[2 * j] - topLeftX) * s;
            const double v = (stroke[2 * j + 1] - topLeftY) * s;
            drawLine(prevU, prevV, u, v);
            setCell(u, v);
            prevU = u;
            prevV = v;
        }
    }
    return grid;
}

} // namespace stepwise

// The recognizer's ink for strokes in a box, as the area's grid after scaleVectors.
Grid inkOf(VectorCollector& vc, const std::vector<Stroke>& strokes, double left, double top, double right, double bottom)
{
    vc.reset();
    vc.mVectors1 = strokes;
    vc.mNumOfVectors1 = static_cast<int>(strokes.size());
    vc.mTopLeftX1 = left;
    vc.mTopLeftY1 = top;
    vc.mBottomRightX1 = right;
    vc.mBottomRightY1 = bottom;
    vc.scaleVectors();
    return VectorCollectorProbe::measures(vc, 1).grid;
}

std::string describe(const Stroke& s, double left, double top, double right, double bottom)
{
    std::string text = "box " + std::to_string(left) + ", " + std::to_string(top) + " to " + std::to_string(right) +
                       ", " + std::to_string(bottom) + "; points";
    char buffer[64];
    for (double n : s) {
        std::snprintf(buffer, sizeof buffer, " %.17g", n);
        text += buffer;
    }
    return text;
}

} // namespace

TEST(VectorCollectorFarPoints, EveryHandDrawnDigitIsInkedCellForCellAsByTheStepwiseWalk)
{
    VectorCollector vc;
    int areas = 0;
    for (const auto* set : {&fixtures::handDrawnDigits(), &handdrawn::handDrawnDigits()}) {
        for (const fixtures::DigitFixture& f : *set) {
            const fixtures::Area& a = f.area;
            EXPECT_EQ(inkOf(vc, a.strokes, a.left, a.top, a.right, a.bottom),
                      stepwise::ink(a.strokes, a.left, a.top, a.right, a.bottom))
                << f.name;
            ++areas;
        }
    }
    // The board's digit paths at several sizes and positions off whole pixels.
    for (int d = 0; d <= 9; ++d) {
        for (double width : {40.0, 80.0, 150.3}) {
            std::vector<Stroke> strokes;
            for (const fixtures::Polyline& p : digitpaths::digit(d, 100.25, 80.5, width))
                strokes.push_back(fixtures::boardStroke(p));
            const fixtures::Area a = fixtures::areaOfStrokes(strokes);
            EXPECT_EQ(inkOf(vc, a.strokes, a.left, a.top, a.right, a.bottom),
                      stepwise::ink(a.strokes, a.left, a.top, a.right, a.bottom))
                << "digit " << d << " " << width << " wide";
            ++areas;
        }
    }
    EXPECT_EQ(areas, 65);
}

TEST(VectorCollectorFarPoints, RandomSegmentsWithinAndBeyondTheirBoxesAreInkedCellForCell)
{
    // Boxes of every shape (zero width, zero height, flat, tall), segments with both ends in the
    // box, on whole pixels, exactly diagonal, and segments with one or both ends up to a few
    // thousand cells beyond it on any side, where the step-by-step walk still ends soon.
    std::mt19937_64 random(20240613);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    VectorCollector vc;
    int beyond = 0;
    for (int i = 0; i < 20000; ++i) {
        const double left = std::round(uniform(-300, 300));
        const double top = std::round(uniform(-300, 300));
        double w = chance(0.1) ? 0 : uniform(0.5, 400);
        double h = chance(0.1) ? 0 : uniform(0.5, 400);
        if (w == 0 && h == 0)
            w = 30;
        const bool wholePixels = chance(0.3);
        if (wholePixels)
            w = std::round(w), h = std::round(h);
        const double right = left + w;
        const double bottom = top + h;
        // The farthest a point may lie beyond the box, in box extents.
        const double reach = chance(0.5) ? 0 : (chance(0.8) ? 3 : 60);
        auto point = [&](double& x, double& y) {
            const bool out = reach > 0 && chance(0.6);
            const double ex = std::max(w, h);
            x = out ? uniform(left - reach * ex, right + reach * ex) : uniform(left, right);
            y = out ? uniform(top - reach * ex, bottom + reach * ex) : uniform(top, bottom);
            if (wholePixels && !out)
                x = std::round(x), y = std::round(y);
            return out;
        };
        Stroke stroke;
        const int points = chance(0.7) ? 2 : 5;
        bool anyOut = false;
        for (int p = 0; p < points; ++p) {
            double x = 0;
            double y = 0;
            anyOut |= point(x, y);
            if (p > 0 && reach == 0 && chance(0.1)) {
                // Exactly diagonal from the previous point, clipped to the box.
                const double d = std::min(std::fabs(x - stroke[stroke.size() - 2]), std::fabs(y - stroke.back()));
                x = stroke[stroke.size() - 2] + (x > stroke[stroke.size() - 2] ? d : -d);
                y = stroke.back() + (y > stroke.back() ? d : -d);
            }
            stroke.push_back(x);
            stroke.push_back(y);
        }
        beyond += anyOut;
        const std::vector<Stroke> strokes{stroke};
        const Grid expected = stepwise::ink(strokes, left, top, right, bottom);
        const Grid got = inkOf(vc, strokes, left, top, right, bottom);
        ASSERT_EQ(got, expected) << describe(stroke, left, top, right, bottom);
    }
    EXPECT_GT(beyond, 4000) << "the table no longer reaches beyond its boxes";
}

TEST(VectorCollectorFarPoints, ALineTowardsAFarPointInksTheEdgeItLeavesBy)
{
    // Scale 1, no offsets: from the middle straight right to x 1e12 the ink runs along row 20 to
    // the right edge; coming back from there it is the same row.
    VectorCollector vc;
    const Grid out = inkOf(vc, {{15, 20, 1e12, 20}}, 0, 0, 31, 47);
    const Grid back = inkOf(vc, {{1e12, 20, 15, 20}}, 0, 0, 31, 47);
    Grid row{};
    for (int x = 15; x < 32; ++x)
        row[x][20] = 1;
    EXPECT_EQ(out, row);
    EXPECT_EQ(back, row);
    // Leaving upwards by a slant: the ink follows the slant to the top edge and no further.
    const Grid up = inkOf(vc, {{10, 40, 10 + 1e9, 40 - 2e9}}, 0, 0, 31, 47);
    EXPECT_EQ(up, stepwise::ink({{10, 40, 10 + 1e3, 40 - 2e3}}, 0, 0, 31, 47));
}

TEST(VectorCollectorFarPoints, ASegmentWhollyBeyondOneEdgeInksThatEdgeAtOnce)
{
    // Scale 1, no offsets. Out to about 2^54 and back by a few units, still beyond the right edge:
    // the jump towards the grid once made no progress there and the walk never ended; the way back
    // only runs along the edge cell of its row.
    VectorCollector vc;
    Grid row{};
    for (int x = 15; x < 32; ++x)
        row[x][20] = 1;
    {
        Watchdog bound("out to 2^54 and back by 24", std::chrono::seconds(10));
        EXPECT_EQ(inkOf(vc, {{15, 20, 18014398509482020.0, 20, 18014398509481996.0, 20.5}}, 0, 0, 31, 47), row);
    }
    // From far below the bottom edge to just below it: a jump that rounded past the end was pulled
    // back to the edge and walked up across the grid; only the bottom edge's two cells are inked.
    Grid edge{};
    edge[20][47] = 1;
    edge[19][47] = 1;
    EXPECT_EQ(inkOf(vc, {{20, 2.6e47, 19.2, 123.8}}, 0, 0, 31, 47), edge);
}

TEST(VectorCollectorFarPoints, AReadingWithAFarPointEndsAndReadsSomething)
{
    // The trainer's reading of a seven whose stroke runs out to a far point and back, and the
    // same in a box of width 0 and in a box so small that the far point scales to infinity.
    // Without the bound the walk to 1e12 took hours and past 2^53 never ended; each reading here
    // has ten seconds.
    fixtures::Area seven;
    for (const fixtures::DigitFixture& f : fixtures::handDrawnDigits())
        if (f.digit == 7)
            seven = f.area;
    ASSERT_FALSE(seven.strokes.empty());
    const fixtures::Area bar = fixtures::area({fixtures::frames({{500, 100}, {500, 240}}, 12)});
    // Scaled by 6.2, a point at 1e308 lies at infinity.
    const fixtures::Area dot = fixtures::area({{{500, 100}, {505, 104}}});
    struct Case {
        const char* what;
        fixtures::Area area;
        double x, y;
    };
    const Case cases[] = {
        {"x 1e5 away", seven, 1e5, 300},
        {"x 1e8 away", seven, 1e8, 300},
        {"x 1e12 away", seven, 1e12, 300},
        {"y 1e12 away", seven, 400, 1e12},
        {"x 1e308", seven, 1e308, 300},
        {"x -1e308", seven, -1e308, 300},
        {"both -1e308 and 1e308", seven, -1e308, 1e308},
        {"a box of width 0, x 1e12", bar, 1e12, 150},
        {"a box of width 0, x -1e308", bar, -1e308, 150},
        {"a box 5 wide, x 1e308 (at infinity)", dot, 1e308, 102},
        {"a box 5 wide, both at infinity", dot, 1e308, -1e308},
    };
    VectorCollector vc;
    for (const Case& c : cases) {
        fixtures::Area a = c.area;
        Stroke& s = a.strokes.front();
        // Out to the far point and back to where the stroke was.
        const double x = s[s.size() - 2];
        const double y = s.back();
        s.insert(s.end(), {c.x, c.y, x, y});
        Watchdog bound(c.what, std::chrono::seconds(10));
        const int read = fixtures::read(vc, &a)[0];
        EXPECT_GE(read, 0) << c.what;
        EXPECT_LE(read, 10) << c.what;
    }
}

TEST(VectorCollectorFarPoints, StrokesReachingOutToEveryMagnitudeAreInkedInBoundedTime)
{
    // Far out a double holds no whole steps (past 2^53 adding 1 changes nothing, and past 1e16 a
    // step rounds to several): every magnitude up to the largest double, either sign, in boxes of
    // every size from a hair to a board, from a point inside the box.
    std::mt19937_64 random(77);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto far = [&] { return (uniform(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, uniform(0, 308.25)); };
    VectorCollector vc;
    Watchdog bound("20000 strokes out to every magnitude", std::chrono::seconds(20));
    for (int i = 0; i < 20000; ++i) {
        const double w = std::pow(10.0, uniform(-6, 3));
        const double h = std::pow(10.0, uniform(-6, 3));
        const double x = uniform(0, w);
        const double y = uniform(0, h);
        const Stroke stroke{x, y, far(), uniform(0, 1) < 0.5 ? y : far(), x, y, far(), far()};
        const Grid start = inkOf(vc, {{x, y}}, 0, 0, w, h);
        const Grid g = inkOf(vc, {stroke}, 0, 0, w, h);
        for (int cx = 0; cx < 32; ++cx)
            for (int cy = 0; cy < 48; ++cy)
                ASSERT_TRUE(start[cx][cy] == 0 || g[cx][cy] == 1) << "the stroke's first point is inked";
    }
}
