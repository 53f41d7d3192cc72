#include "utils/VectorCollector.h"

#include <bit>
#include <cstdint>

// Loop detection: the enclosed free regions of the area's ink, looked for at three stroke
// thicknesses, so that a loop whose stroke does not quite meet itself still shows on the
// thicker rasters.

namespace {

// A grid held as one bit mask per column, bit y for row y: the thickening and the exterior
// fill work on whole columns at once.
using Columns = std::array<std::uint64_t, 32>;
constexpr std::uint64_t ALL_ROWS = (std::uint64_t{1} << 48) - 1;
constexpr std::uint64_t BORDER_ROWS = std::uint64_t{1} | (std::uint64_t{1} << 47);

// The cells of a column and their upper and lower neighbours.
inline std::uint64_t spread(std::uint64_t m) { return (m | (m << 1) | (m >> 1)) & ALL_ROWS; }

// Every cell with an ink cell among its eight neighbours, or ink itself.
Columns thickened(const Columns& ink)
{
    Columns out{};
    for (int x = 0; x < 32; ++x) {
        std::uint64_t m = ink[x];
        if (x > 0)
            m |= ink[x - 1];
        if (x < 31)
            m |= ink[x + 1];
        out[x] = spread(m);
    }
    return out;
}

// The runs of free cells of one column that hold a seed, grown both ways in log steps.
inline std::uint64_t fillColumn(std::uint64_t seeds, std::uint64_t free)
{
    std::uint64_t up = seeds & free;
    std::uint64_t down = up;
    std::uint64_t pu = free;
    std::uint64_t pd = free;
    for (int shift = 1; shift < 48; shift *= 2) {
        up |= pu & (up << shift);
        pu &= pu << shift;
        down |= pd & (down >> shift);
        pd &= pd >> shift;
    }
    return (up | down) & free;
}

// Marks the exterior of a raster given by its free (non-ink) cells: every free cell that can
// be reached from a free border cell by steps to any of the eight neighbours through free
// cells, corners included. Only the marked cells matter, not the order of the fill: the
// columns are swept left to right and back, each time taking in the free cells next to the
// exterior and the free runs of a column they reach, until a sweep adds nothing.
Columns connectFreeAreas(const Columns& free)
{
    Columns exterior{};
    for (int x = 0; x < 32; ++x)
        exterior[x] = fillColumn(free[x] & (x == 0 || x == 31 ? ALL_ROWS : BORDER_ROWS), free[x]);
    auto grow = [&](int x) -> bool {
        std::uint64_t near = exterior[x];
        if (x > 0)
            near |= exterior[x - 1];
        if (x < 31)
            near |= exterior[x + 1];
        const std::uint64_t grown = fillColumn(exterior[x] | (spread(near) & free[x]), free[x]);
        const bool changed = grown != exterior[x];
        exterior[x] = grown;
        return changed;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < 32; ++x)
            changed |= grow(x);
        for (int x = 31; x >= 0; --x)
            changed |= grow(x);
    }
    return exterior;
}

// Writes a raster's codes: 1 ink, 2 exterior, 0 enclosed.
void writeRaster(VectorCollector::Grid& raster, const Columns& ink, const Columns& exterior)
{
    for (int x = 0; x < 32; ++x) {
        const std::uint64_t i = ink[x];
        const std::uint64_t e = exterior[x];
        for (int y = 0; y < 48; ++y)
            raster[x][y] = static_cast<int>(((i >> y) & 1) | (((e >> y) & 1) << 1));
    }
}

Columns freeOf(const Columns& ink)
{
    Columns free{};
    for (int x = 0; x < 32; ++x)
        free[x] = ~ink[x] & ALL_ROWS;
    return free;
}

} // namespace

void VectorCollector::loopDetection(int area)
{
    const Grid& source = gridOf(area);
    Columns drawn{};
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 48; ++y)
            drawn[x] |= static_cast<std::uint64_t>(source[x][y] == 1) << y;

    // Four thickening passes: the 1-cell raster keeps the first, the 3-cell raster three,
    // the 4-cell raster all four. Then each raster's exterior is marked.
    const Columns ink1 = thickened(drawn);
    const Columns ink3 = thickened(thickened(ink1));
    const Columns ink4 = thickened(ink3);
    const Columns exterior1 = connectFreeAreas(freeOf(ink1));
    const Columns exterior3 = connectFreeAreas(freeOf(ink3));
    const Columns exterior4 = connectFreeAreas(freeOf(ink4));
    writeRaster(mTempArray1pix, ink1, exterior1);
    writeRaster(mTempArray3pix, ink3, exterior3);
    writeRaster(mTempArray4pix, ink4, exterior4);

    // Collect column by column strictly inside the grid; this fixes the order of each list.
    // Only the enclosed cells of the three rasters need a look.
    for (int x = 1; x <= 30; ++x) {
        std::uint64_t enclosed = ~(ink1[x] | exterior1[x]) | ~(ink3[x] | exterior3[x]) | ~(ink4[x] | exterior4[x]);
        enclosed &= ALL_ROWS & ~BORDER_ROWS;
        for (; enclosed != 0; enclosed &= enclosed - 1) {
            const int y = std::countr_zero(enclosed);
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

TrapRecord& VectorCollector::recursiveLoopMark(Grid& area, int x, int y, TrapRecord& pixelCounter)
{
    return markRegion(area, x, y, 0, 3, pixelCounter);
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
