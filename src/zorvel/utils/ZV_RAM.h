#pragma once
// The game's writing areas: the strokes on the game board grouped into one area per written digit,
// each area's box reaching 12 pixels beyond its points, and a faint highlight under the ink for
// every area. A stroke that starts in or passes into a box belongs to that area, a stroke that
// meets two areas joins them, and a stroke that meets none opens a new one.
#include <memory>
#include <vector>

#include "platform/Container.h"
#include "platform/Shape.h"
#include "utils/RecognitionArea.h"

class ZV_RAM : public platform::Container {
public:
    // An empty grouping that the pointer passes through.
    ZV_RAM();

    // Begins a stroke at its first point (board pixels).
    void startNewVector(double xPos, double yPos);
    // Adds a point to the stroke in progress (never the same point as the previous one).
    void updateVector(double xPos, double yPos);
    // Ends the stroke in progress, storing it when it holds at least two points; true when at least
    // one area exists afterwards, that is when the board has something to send.
    bool saveNewArea();
    // Drops every area, every highlight and the stroke in progress.
    void reset();

    // The areas, sorted by left edge after every stored stroke; the game's recognition request.
    std::vector<RecognitionArea> mAreas;

    // Highlight i frames area i (read by tests).
    const std::vector<platform::ShapePtr>& sprites() const { return mSprites; }
    // The stroke in progress (read by tests).
    const Stroke& currentVector() const { return mCurVector; }

    // Most strokes an area keeps; a digit takes a handful. Further strokes still widen the box but
    // are not kept: scribbling without a pause would otherwise grow the areas, and every request
    // built from them, for as long as it lasts.
    static constexpr size_t MAX_STROKES_PER_AREA = 64;

    // Highlight look: outline width and colour (the board's ink), fill, corner ellipse, opacity.
    static constexpr double HIGHLIGHT_LINE = 2;
    static constexpr uint32_t HIGHLIGHT_LINE_COLOR = 0x205568;
    static constexpr uint32_t HIGHLIGHT_FILL_COLOR = 0x669AAD;
    static constexpr double HIGHLIGHT_CORNER = 12;
    static constexpr double HIGHLIGHT_ALPHA = 0.2;

private:
    // Margin of every box beyond its points, on every side, in pixels.
    static constexpr double PADDING = RecognitionArea::GAME_AREA_PADDING;
    // The area index that stands for no area.
    static constexpr unsigned NO_AREA_FOUND = 9999;

    // Index of the first area whose stored box holds the point, edges included, or NO_AREA_FOUND.
    unsigned getCurrentArea(double xPos, double yPos) const;
    // -1, 0 or 1 as the first area's left edge is smaller than, equal to or larger than the second's.
    static int areaSort(const RecognitionArea& area1, const RecognitionArea& area2);
    // Widens the box of the stroke in progress to hold the given box.
    void widenCurrentBox(double left, double top, double right, double bottom);
    void widenCurrentBox(const RecognitionArea& area);
    // Draws the area's box into its highlight, replacing what it showed.
    void drawHighlight(unsigned index);

    unsigned mCurrentArea = 0;
    double mCurrentTopLeftX = 0;
    double mCurrentTopLeftY = 0;
    double mCurrentBottomRightX = 0;
    double mCurrentBottomRightY = 0;
    std::vector<platform::ShapePtr> mSprites;
    Stroke mCurVector;
};
