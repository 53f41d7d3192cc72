#include "zorvel/utils/ZV_RAM.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Files a stroke with an area's strokes unless the area holds MAX_STROKES_PER_AREA already.
void keepStroke(std::vector<Stroke>& strokes, Stroke&& stroke)
{
    if (strokes.size() < ZV_RAM::MAX_STROKES_PER_AREA)
        strokes.push_back(std::move(stroke));
}

} // namespace

ZV_RAM::ZV_RAM()
{
    pointerTransparent = true;
}

unsigned ZV_RAM::getCurrentArea(double xPos, double yPos) const
{
    for (size_t i = 0; i < mAreas.size(); ++i) {
        const RecognitionArea& a = mAreas[i];
        if (a.topLeftX <= xPos && xPos <= a.bottomRightX && a.topLeftY <= yPos && yPos <= a.bottomRightY)
            return static_cast<unsigned>(i);
    }
    return NO_AREA_FOUND;
}

int ZV_RAM::areaSort(const RecognitionArea& area1, const RecognitionArea& area2)
{
    if (area1.topLeftX < area2.topLeftX)
        return -1;
    if (area1.topLeftX > area2.topLeftX)
        return 1;
    return 0;
}

void ZV_RAM::widenCurrentBox(double left, double top, double right, double bottom)
{
    mCurrentTopLeftX = std::min(mCurrentTopLeftX, left);
    mCurrentTopLeftY = std::min(mCurrentTopLeftY, top);
    mCurrentBottomRightX = std::max(mCurrentBottomRightX, right);
    mCurrentBottomRightY = std::max(mCurrentBottomRightY, bottom);
}

void ZV_RAM::widenCurrentBox(const RecognitionArea& area)
{
    widenCurrentBox(area.topLeftX, area.topLeftY, area.bottomRightX, area.bottomRightY);
}

void ZV_RAM::startNewVector(double xPos, double yPos)
{
    mCurVector.push_back(xPos);
    mCurVector.push_back(yPos);
    mCurrentArea = getCurrentArea(xPos, yPos);
    mCurrentTopLeftX = xPos - PADDING;
    mCurrentTopLeftY = yPos - PADDING;
    mCurrentBottomRightX = xPos + PADDING;
    mCurrentBottomRightY = yPos + PADDING;
    if (mCurrentArea != NO_AREA_FOUND)
        widenCurrentBox(mAreas[mCurrentArea]);
}

void ZV_RAM::updateVector(double xPos, double yPos)
{
    mCurVector.push_back(xPos);
    mCurVector.push_back(yPos);
    // Only the stored boxes count, never the box this stroke has grown so far.
    const unsigned found = getCurrentArea(xPos, yPos);
    widenCurrentBox(xPos - PADDING, yPos - PADDING, xPos + PADDING, yPos + PADDING);

    if (mCurrentArea == NO_AREA_FOUND && found == NO_AREA_FOUND) {
        // The stroke has left its start point without meeting anything: a new digit. Its highlight
        // stays empty until the stroke is stored.
        RecognitionArea area;
        area.topLeftX = mCurrentTopLeftX;
        area.topLeftY = mCurrentTopLeftY;
        area.bottomRightX = mCurrentBottomRightX;
        area.bottomRightY = mCurrentBottomRightY;
        mAreas.push_back(std::move(area));
        auto sprite = std::make_shared<platform::Shape>();
        sprite->alpha = HIGHLIGHT_ALPHA;
        sprite->pointerTransparent = true;
        addChild(sprite);
        mSprites.push_back(std::move(sprite));
        mCurrentArea = static_cast<unsigned>(mAreas.size() - 1);
    } else if (mCurrentArea == NO_AREA_FOUND) {
        mCurrentArea = found;
        widenCurrentBox(mAreas[found]);
    } else if (found != NO_AREA_FOUND && found != mCurrentArea) {
        // The stroke joins two digits: the one earlier in the list takes the other's strokes. Its
        // box and highlight grow when the stroke is stored.
        widenCurrentBox(mAreas[found]);
        const unsigned low = std::min(found, mCurrentArea);
        const unsigned high = std::max(found, mCurrentArea);
        std::vector<Stroke>& into = mAreas[low].vectors;
        for (Stroke& s : mAreas[high].vectors)
            keepStroke(into, std::move(s));
        removeChild(mSprites[high]);
        mAreas.erase(mAreas.begin() + high);
        mSprites.erase(mSprites.begin() + high);
        mCurrentArea = low;
    }
}

void ZV_RAM::drawHighlight(unsigned index)
{
    const RecognitionArea& a = mAreas[index];
    platform::Shape& s = *mSprites[index];
    s.clear();
    s.lineStyle(HIGHLIGHT_LINE, HIGHLIGHT_LINE_COLOR);
    s.beginFill(HIGHLIGHT_FILL_COLOR);
    s.drawRoundRect(a.topLeftX, a.topLeftY, a.bottomRightX - a.topLeftX, a.bottomRightY - a.topLeftY,
                    HIGHLIGHT_CORNER, HIGHLIGHT_CORNER);
    s.endFill();
}

bool ZV_RAM::saveNewArea()
{
    // A tap is no stroke. A stroke of two points or more has always found or opened its area by its
    // first move.
    if (mCurVector.size() > 2 && mCurrentArea < mAreas.size()) {
        RecognitionArea& area = mAreas[mCurrentArea];
        area.topLeftX = mCurrentTopLeftX;
        area.topLeftY = mCurrentTopLeftY;
        area.bottomRightX = mCurrentBottomRightX;
        area.bottomRightY = mCurrentBottomRightY;
        keepStroke(area.vectors, std::move(mCurVector));
        drawHighlight(mCurrentArea);

        // Reading order, left to right; each highlight travels with its area.
        std::vector<size_t> order(mAreas.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [this](size_t a, size_t b) { return areaSort(mAreas[a], mAreas[b]) < 0; });
        std::vector<RecognitionArea> areas;
        std::vector<platform::ShapePtr> sprites;
        areas.reserve(order.size());
        sprites.reserve(order.size());
        for (size_t i : order) {
            areas.push_back(std::move(mAreas[i]));
            sprites.push_back(std::move(mSprites[i]));
        }
        mAreas = std::move(areas);
        mSprites = std::move(sprites);
    }
    mCurVector = Stroke();
    return !mAreas.empty();
}

void ZV_RAM::reset()
{
    for (const platform::ShapePtr& s : mSprites)
        removeChild(s);
    mAreas.clear();
    mSprites.clear();
    mCurVector = Stroke();
}
