#include "utils/VectorCollector.h"

#include <algorithm>

// The eight trap scans. A ball dropped at an entry cell falls in the scan's direction,
// explores sideways both ways and either leaves the grid or settles in a free cell, where
// it blocks the balls that follow. The settled cells are then grouped into 8-connected
// regions, and the grid is given back as it was.

// One run of entry cells along a border.
struct EntryRun {
    int x, y;   // first cell
    int dx, dy; // step to the next cell
    int count;  // number of cells
};

struct VectorCollector::TrapScan {
    EntryRun runs[2];
    int runCount;
    int fx, fy;                    // fall direction
    int s1x, s1y;                  // first slide direction
    int s2x, s2y;                  // second slide direction
    int depthX, depthY, depthBase; // depth = depthX * x + depthY * y + depthBase, larger is deeper
    bool diagonal;
    int markColor;                 // left in a region's cells when cleanUp is false
};

namespace {

// Entry runs: the top and bottom rows without corners, the left and right columns likewise.
constexpr EntryRun TOP_ROW{1, 0, 1, 0, 30};
constexpr EntryRun BOTTOM_ROW{1, 47, 1, 0, 30};
constexpr EntryRun LEFT_COLUMN{0, 1, 0, 1, 46};
constexpr EntryRun RIGHT_COLUMN{31, 1, 0, 1, 46};

// The balls walk on a copy of the grid framed by one row and column of wall on every side,
// one byte per cell, so that a move needs no bounds test: leaving the grid is a move into
// the frame, which is not allowed. 0 free, 1 wall (ink, frame or any other non-zero value),
// 4 settled ball.
constexpr int STRIDE = 50; // cells per padded column
constexpr int PADDED_CELLS = 34 * STRIDE;

inline int cellIndex(int x, int y) { return (x + 1) * STRIDE + (y + 1); }
inline int xOf(int index) { return index / STRIDE - 1; }
inline int yOf(int index) { return index % STRIDE - 1; }

// One direction of movement: the offset of the target cell and, for a diagonal step, of the
// two cells beside the path, at least one of which must be free.
struct Step {
    int offset;
    int besideX;
    int besideY;
    bool diagonal;
};

inline Step stepOf(int dx, int dy) { return {dx * STRIDE + dy, dx * STRIDE, dy, dx != 0 && dy != 0}; }

inline bool canMove(const signed char* cells, int p, const Step& d)
{
    if (cells[p + d.offset] != 0)
        return false;
    return !d.diagonal || cells[p + d.besideX] == 0 || cells[p + d.besideY] == 0;
}

inline void fall(const signed char* cells, int& p, const Step& f)
{
    while (canMove(cells, p, f))
        p += f.offset;
}

inline void slidePhase(const signed char* cells, int& p, const Step& s, const Step& f)
{
    while (canMove(cells, p, s)) {
        p += s.offset;
        fall(cells, p, f);
    }
}

// On the border that a step in direction (dx, dy) runs into (either one for a diagonal).
inline bool onBorderTowards(int x, int y, int dx, int dy)
{
    return (dx > 0 && x == 31) || (dx < 0 && x == 0) || (dy > 0 && y == 47) || (dy < 0 && y == 0);
}

inline bool strictlyInside(int x, int y) { return x >= 1 && x <= 30 && y >= 1 && y <= 46; }

} // namespace

void VectorCollector::gravityScan(int area, const TrapScan& scan, std::vector<TrapRecord>& results, bool cleanUp)
{
    Grid& grid = gridOf(area);

    signed char cells[PADDED_CELLS];
    std::fill(cells, cells + PADDED_CELLS, static_cast<signed char>(1));
    int heldBalls = 0; // a grid that already holds 4s before the scan (no caller's does)
    for (int x = 0; x < 32; ++x) {
        signed char* column = cells + cellIndex(x, 0);
        const int* source = grid[x].data();
        for (int y = 0; y < 48; ++y)
            column[y] = static_cast<signed char>(source[y] != 0);
        for (int y = 0; y < 48; ++y)
            heldBalls |= source[y] == 4;
    }

    const Step f = stepOf(scan.fx, scan.fy);
    const Step s1 = stepOf(scan.s1x, scan.s1y);
    const Step s2 = stepOf(scan.s2x, scan.s2y);

    // Whether an exploration goes on to its second slide phase.
    auto guard = [&](int p, int firstX, int firstY) -> bool {
        const int x = xOf(p);
        const int y = yOf(p);
        if (scan.diagonal)
            return strictlyInside(x, y);
        return !onBorderTowards(x, y, firstX, firstY) && !onBorderTowards(x, y, scan.fx, scan.fy);
    };
    auto explore = [&](int p, const Step& first, int firstX, int firstY, const Step& second) -> int {
        slidePhase(cells, p, first, f);
        if (guard(p, firstX, firstY))
            slidePhase(cells, p, second, f);
        return p;
    };

    int settled[76];
    int settledCount = 0;
    for (int r = 0; r < scan.runCount; ++r) {
        const EntryRun& run = scan.runs[r];
        for (int i = 0; i < run.count; ++i) {
            int p = cellIndex(run.x + run.dx * i, run.y + run.dy * i);
            if (cells[p] != 0)
                continue;
            fall(cells, p, f);
            if (onBorderTowards(xOf(p), yOf(p), scan.fx, scan.fy))
                continue;
            const int end1 = explore(p, s1, scan.s1x, scan.s1y, s2);
            const int end2 = explore(p, s2, scan.s2x, scan.s2y, s1);
            const int x1 = xOf(end1), y1 = yOf(end1), x2 = xOf(end2), y2 = yOf(end2);
            if (!strictlyInside(x1, y1) || !strictlyInside(x2, y2))
                continue;
            const int depth1 = scan.depthX * x1 + scan.depthY * y1 + scan.depthBase;
            const int depth2 = scan.depthX * x2 + scan.depthY * y2 + scan.depthBase;
            const int end = depth2 > depth1 ? end2 : end1;
            cells[end] = 4;
            settled[settledCount++] = end;
        }
    }
    for (int i = 0; i < settledCount; ++i)
        grid[xOf(settled[i])][yOf(settled[i])] = 4;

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
    std::sort(settled, settled + settledCount); // padded index order is x then y
    for (int i = 0; i < settledCount; ++i)
        collect(xOf(settled[i]), yOf(settled[i]));
}

TrapRecord& VectorCollector::recursiveAreaMark(Grid& area, int x, int y, int color, TrapRecord& pixelCounter)
{
    // Iterative fill: each cell is recoloured as it is pushed, so it is pushed only once.
    auto take = [&](int cx, int cy) {
        area[cx][cy] = color;
        pixelCounter[0] += 1;
        pixelCounter[1] += cx;
        pixelCounter[2] += cy;
        if (cx < pixelCounter[3]) pixelCounter[3] = cx;
        if (cx > pixelCounter[4]) pixelCounter[4] = cx;
        if (cy < pixelCounter[5]) pixelCounter[5] = cy;
        if (cy > pixelCounter[6]) pixelCounter[6] = cy;
    };
    if (area[x][y] != 4 || color == 4)
        return pixelCounter;
    int top = 0;
    take(x, y);
    mFillStack[top++] = x * 48 + y;
    while (top > 0) {
        const int cell = mFillStack[--top];
        const int cx = cell / 48;
        const int cy = cell % 48;
        for (int nx = cx - 1; nx <= cx + 1; ++nx) {
            if (nx < 0 || nx > 31)
                continue;
            for (int ny = cy - 1; ny <= cy + 1; ++ny) {
                if (ny < 0 || ny > 47 || area[nx][ny] != 4)
                    continue;
                take(nx, ny);
                mFillStack[top++] = nx * 48 + ny;
            }
        }
    }
    return pixelCounter;
}

// The scan table. The slide orders are not mirror images of each other across all eight
// scans (LB slides up-left first, RB down-left first); they decide which end wins a tie.
void VectorCollector::gravityMethodL(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{LEFT_COLUMN, {}}, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, false, 2};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodR(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{RIGHT_COLUMN, {}}, 1, -1, 0, 0, -1, 0, 1, -1, 0, 31, false, 3};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{TOP_ROW, {}}, 1, 0, 1, -1, 0, 1, 0, 0, 1, 0, false, 2};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{BOTTOM_ROW, {}}, 1, 0, -1, -1, 0, 1, 0, 0, -1, 47, false, 3};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodLT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{TOP_ROW, LEFT_COLUMN}, 2, 1, 1, 1, -1, -1, 1, 1, 1, 0, true, 2};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodLB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{BOTTOM_ROW, LEFT_COLUMN}, 2, 1, -1, -1, -1, 1, 1, 1, -1, 47, true, 3};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodRT(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{TOP_ROW, RIGHT_COLUMN}, 2, -1, 1, -1, -1, 1, 1, -1, 1, 31, true, 2};
    gravityScan(area, scan, results, cleanUp);
}

void VectorCollector::gravityMethodRB(int area, std::vector<TrapRecord>& results, bool cleanUp)
{
    static constexpr TrapScan scan{{BOTTOM_ROW, RIGHT_COLUMN}, 2, -1, -1, -1, 1, 1, -1, -1, -1, 78, true, 3};
    gravityScan(area, scan, results, cleanUp);
}
