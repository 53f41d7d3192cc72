#include "utils/VectorCollector.h"

// Loop detection: the enclosed free regions of the area's ink, looked for at three stroke
// thicknesses, so that a loop whose stroke does not quite meet itself still shows on the
// thicker rasters.

void VectorCollector::loopDetection(int area)
{
    const Grid& source = gridOf(area);
    mTempArray1pix = source;
    mTempArray3pix = source;
    mTempArray4pix = source;

    // Four thickening passes, computed on the 4-cell raster. A cell that becomes ink is
    // marked 2 during its pass, so it does not spread within the same pass.
    for (int pass = 1; pass <= 4; ++pass) {
        Grid& g = mTempArray4pix;
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 48; ++y) {
                if (g[x][y] != 0)
                    continue;
                bool touchesInk = false;
                for (int nx = x - 1; nx <= x + 1 && !touchesInk; ++nx) {
                    if (nx < 0 || nx > 31)
                        continue;
                    for (int ny = y - 1; ny <= y + 1; ++ny) {
                        if (ny >= 0 && ny <= 47 && g[nx][ny] == 1) {
                            touchesInk = true;
                            break;
                        }
                    }
                }
                if (touchesInk)
                    g[x][y] = 2;
            }
        }
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 48; ++y) {
                if (g[x][y] != 2)
                    continue;
                g[x][y] = 1;
                if (pass <= 3)
                    mTempArray3pix[x][y] = 1;
                if (pass == 1)
                    mTempArray1pix[x][y] = 1;
            }
        }
    }

    connectFreeAreas(mTempArray1pix);
    connectFreeAreas(mTempArray3pix);
    connectFreeAreas(mTempArray4pix);

    // Collect column by column strictly inside the grid; this fixes the order of each list.
    for (int x = 1; x <= 30; ++x) {
        for (int y = 1; y <= 46; ++y) {
            if (mTempArray1pix[x][y] == 0) {
                TrapRecord loop = newTrapRecord();
                recursiveLoopMark(mTempArray1pix, x, y, loop);
                if (loop[0] > mLoop1pxPixelThreshold)
                    mLoops1pix.push_back(loop);
                else
                    mLoops1pixBelowThreshold.push_back(loop);
            }
            if (mTempArray3pix[x][y] == 0) {
                TrapRecord loop = newTrapRecord();
                recursiveLoopMark(mTempArray3pix, x, y, loop);
                if (loop[0] > mLoopPixelThreshold && isNewLoop(loop, 3))
                    mLoops3pix.push_back(loop);
            }
            if (mTempArray4pix[x][y] == 0) {
                TrapRecord loop = newTrapRecord();
                recursiveLoopMark(mTempArray4pix, x, y, loop);
                if (loop[0] > mLoopPixelThreshold && isNewLoop(loop, 3)) {
                    mLoops4pix.push_back(loop);
                    if (isNewLoop(loop, 4))
                        mLoops4pixFiltered.push_back(loop);
                }
            }
        }
    }
}

void VectorCollector::connectFreeAreas(Grid& area)
{
    // Breadth of the fill does not matter, only the marked cells: start from every free
    // border cell and spread through free cells in all eight directions, corners included.
    int top = 0;
    auto seed = [&](int x, int y) {
        if (area[x][y] == 0) {
            area[x][y] = 2;
            mFillStack[top++] = x * 48 + y;
        }
    };
    for (int x = 0; x < 32; ++x) {
        seed(x, 0);
        seed(x, 47);
    }
    for (int y = 1; y < 47; ++y) {
        seed(0, y);
        seed(31, y);
    }
    while (top > 0) {
        const int cell = mFillStack[--top];
        const int cx = cell / 48;
        const int cy = cell % 48;
        for (int nx = cx - 1; nx <= cx + 1; ++nx) {
            if (nx < 0 || nx > 31)
                continue;
            for (int ny = cy - 1; ny <= cy + 1; ++ny) {
                if (ny >= 0 && ny <= 47 && area[nx][ny] == 0) {
                    area[nx][ny] = 2;
                    mFillStack[top++] = nx * 48 + ny;
                }
            }
        }
    }
}

TrapRecord& VectorCollector::recursiveLoopMark(Grid& area, int x, int y, TrapRecord& pixelCounter)
{
    // Iterative fill: each cell is marked 3 as it is pushed, so it is pushed only once.
    auto take = [&](int cx, int cy) {
        area[cx][cy] = 3;
        pixelCounter[0] += 1;
        pixelCounter[1] += cx;
        pixelCounter[2] += cy;
        if (cx < pixelCounter[3]) pixelCounter[3] = cx;
        if (cx > pixelCounter[4]) pixelCounter[4] = cx;
        if (cy < pixelCounter[5]) pixelCounter[5] = cy;
        if (cy > pixelCounter[6]) pixelCounter[6] = cy;
    };
    if (area[x][y] != 0)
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
                if (ny < 0 || ny > 47 || area[nx][ny] != 0)
                    continue;
                take(nx, ny);
                mFillStack[top++] = nx * 48 + ny;
            }
        }
    }
    return pixelCounter;
}

bool VectorCollector::isNewLoop(const TrapRecord& loop, int depth) const
{
    // A loop whose box lies strictly inside the box of a kept thinner loop is that loop
    // seen again on a thicker raster.
    auto inside = [&](const TrapRecord& e) {
        return loop[3] > e[3] && loop[4] < e[4] && loop[5] > e[5] && loop[6] < e[6];
    };
    for (const TrapRecord& e : mLoops1pix)
        if (inside(e))
            return false;
    if (depth > 3)
        for (const TrapRecord& e : mLoops3pix)
            if (inside(e))
                return false;
    return true;
}
