#include "VectorCollectorCoreDraw.h"

#include <gtest/gtest.h>

using namespace coretest;

namespace {

using ScanFn = void (*)(VectorCollector&, int, List&, bool);

struct Scan {
    const char* name;
    ScanFn run;
};

const Scan SCANS[] = {
    {"L", &Probe::gravityMethodL},   {"R", &Probe::gravityMethodR},   {"T", &Probe::gravityMethodT},
    {"B", &Probe::gravityMethodB},   {"LT", &Probe::gravityMethodLT}, {"RB", &Probe::gravityMethodRB},
    {"RT", &Probe::gravityMethodRT}, {"LB", &Probe::gravityMethodLB},
};

// Walls at x = 5 and x = 25 from y = 10 to 40 and a floor at y = 40: a cup open at the top.
void cup(Grid& g)
{
    vline(g, 5, 10, 40);
    vline(g, 25, 10, 40);
    hline(g, 5, 25, 40);
}

List scan(VectorCollector& v, ScanFn fn, bool cleanUp = true, int area = 1)
{
    List out;
    fn(v, area, out, cleanUp);
    return out;
}

Grid mirrored(const Grid& g)
{
    Grid m{};
    for (int x = 0; x < 32; ++x)
        m[31 - x] = g[x];
    return m;
}

} // namespace

TEST(VectorCollectorCoreTraps, EmptyGridTrapsNothing)
{
    VectorCollector v;
    for (const Scan& s : SCANS) {
        EXPECT_TRUE(scan(v, s.run).empty()) << s.name;
        EXPECT_EQ(countCells(Probe::grid(v, 1), 0), 32 * 48) << s.name;
    }
}

TEST(VectorCollectorCoreTraps, CupOpenAtTheTopCatchesNineteenBallsFromAbove)
{
    VectorCollector v;
    cup(Probe::grid(v, 1));
    const List t = scan(v, &Probe::gravityMethodT);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (TrapRecord{19, 285, 741, 6, 24, 39, 39}));
    EXPECT_TRUE(scan(v, &Probe::gravityMethodL).empty());
    EXPECT_TRUE(scan(v, &Probe::gravityMethodR).empty());
    EXPECT_TRUE(scan(v, &Probe::gravityMethodB).empty());

    // An entry cell holding ink drops no ball: one ball fewer.
    ink(Probe::grid(v, 1), 10, 0);
    const List fewer = scan(v, &Probe::gravityMethodT);
    ASSERT_EQ(fewer.size(), 1u);
    EXPECT_EQ(fewer[0][0], 18);
}

TEST(VectorCollectorCoreTraps, FiveBallsMakeATrapFourDoNot)
{
    for (int width : {4, 5}) {
        VectorCollector v;
        Grid& g = Probe::grid(v, 1);
        vline(g, 5, 38, 40);
        vline(g, 6 + width, 38, 40);
        hline(g, 5, 6 + width, 40);
        const List t = scan(v, &Probe::gravityMethodT);
        if (width == 4) {
            EXPECT_TRUE(t.empty());
        } else {
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0][0], 5);
        }
    }
}

TEST(VectorCollectorCoreTraps, TiesOfDepthGoToTheFirstExploration)
{
    // A single ball is let in (every other entry cell holds ink); without cleanUp its cell
    // stays marked, so we see where it settled.
    {
        // From the top onto a flat floor between two walls: the right end.
        VectorCollector v;
        Grid& g = Probe::grid(v, 1);
        hline(g, 1, 30, 0);
        g[6][0] = 0;
        vline(g, 5, 30, 40);
        vline(g, 25, 30, 40);
        hline(g, 5, 25, 40);
        EXPECT_TRUE(scan(v, &Probe::gravityMethodT, false).empty());
        EXPECT_EQ(g[24][39], 2);
        EXPECT_EQ(countCells(g, 2), 1);
    }
    {
        // From the bottom under a flat ceiling between two walls: also the right end.
        VectorCollector v;
        Grid& g = Probe::grid(v, 1);
        hline(g, 1, 30, 47);
        g[6][47] = 0;
        vline(g, 5, 10, 20);
        vline(g, 25, 10, 20);
        hline(g, 5, 25, 10);
        EXPECT_TRUE(scan(v, &Probe::gravityMethodB, false).empty());
        EXPECT_EQ(g[24][11], 3);
        EXPECT_EQ(countCells(g, 3), 1);
    }
    // A diagonal trough (cells with x + y = 50) capped at both ends, entered from the right
    // border at row 30. RB slides (-1, +1) first and (+1, -1) second, so it settles at the
    // upper right end; LB on the mirrored grid slides (-1, -1) first, so it settles at the
    // lower right end, not at the mirror image of RB's cell.
    VectorCollector rb;
    Grid& g = Probe::grid(rb, 1);
    hline(g, 1, 30, 47);
    vline(g, 31, 1, 46);
    g[31][30] = 0;
    for (int x = 20; x <= 30; ++x)
        ink(g, x, 50 - x);
    ink(g, 20, 31);
    ink(g, 31, 20);
    const Grid trough = g;
    EXPECT_TRUE(scan(rb, &Probe::gravityMethodRB, false).empty());
    EXPECT_EQ(g[30][21], 3);
    EXPECT_EQ(countCells(g, 3), 1);

    VectorCollector lb;
    Probe::grid(lb, 1) = mirrored(trough);
    EXPECT_TRUE(scan(lb, &Probe::gravityMethodLB, false).empty());
    EXPECT_EQ(Probe::grid(lb, 1)[31 - 21][30], 3);
    EXPECT_EQ(countCells(Probe::grid(lb, 1), 3), 1);
}

TEST(VectorCollectorCoreTraps, StraightBallsStillOnTheirEntryBorderExploreOn)
{
    // A cup under the top row between walls at x = 10 and 16; ink at (9, 0) and (17, 0).
    // The balls dropped onto the walls' tops stay on the top border after their first slide
    // phase, go on to the second and reach the cup: 5 balls from above it and those 2.
    VectorCollector v;
    Grid& g = Probe::grid(v, 1);
    vline(g, 10, 1, 6);
    vline(g, 16, 1, 6);
    hline(g, 10, 16, 6);
    ink(g, 9, 0);
    ink(g, 17, 0);
    const List t = scan(v, &Probe::gravityMethodT);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][0], 7);
}

TEST(VectorCollectorCoreTraps, DiagonalBallsDoNotSlipBetweenCornerTouchingWalls)
{
    // A pocket open to the upper left, below a one-cell line from bottom left to top right
    // (cells x + y = 46, touching only at corners). Without the line the LT balls fill the
    // pocket; with it they slide along the line and leave.
    for (bool withLine : {false, true}) {
        VectorCollector v;
        Grid& g = Probe::grid(v, 1);
        vline(g, 30, 25, 45);
        hline(g, 20, 30, 45);
        if (withLine)
            for (int x = 0; x <= 31; ++x)
                ink(g, x, 46 - x);
        const List lt = scan(v, &Probe::gravityMethodLT);
        EXPECT_EQ(lt.empty(), withLine) << (withLine ? "with line" : "without line");
    }
}

TEST(VectorCollectorCoreTraps, RegionsAreEightConnectedAndListedColumnByColumn)
{
    // Settled cells placed by hand on an empty grid (every ball leaves it): 3 + 2 cells
    // touching only at a corner form one region of 5; a later region further left in the
    // walk's order comes first; a region of 4 is dropped.
    VectorCollector v;
    Grid& g = Probe::grid(v, 1);
    for (int x = 10; x <= 12; ++x)
        g[x][30] = 4;
    g[13][31] = 4;
    g[14][31] = 4;
    for (int y = 5; y <= 9; ++y)
        g[10][y] = 4; // same leftmost column, higher: listed first
    for (int x = 2; x <= 5; ++x)
        g[x][40] = 4; // 4 cells: dropped
    const List t = scan(v, &Probe::gravityMethodT);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (TrapRecord{5, 50, 35, 10, 10, 5, 9}));
    EXPECT_EQ(t[1], (TrapRecord{5, 10 + 11 + 12 + 13 + 14, 30 * 3 + 31 * 2, 10, 14, 30, 31}));
    EXPECT_EQ(countCells(g, 4), 0);
    EXPECT_EQ(countCells(g, 0), 32 * 48);
}

TEST(VectorCollectorCoreTraps, EveryScanGivesTheGridBackAsItWas)
{
    auto cupGrid = [] { Grid g{}; cup(g); return g; };
    auto openRings = [] {
        Grid g{};
        ring(g, 3, 3, 28, 20);
        for (int x = 10; x <= 14; ++x)
            g[x][3] = 0; // a gap in the top side
        hline(g, 8, 22, 24);
        hline(g, 8, 22, 44);
        vline(g, 22, 24, 44); // open to the left
        return g;
    };
    auto zigzag = [] {
        // A connected W over the whole width, with a post in the middle.
        Grid g{};
        int previous = 10;
        for (int x = 1; x <= 30; ++x) {
            const int phase = (x - 1) % 12;
            const int y = 10 + (phase < 6 ? phase : 12 - phase) * 5;
            vline(g, x, std::min(previous, y), std::max(previous, y));
            previous = y;
        }
        vline(g, 16, 5, 46);
        return g;
    };
    const Grid fixtures[] = {cupGrid(), openRings(), zigzag()};
    for (const Grid& fixture : fixtures) {
        VectorCollector v;
        Probe::grid(v, 1) = fixture;
        std::size_t found = 0;
        for (const Scan& s : SCANS) {
            found += scan(v, s.run).size();
            EXPECT_EQ(Probe::grid(v, 1), fixture) << s.name;
        }
        EXPECT_GT(found, 0u);
    }
}

TEST(VectorCollectorCoreTraps, ScansWorkOnTheGridTheirAreaNames)
{
    // The cup in area 3 and on the 3-cell raster is found there and nowhere else.
    for (int area : {3, 5}) {
        VectorCollector v;
        cup(Probe::grid(v, area));
        EXPECT_TRUE(scan(v, &Probe::gravityMethodT, true, 1).empty());
        const List t = scan(v, &Probe::gravityMethodT, true, area);
        ASSERT_EQ(t.size(), 1u) << area;
        EXPECT_EQ(t[0][0], 19);
    }
    // A scan appends behind what the list already holds.
    VectorCollector v;
    cup(Probe::grid(v, 1));
    List t;
    Probe::gravityMethodT(v, 1, t);
    Probe::gravityMethodT(v, 1, t);
    EXPECT_EQ(t.size(), 2u);
}
