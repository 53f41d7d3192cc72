#include "utils/VectorCollector.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// The eight trap scans. A ball dropped at an entry cell falls in the scan's direction,
// explores sideways both ways and either leaves the grid or settles in a free cell, where
// it blocks the balls that follow. The settled cells are then grouped into 8-connected
// regions, and the grid is given back as it was.

namespace {

using Grid = VectorCollector::Grid;

// One run of entry cells along a border.
struct EntryRun {
    int x, y;   // first cell
    int dx, dy; // step to the next cell
    int count;  // number of cells
};

// One row of the scan table.
struct ScanTable {
    EntryRun runs[2];
    int runCount;
    int fx, fy;                    // fall direction
    int s1x, s1y;                  // first slide direction
    int s2x, s2y;                  // second slide direction
    int depthX, depthY, depthBase; // depth = depthX * x + depthY * y + depthBase, larger is deeper
    bool diagonal;
    int markColor;                 // left in a region's cells when cleanUp is false
};

// Entry runs: the top and bottom rows without corners, the left and right columns likewise.
constexpr EntryRun TOP_ROW{1, 0, 1, 0, 30};
constexpr EntryRun BOTTOM_ROW{1, 47, 1, 0, 30};
constexpr EntryRun LEFT_COLUMN{0, 1, 0, 1, 46};
constexpr EntryRun RIGHT_COLUMN{31, 1, 0, 1, 46};

// At most one ball settles per entry cell.
constexpr int MAX_SETTLED = 76;

// On the border that a step in direction (dx, dy) runs into (either one for a diagonal).
inline bool onBorderTowards(int x, int y, int dx, int dy)
{
    return (dx > 0 && x == 31) || (dx < 0 && x == 0) || (dy > 0 && y == 47) || (dy < 0 && y == 0);
}

inline bool strictlyInside(int x, int y) { return x >= 1 && x <= 30 && y >= 1 && y <= 46; }

inline int depthOf(const ScanTable& scan, int x, int y) { return scan.depthX * x + scan.depthY * y + scan.depthBase; }

// Where a slide phase ends depends only on the cell it starts from and on the walls, and
// the walls change only when a ball settles. Many balls of one scan slide along the same
// stretch of ink, so the ends are remembered for every cell a phase passes, per slide
// direction, until the next ball settles.
template <int Cells>
struct SlideMemo {
    int end[2][Cells];
    unsigned stamp[2][Cells] = {};
    unsigned generation = 1;

    void wallsChanged() { ++generation; }

    // Runs a slide phase from cell with step(cell) -> next cell or -1 when the move is not
    // allowed (the next cell is where the ball comes to rest after its fall).
    template <typename StepFn>
    int phase(int side, int cell, StepFn step)
    {
        int path[64];
        int length = 0;
        int at = cell;
        int result = -1;
        while (true) {
            if (stamp[side][at] == generation) {
                result = end[side][at];
                break;
            }
            path[length++] = at;
            const int next = step(at);
            if (next < 0) {
                result = at;
                break;
            }
            at = next;
        }
        for (int i = 0; i < length; ++i) {
            end[side][path[i]] = result;
            stamp[side][path[i]] = generation;
        }
        return result;
    }
};

// Drops the balls of a straight scan. The balls walk on bit masks, one per line along the
// fall (a column for a vertical fall, a row for a horizontal one), bit i for the i-th cell
// of the line, so that a fall is one bit search; the slides step across the lines, and in
// every straight scan the first slide goes to line - 1. Returns the number of settled balls,
// whose cells go to settled as x * 48 + y; heldBalls tells whether the grid held 4s of its own
// (read in the same pass as the walls, so that the grid is read once per scan).
template <bool Vertical, int Fall>
int dropStraightIn(const Grid& grid, const ScanTable& scan, int* settled, bool& heldBalls)
{
    constexpr int lineCount = Vertical ? 32 : 48;
    constexpr int lineLength = Vertical ? 48 : 32;
    constexpr int fallBorder = Fall > 0 ? lineLength - 1 : 0;
    // Lines 1 to lineCount hold the grid; lines 0 and lineCount + 1 are walls, so that a
    // slide off the grid is a move into a wall.
    std::uint64_t lines[lineCount + 2] = {};
    lines[0] = ~std::uint64_t{0};
    lines[lineCount + 1] = ~std::uint64_t{0};
    int held = 0;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 48; ++y) {
            const int cell = grid[x][y];
            held |= cell == 4;
            const std::uint64_t wall = cell != 0;
            if constexpr (Vertical)
                lines[x + 1] |= wall << y;
            else
                lines[y + 1] |= wall << x;
        }
    heldBalls = held != 0;

    auto blocked = [&](int line, int pos) { return ((lines[line] >> pos) & 1) != 0; };
    auto fallFrom = [&](int line, int pos) -> int {
        if constexpr (Fall > 0) {
            const std::uint64_t ahead = lines[line] >> (pos + 1);
            return ahead == 0 ? lineLength - 1 : pos + std::countr_zero(ahead);
        } else {
            const std::uint64_t behind = lines[line] & ((std::uint64_t{1} << pos) - 1);
            return behind == 0 ? 0 : 64 - std::countl_zero(behind);
        }
    };
    auto slide = [&](int& line, int& pos, int side) {
        while (!blocked(line + side, pos)) {
            line += side;
            pos = fallFrom(line, pos);
        }
    };
    // Whether an exploration whose first phase went to side goes on to its second phase:
    // not on the border that phase moved towards, nor on the border F points to.
    auto guard = [&](int line, int pos, int side) {
        return line != (side < 0 ? 1 : lineCount) && pos != fallBorder;
    };
    // Ends an exploration as the cell (x, y), with x and y as in the grid.
    auto explore = [&](int line, int pos, int first, int& endX, int& endY) {
        slide(line, pos, first);
        if (guard(line, pos, first))
            slide(line, pos, -first);
        endX = Vertical ? line - 1 : pos;
        endY = Vertical ? pos : line - 1;
    };

    const EntryRun& run = scan.runs[0];
    int count = 0;
    for (int i = 0; i < run.count; ++i) {
        const int ex = run.x + run.dx * i;
        const int ey = run.y + run.dy * i;
        const int line = (Vertical ? ex : ey) + 1;
        int pos = Vertical ? ey : ex;
        if (blocked(line, pos))
            continue;
        pos = fallFrom(line, pos);
        if (pos == fallBorder)
            continue;
        int x1, y1, x2, y2;
        explore(line, pos, -1, x1, y1);
        explore(line, pos, +1, x2, y2);
        if (!strictlyInside(x1, y1) || !strictlyInside(x2, y2))
            continue;
        const bool second = depthOf(scan, x2, y2) > depthOf(scan, x1, y1);
        const int sx = second ? x2 : x1;
        const int sy = second ? y2 : y1;
        lines[(Vertical ? sx : sy) + 1] |= std::uint64_t{1} << (Vertical ? sy : sx);
        settled[count++] = sx * 48 + sy;
    }
    return count;
}

int dropStraight(const Grid& grid, const ScanTable& scan, int* settled, bool& heldBalls)
{
    if (scan.fx == 0)
        return scan.fy > 0 ? dropStraightIn<true, 1>(grid, scan, settled, heldBalls)
                           : dropStraightIn<true, -1>(grid, scan, settled, heldBalls);
    return scan.fx > 0 ? dropStraightIn<false, 1>(grid, scan, settled, heldBalls)
                       : dropStraightIn<false, -1>(grid, scan, settled, heldBalls);
}

// Drops the balls of a diagonal scan. The balls walk on a copy of the grid framed by one
// row and column of wall on every side, one byte per cell, so that a move needs no bounds
// test: leaving the grid is a move into the frame, which is not allowed.
constexpr int STRIDE = 50; // cells per framed column
constexpr int FRAMED_CELLS = 34 * STRIDE;

inline int framedIndex(int x, int y) { return (x + 1) * STRIDE + (y + 1); }
inline int framedX(int index) { return index / STRIDE - 1; }
inline int framedY(int index) { return index % STRIDE - 1; }

// One diagonal direction: the offset of the target cell and of the two cells beside the
// path, at least one of which must be free so that the ball does not squeeze between two
// walls that touch at their corners.
struct Step {
    int offset;
    int besideX;
    int besideY;
};

inline Step stepOf(int dx, int dy) { return {dx * STRIDE + dy, dx * STRIDE, dy}; }

inline bool canMove(const signed char* cells, int p, const Step& d)
{
    return cells[p + d.offset] == 0 && (cells[p + d.besideX] == 0 || cells[p + d.besideY] == 0);
}

inline void fall(const signed char* cells, int& p, const Step& f)
{
    while (canMove(cells, p, f))
        p += f.offset;
}

// Returns and reports as dropStraightIn does.
int dropDiagonal(const Grid& grid, const ScanTable& scan, int* settled, bool& heldBalls)
{
    signed char cells[FRAMED_CELLS];
    std::fill(cells, cells + FRAMED_CELLS, static_cast<signed char>(1));
    int held = 0;
    for (int x = 0; x < 32; ++x) {
        signed char* column = cells + framedIndex(x, 0);
        const int* source = grid[x].data();
        for (int y = 0; y < 48; ++y) {
            held |= source[y] == 4;
            column[y] = static_cast<signed char>(source[y] != 0);
        }
    }
    heldBalls = held != 0;
    const Step f = stepOf(scan.fx, scan.fy);
    const Step s1 = stepOf(scan.s1x, scan.s1y);
    const Step s2 = stepOf(scan.s2x, scan.s2y);
    SlideMemo<FRAMED_CELLS> memo;
    auto slide = [&](int p, const Step& s) -> int {
        return memo.phase(&s == &s2, p, [&](int at) -> int {
            if (!canMove(cells, at, s))
                return -1;
            at += s.offset;
            fall(cells, at, f);
            return at;
        });
    };
    // In a diagonal scan an exploration goes on to its second phase only strictly inside.
    auto explore = [&](int p, const Step& first, const Step& second) -> int {
        p = slide(p, first);
        if (strictlyInside(framedX(p), framedY(p)))
            p = slide(p, second);
        return p;
    };

    int count = 0;
    for (int r = 0; r < scan.runCount; ++r) {
        const EntryRun& run = scan.runs[r];
        for (int i = 0; i < run.count; ++i) {
            int p = framedIndex(run.x + run.dx * i, run.y + run.dy * i);
            if (cells[p] != 0)
                continue;
            fall(cells, p, f);
            if (onBorderTowards(framedX(p), framedY(p), scan.fx, scan.fy))
                continue;
            const int end1 = explore(p, s1, s2);
            const int end2 = explore(p, s2, s1);
            const int x1 = framedX(end1), y1 = framedY(end1), x2 = framedX(end2), y2 = framedY(end2);
            if (!strictlyInside(x1, y1) || !strictlyInside(x2, y2))
                continue;
            const bool second = depthOf(scan, x2, y2) > depthOf(scan, x1, y1);
            cells[second ? end2 : end1] = 4;
            memo.wallsChanged();
            settled[count++] = second ? x2 * 48 + y2 : x1 * 48 + y1;
        }
    }
    return count;
}

} // namespace

struct VectorCollector::TrapScan : ScanTable {};

void VectorCollector::gravityScan(int area, const TrapScan& scan, std::vector<TrapRecord>& results, bool cleanUp)
{
    Grid& grid = gridOf(area);
    bool heldBalls = false; // the grid held 4s before the scan (no caller's does)
    int settled[MAX_SETTLED];
    const int settledCount = scan.diagonal ? dropDiagonal(grid, scan, settled, heldBalls)
                                           : dropStraight(grid, scan, settled, heldBalls);
    for (int i = 0; i < settledCount; ++i)
        grid[settled[i] / 48][settled[i] % 48] = 4;

    // Collect column by column, x then y, which fixes the order of the regions in the list.
    // The settled cells in that order meet each region first at its first cell in the walk,
    // so only they need visiting unless the grid held 4s of its own.
    const int color = cleanUp ? 0 : scan.markColor;
    auto collect = [&](int x, int y) {
        if (grid[x][y] != 4)
            return;
        TrapRecord record = newTrapRecord();
        recursiveAreaMark(grid, x, y, color, record);
        if (record[0] > mTrapPixelThreshold)
            results.push_back(record);
    };
    if (heldBalls) {
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 48; ++y)
                collect(x, y);
        return;
    }
    std::sort(settled, settled + settledCount);
    for (int i = 0; i < settledCount; ++i)
        collect(settled[i] / 48, settled[i] % 48);
}

TrapRecord& VectorCollector::recursiveAreaMark(Grid& area, int x, int y, int color, TrapRecord& pixelCounter)
{
    return markRegion(area, x, y, 4, color, pixelCounter);
}

// The scan table. The slide orders are not mirror images of each other across all eight
// scans (LB slides up-left first, RB down-left first); they decide which end wins a tie.
void VectorCollector::gravityMethodL(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{LEFT_COLUMN, {}}, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, false, 2}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodR(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{RIGHT_COLUMN, {}}, 1, -1, 0, 0, -1, 0, 1, -1, 0, 31, false, 3}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{TOP_ROW, {}}, 1, 0, 1, -1, 0, 1, 0, 0, 1, 0, false, 2}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{BOTTOM_ROW, {}}, 1, 0, -1, -1, 0, 1, 0, 0, -1, 47, false, 3}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodLT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{TOP_ROW, LEFT_COLUMN}, 2, 1, 1, 1, -1, -1, 1, 1, 1, 0, true, 2}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodLB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{BOTTOM_ROW, LEFT_COLUMN}, 2, 1, -1, -1, -1, 1, 1, 1, -1, 47, true, 3}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodRT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{TOP_ROW, RIGHT_COLUMN}, 2, -1, 1, -1, -1, 1, 1, -1, 1, 31, true, 2}};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodRB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{{BOTTOM_ROW, RIGHT_COLUMN}, 2, -1, -1, -1, 1, 1, -1, -1, -1, 78, true, 3}};
    gravityScan(area, scan, results, cleanUp);
}
