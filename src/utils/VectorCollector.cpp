/*
 * Does the recognizer's groundwork: it empties inputs, outputs and lists, picks an area's grid and
 * measures by number, and recolours connected regions while measuring them. reset prepares a whole
 * reading and so comes before the inputs are filled, whereas resetAnalysisVars only empties the
 * traps and loops found in one area. markRegion adds every cell it recolours to a record, from
 * which a region's size, centre and box can be taken.
 */
#include "utils/VectorCollector.h"

namespace {
// Room for the regions one area yields; the lists grow beyond it only for unusual glyphs
// and then keep their capacity, so warm readings do not allocate.
constexpr std::size_t TRAP_LIST_CAPACITY = 16;
constexpr std::size_t LOOP_LIST_CAPACITY = 64;
} // namespace

VectorCollector::VectorCollector()
{
    for (auto* list : {&mGrL, &mGrR, &mGrT, &mGrB, &mGrLT, &mGrRB, &mGrRT, &mGrLB, &mGrAuxiliary})
        list->reserve(TRAP_LIST_CAPACITY);
    for (auto* list : {&mLoops1pix, &mLoops1pixBelowThreshold, &mLoops3pix, &mLoops4pix, &mLoops4pixFiltered})
        list->reserve(LOOP_LIST_CAPACITY);
    resetAA();
    resetAnalysisVars();
    // The dimensions are doubles, so these come to 23.5 and 15.5, between two cells, not to 23 and
    // 15.
    mVMiddle = (mAAHeight - 1) / 2;
    mHMiddle = (mAAWidth - 1) / 2;
}

void VectorCollector::reset()
{
    mVectors1.clear();
    mVectors2.clear();
    mVectors3.clear();
    mNumOfVectors1 = 0;
    mNumOfVectors2 = 0;
    mNumOfVectors3 = 0;
    // The boxes return to the values their members are declared with, so a reused object starts a
    // reading like a new one.
    mTopLeftX1 = BOX_START_MIN;
    mTopLeftY1 = BOX_START_MIN;
    mBottomRightX1 = 0;
    mBottomRightY1 = 0;
    mTopLeftX2 = BOX_START_MIN;
    mTopLeftY2 = BOX_START_MIN;
    mBottomRightX2 = 0;
    mBottomRightY2 = 0;
    mTopLeftX3 = BOX_START_MIN;
    mTopLeftY3 = BOX_START_MIN;
    mBottomRightX3 = 0;
    mBottomRightY3 = 0;
    mAA1Curvature = 0;
    mAA2Curvature = 0;
    mAA3Curvature = 0;
    mOperand1Value = NO_OPERAND_VALUE;
    mOperand2Value = NO_OPERAND_VALUE;
    mOperand3Value = NO_OPERAND_VALUE;
    resetAA();
}

void VectorCollector::resetAA()
{
    for (Grid* grid : {&mAA1, &mAA2, &mAA3})
        for (auto& column : *grid)
            column.fill(0);
}

void VectorCollector::resetAnalysisVars()
{
    // clear() keeps each list's capacity, so the next area fills them without allocating.
    for (auto* list : {&mGrL, &mGrR, &mGrT, &mGrB, &mGrLT, &mGrRB, &mGrRT, &mGrLB, &mLoops1pix,
                       &mLoops1pixBelowThreshold, &mLoops3pix, &mLoops4pix, &mLoops4pixFiltered})
        list->clear();
}

VectorCollector::AreaMeasures VectorCollector::measuresOf(int area)
{
    switch (area) {
    case 2:
        // The order must follow the fields of AreaMeasures: two swapped int members would still
        // compile. The fields are references, so a write through them changes the area's own
        // members.
        return {mAA2, mAA2PixelCount, mAA2Curvature, mAA2MinX, mAA2MaxX, mAA2MinY, mAA2MaxY,
                mAA2MaxXTop, mAA2MinXBottom, mAA2MaxXBottom};
    case 3:
        return {mAA3, mAA3PixelCount, mAA3Curvature, mAA3MinX, mAA3MaxX, mAA3MinY, mAA3MaxY,
                mAA3MaxXTop, mAA3MinXBottom, mAA3MaxXBottom};
    default:
        return {mAA1, mAA1PixelCount, mAA1Curvature, mAA1MinX, mAA1MaxX, mAA1MinY, mAA1MaxY,
                mAA1MaxXTop, mAA1MinXBottom, mAA1MaxXBottom};
    }
}

VectorCollector::Grid& VectorCollector::gridOf(int area)
{
    switch (area) {
    case 2: return mAA2;
    case 3: return mAA3;
    case AREA_1PIX: return mTempArray1pix;
    case AREA_3PIX: return mTempArray3pix;
    case AREA_4PIX: return mTempArray4pix;
    default: return mAA1;
    }
}

TrapRecord& VectorCollector::markRegion(Grid& grid, int x, int y, int match, int color, TrapRecord& pixelCounter)
{
    // Iterative fill: each cell is recoloured as it is pushed, so it is pushed only once and
    // the stack never holds more than the grid's cells.
    auto take = [&](int cx, int cy) {
        grid[cx][cy] = color;
        pixelCounter[0] += 1;
        pixelCounter[1] += cx;
        pixelCounter[2] += cy;
        // A new record starts with 100 as smallest and 0 as largest, so the first cell sets the
        // box: x = 7 gives 7 and 7.
        if (cx < pixelCounter[3]) pixelCounter[3] = cx;
        if (cx > pixelCounter[4]) pixelCounter[4] = cx;
        if (cy < pixelCounter[5]) pixelCounter[5] = cy;
        if (cy > pixelCounter[6]) pixelCounter[6] = cy;
    };
    // A new colour is what marks a cell as done; with color equal to match, cells would be pushed
    // again until the stack overran. A start cell of another value leaves the record unchanged.
    if (grid[x][y] != match || color == match)
        return pixelCounter;
    int top = 0;
    take(x, y);
    // Cell (2, 5) becomes 101, from which 101 / 48 and 101 % 48 give back 2 and 5.
    mFillStack[top++] = x * 48 + y;
    while (top > 0) {
        const int cell = mFillStack[--top];
        const int cx = cell / 48;
        const int cy = cell % 48;
        for (int nx = cx - 1; nx <= cx + 1; ++nx) {
            if (nx < 0 || nx > 31)
                continue;
            for (int ny = cy - 1; ny <= cy + 1; ++ny) {
                // The range tests must come before the grid is read. The centre cell is among the
                // nine visited, but it no longer holds match.
                if (ny < 0 || ny > 47 || grid[nx][ny] != match)
                    continue;
                take(nx, ny);
                mFillStack[top++] = nx * 48 + ny;
            }
        }
    }
    return pixelCounter;
}
