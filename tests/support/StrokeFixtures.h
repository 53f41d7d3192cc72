// Hand-drawn digit fixtures for the recognizer tests: pointer paths as a finger reports them,
// turned into the strokes the drawing board records, grouped into areas with their tight box,
// and read through a whole recognizer reading.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "utils/RecognitionArea.h"
#include "utils/VectorCollector.h"

namespace fixtures {

// A pointer position in board pixels.
struct Point {
    double x;
    double y;
};

// Pointer positions of one stroke: the pointer-down position, then one position per move event.
using Polyline = std::vector<Point>;

// Size of the drawing board in pixels.
inline constexpr int BOARD_WIDTH = 1480;
inline constexpr int BOARD_HEIGHT = 1000;

// The stroke the drawing board records for a pointer path: the start point and each move's end
// point twice when their 19 x 19 brush stamp fits on the board (once otherwise), and the stamp
// centres interpolated every 5 pixels along each move's major axis where their stamp fits.
// A move to the position already reached is ignored, as the board does.
Stroke boardStroke(const Polyline& pointer);

// Points on an ellipse around (cx, cy) with radii rx, ry, from angle fromDeg to toDeg in `moves`
// equal steps, both ends included; 0 degrees points right and 90 degrees down (board axes).
Polyline arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg, int moves);

// One pointer path made of several pieces; a piece that starts where the last one ended does
// not repeat that point.
Polyline path(std::initializer_list<Polyline> pieces);

// The same path with every move longer than maxStep pixels split into equal moves of at most
// maxStep pixels, as a finger moving steadily is reported frame by frame.
Polyline frames(const Polyline& pointer, double maxStep);

// The strokes of one digit area and their tight box (board pixels).
struct Area {
    std::vector<Stroke> strokes;
    double left = BOX_START_MIN;
    double top = BOX_START_MIN;
    double right = 0;
    double bottom = 0;
};

// An area from board strokes as they are (the box is computed from their points).
Area areaOfStrokes(std::vector<Stroke> strokes);

// An area from pointer paths, each recorded by boardStroke.
Area area(std::initializer_list<Polyline> pointerStrokes);

// The strokes of pointer paths, each recorded by boardStroke.
inline std::vector<Stroke> boardStrokes(const std::vector<Polyline>& paths)
{
    std::vector<Stroke> strokes;
    for (const Polyline& p : paths)
        strokes.push_back(boardStroke(p));
    return strokes;
}

// A game area as the board sends it: the strokes and their tight box widened by the game's padding
// on every side.
inline RecognitionArea gameArea(std::vector<Stroke> strokes)
{
    constexpr double PADDING = RecognitionArea::GAME_AREA_PADDING;
    const Area tight = areaOfStrokes(strokes);
    RecognitionArea a;
    a.vectors = std::move(strokes);
    a.topLeftX = tight.left - PADDING;
    a.topLeftY = tight.top - PADDING;
    a.bottomRightX = tight.right + PADDING;
    a.bottomRightY = tight.bottom + PADDING;
    return a;
}

// A hand-drawn digit: what it should read and how it was drawn.
struct DigitFixture {
    const char* name;
    int digit;
    Area area;
};

// Digits drawn as a child writes them, several variants each: zeros closed and slightly open,
// ones with and without flag and foot, twos with a sharp and a round base, threes, and sevens
// in one and in two strokes.
const std::vector<DigitFixture>& handDrawnDigits();

// Fills slot 1, 2 or 3 of a recognizer with an area; call after reset.
inline void load(VectorCollector& vc, int slot, const Area& a)
{
    const int n = static_cast<int>(a.strokes.size());
    switch (slot) {
    case 1:
        vc.mVectors1 = a.strokes, vc.mNumOfVectors1 = n;
        vc.mTopLeftX1 = a.left, vc.mTopLeftY1 = a.top, vc.mBottomRightX1 = a.right, vc.mBottomRightY1 = a.bottom;
        break;
    case 2:
        vc.mVectors2 = a.strokes, vc.mNumOfVectors2 = n;
        vc.mTopLeftX2 = a.left, vc.mTopLeftY2 = a.top, vc.mBottomRightX2 = a.right, vc.mBottomRightY2 = a.bottom;
        break;
    default:
        vc.mVectors3 = a.strokes, vc.mNumOfVectors3 = n;
        vc.mTopLeftX3 = a.left, vc.mTopLeftY3 = a.top, vc.mBottomRightX3 = a.right, vc.mBottomRightY3 = a.bottom;
        break;
    }
}

// One whole reading of up to three areas (null leaves a slot empty): reset, fill, scaleVectors,
// analyse. Returns the three outputs.
inline std::array<int, 3> read(VectorCollector& vc, const Area* a1, const Area* a2 = nullptr, const Area* a3 = nullptr)
{
    vc.reset();
    if (a1 != nullptr) load(vc, 1, *a1);
    if (a2 != nullptr) load(vc, 2, *a2);
    if (a3 != nullptr) load(vc, 3, *a3);
    vc.scaleVectors();
    vc.analyse();
    return {vc.mOperand1Value, vc.mOperand2Value, vc.mOperand3Value};
}

// The reading of one area alone in slot 1 of a fresh recognizer.
inline int readDigit(const Area& a)
{
    VectorCollector vc;
    return read(vc, &a)[0];
}

#if defined(PONDREL_RECOGNIZER_DIAGNOSTICS)
// Records every classifier decision while it lives (test builds only).
class DecisionLog {
public:
    DecisionLog() { VectorCollector::mDecisionHook = [this](const vcrules::Decision& d) { mDecisions.push_back(d); }; }
    ~DecisionLog() { VectorCollector::mDecisionHook = nullptr; }
    DecisionLog(const DecisionLog&) = delete;
    DecisionLog& operator=(const DecisionLog&) = delete;

    // Every decision so far, in order.
    const std::vector<vcrules::Decision>& decisions() const { return mDecisions; }
    // The decisions of one classifier (its digit; 10 for the driver's limits).
    std::vector<vcrules::Decision> of(int digit) const
    {
        std::vector<vcrules::Decision> out;
        for (const vcrules::Decision& d : mDecisions)
            if (d.digit == digit) out.push_back(d);
        return out;
    }
    // Forgets what was recorded.
    void clear() { mDecisions.clear(); }

private:
    std::vector<vcrules::Decision> mDecisions;
};
#endif

} // namespace fixtures
