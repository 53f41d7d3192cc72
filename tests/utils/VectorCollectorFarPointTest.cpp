// Points outside their area's box: the line walk of the rasterization takes what lies beyond the
// grid in one go, so a far point costs no more than a near one. The walk is held against a copy of
// the step-by-step walk it replaced, cell for cell: for every hand-drawn digit, for random segments
// within their boxes and for random segments that leave them. A segment with an end beyond the
// walk's bound (2^20 cells) is cut to its box on its true line first: it inks the cells of its line
// within one cell at any distance and slant, and every segment within the bound inks as the bounded
// walk did before the cut existed.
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

// The references of the line walk, compiled like the recognizer (no fused multiply-add), their
// arithmetic as written: the step-by-step walk, one unit along the major axis at a time however far
// the segment reached, which the bounded walk replaced; and the bounded walk as it was before
// segments reaching beyond 2^20 cells were cut to their box, the reference for every segment within
// that bound.
namespace reference {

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

// The ink of one area by the step-by-step walk, or by the bounded one.
Grid ink(const std::vector<Stroke>& vectors, double topLeftX, double topLeftY, double bottomRightX, double bottomRightY,
         bool bounded)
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
        auto boundedWalk = [&](double& major, double& minor, double majorEnd, double dMajor, double dMinor, bool majorIsU) {
            const double step = dMinor / std::fabs(dMajor);
            const double dir = dMajor > 0 ? 1 : -1;
            const int majorLast = majorIsU ? 31 : 47;
            auto unitStep = [&] {
                major += dir;
                minor += step;
                setCell(u, v);
            };
            if (major >= 0 && major <= majorLast && majorEnd >= 0 && majorEnd <= majorLast) {
                while (std::fabs(majorEnd - major) > 1)
                    unitStep();
                return;
            }
            if (!std::isfinite(major) || !std::isfinite(majorEnd))
                return;
            const int majorOffset = majorIsU ? xoff : yoff;
            const int minorLast = majorIsU ? 47 : 31;
            const int minorOffset = majorIsU ? yoff : xoff;
            auto edgeRun = [&](double steps) {
                const int edge = cellOf(major, majorOffset, majorLast);
                const int first = cellOf(minor + step, minorOffset, minorLast);
                minor += step == 0 ? 0 : steps * step;
                major += dir * steps;
                const int last = cellOf(minor, minorOffset, minorLast);
                for (int c = std::min(first, last); c <= std::max(first, last); ++c) {
                    if (majorIsU)
                        grid[edge][c] = 1;
                    else
                        grid[c][edge] = 1;
                }
            };
            while (std::fabs(majorEnd - major) > 1) {
                const double remaining = std::fabs(majorEnd - major);
                const bool below = major < 0;
                if (below || major >= majorLast) {
                    if (below ? majorEnd < 0 : majorEnd >= majorLast) {
                        edgeRun(std::ceil(remaining) - 1);
                        return;
                    }
                    const double toGrid = below ? -major : major - majorLast;
                    const double steps = std::min(std::floor(toGrid), std::floor(remaining) - 2);
                    if (steps >= 1) {
                        edgeRun(steps);
                        major = below ? std::min(major, 0.0) : std::max(major, static_cast<double>(majorLast));
                        continue;
                    }
                }
                unitStep();
            }
        };
        if (std::fabs(du) > std::fabs(dv) && std::fabs(du) > 1)
            bounded ? boundedWalk(u, v, uE, du, dv, true) : walk(u, v, uE, du, dv);
        else if (std::fabs(dv) > 1)
            bounded ? boundedWalk(v, u, vE, dv, du, false) : walk(v, u, vE, dv, du);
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

} // namespace reference

namespace stepwise {
Grid ink(const std::vector<Stroke>& vectors, double topLeftX, double topLeftY, double bottomRightX, double bottomRightY)
{
    return reference::ink(vectors, topLeftX, topLeftY, bottomRightX, bottomRightY, false);
}
} // namespace stepwise

namespace bounded {
Grid ink(const std::vector<Stroke>& vectors, double topLeftX, double topLeftY, double bottomRightX, double bottomRightY)
{
    return reference::ink(vectors, topLeftX, topLeftY, bottomRightX, bottomRightY, true);
}
} // namespace bounded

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

// The cells of one grid that have no inked cell of the other within one cell (a 3 x 3 block), both
// ways, as text; empty when each grid lies within one cell of the other.
std::string cellsApart(const Grid& a, const Grid& b)
{
    std::string apart;
    auto missing = [&](const Grid& g, const Grid& other, const char* which) {
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 48; ++y) {
                if (!g[x][y])
                    continue;
                bool near = false;
                for (int nx = std::max(0, x - 1); nx <= std::min(31, x + 1) && !near; ++nx)
                    for (int ny = std::max(0, y - 1); ny <= std::min(47, y + 1) && !near; ++ny)
                        near = other[nx][ny] != 0;
                if (!near)
                    apart += std::string(which) + " (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
            }
        }
    };
    missing(a, b, "inked");
    missing(b, a, "expected");
    return apart;
}

// Where the segment from a point in the box towards a point outside it leaves the box: its true
// line's crossing of the first edge it reaches, the one coordinate on that edge and the other from
// the near point by the slope.
fixtures::Point leavingPoint(fixtures::Point in, fixtures::Point out, double left, double top, double right,
                             double bottom)
{
    const double dx = out.x - in.x;
    const double dy = out.y - in.y;
    const double edgeX = dx > 0 ? right : left;
    const double edgeY = dy > 0 ? bottom : top;
    const double tx = dx != 0 ? (edgeX - in.x) / dx : 2;
    const double ty = dy != 0 ? (edgeY - in.y) / dy : 2;
    if (tx <= ty)
        return {edgeX, in.y + (edgeX - in.x) * (dy / dx)};
    return {in.x + (edgeY - in.y) * (dx / dy), edgeY};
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
    // Leaving upwards by a slant to a point 1e9 away, beyond the walk's bound: the ink follows the
    // slant to where it crosses the top edge, (30, 0), and no further. The same slant to a point
    // 1e3 away, within the bound, is walked as it always was: beyond the edge its steps land in the
    // top row, out to the corner.
    const Grid up = inkOf(vc, {{10, 40, 10 + 1e9, 40 - 2e9}}, 0, 0, 31, 47);
    EXPECT_EQ(cellsApart(up, stepwise::ink({{10, 40, 30, 0}}, 0, 0, 31, 47)), "");
    EXPECT_EQ(up[31][0], 0);
    const Grid near = inkOf(vc, {{10, 40, 10 + 1e3, 40 - 2e3}}, 0, 0, 31, 47);
    EXPECT_EQ(near, stepwise::ink({{10, 40, 10 + 1e3, 40 - 2e3}}, 0, 0, 31, 47));
    EXPECT_EQ(near[31][0], 1);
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

TEST(VectorCollectorFarPoints, SlantedFarPointsInkTheirLineToTheBoxEdgeInEveryQuadrant)
{
    // A hand-drawn seven with one point far out by a slant, in each quadrant around the box, at
    // every magnitude up to the largest double: as the stroke's last point, as its first, and as a
    // point the stroke runs out to and back from. The ink lies within one cell of the same stroke
    // with that point moved onto its line at the box's edge. Once such a point 1e17 or more away
    // inked cells across the grid that its line never passes, and the seven read as a nine.
    fixtures::Area seven;
    for (const fixtures::DigitFixture& f : fixtures::handDrawnDigits())
        if (f.digit == 7)
            seven = f.area;
    ASSERT_FALSE(seven.strokes.empty());
    const double left = seven.left, top = seven.top, right = seven.right, bottom = seven.bottom;
    VectorCollector vc;
    int cases = 0;
    for (const double far : {1e10, 1e17, 1e20, 1e300, 1e308}) {
        for (const int sx : {-1, 1}) {
            for (const int sy : {-1, 1}) {
                for (const double slant : {1.0, 0.3}) {
                    // Beyond the corner of the quadrant, steeper or flatter than a diagonal.
                    const double x = sx < 0 ? left - far : right + far;
                    const double y = sy < 0 ? top - far * slant : bottom + far * slant;
                    for (const char* shape : {"last", "first", "out and back"}) {
                        std::vector<Stroke> strokes = seven.strokes;
                        std::vector<Stroke> moved = seven.strokes;
                        Stroke& s = strokes.front();
                        Stroke& m = moved.front();
                        char what[96];
                        std::snprintf(what, sizeof what, "%s point at (%.17g, %.17g)", shape, x, y);
                        const bool first = std::string(shape) == "first";
                        const fixtures::Point near = first ? fixtures::Point{s[0], s[1]}
                                                           : fixtures::Point{s[s.size() - 2], s.back()};
                        const fixtures::Point edge = leavingPoint(near, {x, y}, left, top, right, bottom);
                        if (first) {
                            s.insert(s.begin(), {x, y});
                            m.insert(m.begin(), {edge.x, edge.y});
                        } else if (std::string(shape) == "last") {
                            s.insert(s.end(), {x, y});
                            m.insert(m.end(), {edge.x, edge.y});
                        } else {
                            s.insert(s.end(), {x, y, near.x, near.y});
                            m.insert(m.end(), {edge.x, edge.y, near.x, near.y});
                        }
                        EXPECT_EQ(cellsApart(inkOf(vc, strokes, left, top, right, bottom),
                                             inkOf(vc, moved, left, top, right, bottom)),
                                  "")
                            << what;
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_EQ(cases, 120);
}

TEST(VectorCollectorFarPoints, RandomFarPointsInkTheirLineWithinOneCell)
{
    // From a point in a box of any shape and size out to a point beyond the bound in any direction
    // at any magnitude: the ink lies within one cell of the segment cut at the box's edge.
    std::mt19937_64 random(3131);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    VectorCollector vc;
    for (int i = 0; i < 20000; ++i) {
        const double left = uniform(-500, 500);
        const double top = uniform(-500, 500);
        const double w = uniform(0, 1) < 0.1 ? 0 : std::pow(10.0, uniform(-2, 3));
        const double h = std::pow(10.0, uniform(-2, 3));
        const double right = left + w;
        const double bottom = top + h;
        const fixtures::Point near{uniform(left, right), uniform(top, bottom)};
        const double angle = uniform(0, 2 * M_PI);
        const double far = std::pow(10.0, uniform(9, 307.5));
        const fixtures::Point out{near.x + far * std::cos(angle), near.y + far * std::sin(angle)};
        const fixtures::Point edge = leavingPoint(near, out, left, top, right, bottom);
        const Grid got = inkOf(vc, {{near.x, near.y, out.x, out.y}}, left, top, right, bottom);
        const Grid moved = inkOf(vc, {{near.x, near.y, edge.x, edge.y}}, left, top, right, bottom);
        ASSERT_EQ(cellsApart(got, moved), "") << describe({near.x, near.y, out.x, out.y}, left, top, right, bottom);
    }
}

TEST(VectorCollectorFarPoints, TwoFarPointsInkTheLineBetweenThemWhereItCrossesTheBox)
{
    // Scale 1, no offsets: a segment between two points 1e17 and more away on opposite sides
    // crosses the box on its true line, the line through the two doubles as they stand (the
    // diagonal u = v, and v = 0.7 u + 24, which the ends give exactly); one whose line passes beside
    // the box inks nothing but its ends' edge cells.
    VectorCollector vc;
    struct Case {
        const char* what;
        Stroke stroke;
        Stroke moved;  // the same line's part within the box
    };
    const Case cases[] = {
        {"the diagonal, 1e18 each way", {-1e18, -1e18, 3e18, 3e18}, {0, 0, 31, 31}},
        {"the diagonal, -1e308 to 1e300", {-1e308, -1e308, 1e300, 1e300}, {0, 0, 31, 31}},
        {"a slope of 0.7 through (0, 24)", {-1e17, -7e16, 3e17, 2.1e17 + 96}, {0, 24, 31, 45.7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsApart(inkOf(vc, {c.stroke}, 0, 0, 31, 47), inkOf(vc, {c.moved}, 0, 0, 31, 47)), "") << c.what;
    // Beside the box: from far above its right half to far right of it.
    const Grid beside = inkOf(vc, {{20, -1e18, 1e18, 10}}, 0, 0, 31, 47);
    Grid ends{};
    ends[20][0] = 1;
    ends[31][10] = 1;
    EXPECT_EQ(beside, ends);
}

TEST(VectorCollectorFarPoints, EverySegmentWithinTheBoundIsInkedCellForCellAsBefore)
{
    // Strokes of a few segments in boxes of every shape, their points within the box or up to the
    // bound (2^20 cells) beyond it on any side, at every scale of distance: the ink is the bounded
    // walk's, cell for cell. One in three points lies beyond the box; a million segments in all.
    std::mt19937_64 random(31);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    VectorCollector vc;
    long segments = 0;
    long beyond = 0;
    while (segments < 1000000) {
        const double left = std::round(uniform(-300, 300));
        const double top = std::round(uniform(-300, 300));
        double w = chance(0.1) ? 0 : std::pow(10.0, uniform(-1, 2.7));
        double h = chance(0.1) ? 0 : std::pow(10.0, uniform(-1, 2.7));
        if (w == 0 && h == 0)
            w = 30;
        const double s = w == 0 ? 47 / h : h == 0 ? 31 / w : std::min(31 / w, 47 / h);
        Stroke stroke;
        const int points = 2 + static_cast<int>(uniform(0, 4));
        for (int p = 0; p < points; ++p) {
            double x = uniform(left, left + w);
            double y = uniform(top, top + h);
            if (chance(1.0 / 3)) {
                // Up to the bound in cells, short of it by a hair of rounding.
                const double cells = std::pow(2.0, uniform(0, 19.99));
                x = left + uniform(-1, 1) * cells / s;
                y = top + uniform(-1, 1) * cells / s;
                ++beyond;
            }
            stroke.push_back(x);
            stroke.push_back(y);
        }
        segments += points - 1;
        const std::vector<Stroke> strokes{stroke};
        ASSERT_EQ(inkOf(vc, strokes, left, top, left + w, top + h), bounded::ink(strokes, left, top, left + w, top + h))
            << describe(stroke, left, top, left + w, top + h);
    }
    EXPECT_GT(beyond, 200000);
}
