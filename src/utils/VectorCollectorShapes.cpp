// Window and shape tests: how the classifiers look at an analysed area. They read the area's
// grid, its plotted box and the feature lists, and change nothing.
#include "utils/VectorCollector.h"

namespace {

constexpr int GRID_WIDTH = 32;
constexpr int GRID_HEIGHT = 48;

// Band rows and columns outside the grid hold no ink (only a tap's one-cell box reaches there).
bool inkAt(const VectorCollector::Grid& grid, int x, int y)
{
    return x >= 0 && x < GRID_WIDTH && y >= 0 && y < GRID_HEIGHT && grid[x][y] == 1;
}

// Number of box columns with ink in at least one of the rows firstRow to lastRow.
int columnsWithInk(const VectorCollector::Grid& grid, int minX, int maxX, int firstRow, int lastRow)
{
    int count = 0;
    for (int x = minX; x <= maxX; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (inkAt(grid, x, y)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Rises and descents of the top outline; a column's top is its first ink row among the 12 rows
// from the box's top, and a column without one breaks the run.
struct TopWalk {
    int rises = 0;
    int descents = 0;
    bool descentAfterRise = false;
    int columnsWithoutTop = 0;
};

TopWalk walkTops(const VectorCollector::Grid& grid, int minX, int maxX, int minY)
{
    TopWalk walk;
    bool havePrevious = false;
    int previous = 0;
    for (int x = minX; x <= maxX; ++x) {
        int top = -1;
        for (int y = minY; y <= minY + 11; ++y) {
            if (inkAt(grid, x, y)) {
                top = y;
                break;
            }
        }
        if (top < 0) {
            ++walk.columnsWithoutTop;
            havePrevious = false;
            continue;
        }
        if (havePrevious) {
            if (top < previous) {
                ++walk.rises;
            } else if (top == previous + 1) {
                ++walk.descents;
                if (walk.rises > 0) walk.descentAfterRise = true;
            }
        }
        previous = top;
        havePrevious = true;
    }
    return walk;
}

} // namespace

bool VectorCollector::isTrapInArea(int area, const TrapRecord& trap, bool useOnlyAverage, bool absolutePosition,
                                   double minX, double maxX, double minY, double maxY)
{
    const AreaMeasures m = measuresOf(area);
    double xFrom, xTo, yFrom, yTo;
    if (absolutePosition) {
        xFrom = (mAAWidth - 1) * minX;
        xTo = (mAAWidth - 1) * maxX;
        yFrom = (mAAHeight - 1) * minY;
        yTo = (mAAHeight - 1) * maxY;
    } else {
        const double ox = m.minX;
        const double oy = m.minY;
        const double w = static_cast<double>(m.maxX - m.minX);
        const double h = static_cast<double>(m.maxY - m.minY);
        xFrom = ox + w * minX;
        xTo = ox + w * maxX;
        yFrom = oy + h * minY;
        yTo = oy + h * maxY;
    }
    if (useOnlyAverage) {
        const double cx = static_cast<double>(trap[1]) / static_cast<double>(trap[0]);
        const double cy = static_cast<double>(trap[2]) / static_cast<double>(trap[0]);
        return xFrom <= cx && cx <= xTo && yFrom <= cy && cy <= yTo;
    }
    return trap[3] >= xFrom && trap[4] <= xTo && trap[5] >= yFrom && trap[6] <= yTo;
}

unsigned VectorCollector::numOfTrapsInArea(int area, const std::vector<TrapRecord>& traps, bool useOnlyAverage,
                                           bool absolutePosition, double minX, double maxX, double minY,
                                           double maxY)
{
    unsigned count = 0;
    for (const TrapRecord& trap : traps) {
        if (isTrapInArea(area, trap, useOnlyAverage, absolutePosition, minX, maxX, minY, maxY)) ++count;
    }
    return count;
}

bool VectorCollector::isTopFlat(int area, int depth, double maxValue, bool absolute)
{
    const AreaMeasures m = measuresOf(area);
    const int count = columnsWithInk(m.grid, m.minX, m.maxX, m.minY, m.minY + depth - 1);
    const double ratio = absolute ? count / mAAWidth : count / static_cast<double>(m.maxX - m.minX + 1);
    return ratio > maxValue;
}

bool VectorCollector::isBottomFlat(int area, int depth, double maxValue, bool absolute)
{
    // One row more than isTopFlat takes for the same depth: maxY - depth to maxY.
    const AreaMeasures m = measuresOf(area);
    const int count = columnsWithInk(m.grid, m.minX, m.maxX, m.maxY - depth, m.maxY);
    const double ratio = absolute ? count / mAAWidth : count / static_cast<double>(m.maxX - m.minX + 1);
    return ratio > maxValue;
}

bool VectorCollector::isTopLTtoRB(int area)
{
    const AreaMeasures m = measuresOf(area);
    if (m.maxX - m.minX < 16) return false;
    const TopWalk walk = walkTops(m.grid, m.minX, m.maxX, m.minY);
    if (walk.rises > 0 && (walk.rises > 1 || walk.descentAfterRise)) return false;
    return walk.descents > 5;
}

bool VectorCollector::isTopLTtoRB_For4(int area)
{
    // The same width floor as isTopLTtoRB: a narrow mark has no top to fall along.
    const AreaMeasures m = measuresOf(area);
    if (m.maxX - m.minX < 16) return false;
    const TopWalk walk = walkTops(m.grid, m.minX, m.maxX, m.minY);
    if (walk.columnsWithoutTop > 12) return false;
    if (walk.rises > 0) return false;
    return walk.descents > 5;
}

bool VectorCollector::isRightFlat(int area, int depth, double maxValue, bool absolute)
{
    const AreaMeasures m = measuresOf(area);
    int count = 0;
    for (int y = m.minY; y <= m.maxY; ++y) {
        for (int x = m.maxX - depth; x <= m.maxX; ++x) {
            if (inkAt(m.grid, x, y)) {
                ++count;
                break;
            }
        }
    }
    const double ratio = absolute ? count / mAAHeight : count / static_cast<double>(m.maxY - m.minY + 1);
    return ratio > maxValue;
}

bool VectorCollector::isTopLeftRightHigh(int area)
{
    const AreaMeasures m = measuresOf(area);
    if (m.maxX - m.minX < 27) return false;
    auto firstInkRow = [&](int x) {
        for (int y = m.minY; y <= m.minY + 7; ++y) {
            if (inkAt(m.grid, x, y)) return y;
        }
        return -1;
    };
    const int left = firstInkRow(m.minX);
    const int right = firstInkRow(m.maxX);
    if (left < 0 || right < 0) return false;
    const int difference = left > right ? left - right : right - left;
    return difference < 3;
}

bool VectorCollector::hasRTrapDirectAccessFromRight(int area)
{
    for (const TrapRecord& trap : mGrR) {
        if (isTrapInArea(area, trap, true, false, 0, 0.5, 0, 0.5)) return true;
    }
    return false;
}
