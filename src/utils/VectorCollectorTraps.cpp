#include "utils/VectorCollector.h"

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

using Grid = std::array<std::array<int, 48>, 32>;

// Entry runs: the top and bottom rows without corners, the left and right columns likewise.
constexpr EntryRun TOP_ROW{1, 0, 1, 0, 30};
constexpr EntryRun BOTTOM_ROW{1, 47, 1, 0, 30};
constexpr EntryRun LEFT_COLUMN{0, 1, 0, 1, 46};
constexpr EntryRun RIGHT_COLUMN{31, 1, 0, 1, 46};

// A move into a free cell of the grid; a diagonal move may not squeeze between two walls
// that touch at their corners across its path.
inline bool canMove(const Grid& g, int x, int y, int dx, int dy)
{
    const int nx = x + dx;
    const int ny = y + dy;
    if (nx < 0 || nx > 31 || ny < 0 || ny > 47 || g[nx][ny] != 0)
        return false;
    if (dx != 0 && dy != 0 && g[nx][y] != 0 && g[x][ny] != 0)
        return false;
    return true;
}

inline void fall(const Grid& g, int& x, int& y, int fx, int fy)
{
    while (canMove(g, x, y, fx, fy)) {
        x += fx;
        y += fy;
    }
}

inline void slidePhase(const Grid& g, int& x, int& y, int sx, int sy, int fx, int fy)
{
    while (canMove(g, x, y, sx, sy)) {
        x += sx;
        y += sy;
        fall(g, x, y, fx, fy);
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

    // Whether an exploration goes on to its second slide phase.
    auto guard = [&](int x, int y, int firstX, int firstY) -> bool {
        if (scan.diagonal)
            return strictlyInside(x, y);
        return !onBorderTowards(x, y, firstX, firstY) && !onBorderTowards(x, y, scan.fx, scan.fy);
    };
    auto explore = [&](int x, int y, int firstX, int firstY, int secondX, int secondY, int& endX, int& endY) {
        slidePhase(grid, x, y, firstX, firstY, scan.fx, scan.fy);
        if (guard(x, y, firstX, firstY))
            slidePhase(grid, x, y, secondX, secondY, scan.fx, scan.fy);
        endX = x;
        endY = y;
    };

    for (int r = 0; r < scan.runCount; ++r) {
        const EntryRun& run = scan.runs[r];
        for (int i = 0; i < run.count; ++i) {
            int x = run.x + run.dx * i;
            int y = run.y + run.dy * i;
            if (grid[x][y] != 0)
                continue;
            fall(grid, x, y, scan.fx, scan.fy);
            if (onBorderTowards(x, y, scan.fx, scan.fy))
                continue;
            int x1, y1, x2, y2;
            explore(x, y, scan.s1x, scan.s1y, scan.s2x, scan.s2y, x1, y1);
            explore(x, y, scan.s2x, scan.s2y, scan.s1x, scan.s1y, x2, y2);
            if (!strictlyInside(x1, y1) || !strictlyInside(x2, y2))
                continue;
            const int depth1 = scan.depthX * x1 + scan.depthY * y1 + scan.depthBase;
            const int depth2 = scan.depthX * x2 + scan.depthY * y2 + scan.depthBase;
            if (depth2 > depth1)
                grid[x2][y2] = 4;
            else
                grid[x1][y1] = 4;
        }
    }

    // Collect column by column, which fixes the order of the regions in the list.
    const int color = cleanUp ? 0 : scan.markColor;
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 48; ++y) {
            if (grid[x][y] != 4)
                continue;
            TrapRecord record = newTrapRecord();
            recursiveAreaMark(grid, x, y, color, record);
            if (record[0] > mTrapPixelThreshold)
                results.push_back(record);
        }
    }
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
