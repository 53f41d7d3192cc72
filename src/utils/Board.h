#pragma once
// The writing surface of the task screen: soft white brush stamps where the pen goes, each pen
// stroke recorded and handed to the recognition area manager when it ends, and the pen's progress
// to the right reported so that the equation can move out of its way.
#include <cstdint>

#include "platform/Events.h"
#include "utils/InkSurface.h"
#include "utils/RecognitionAreaManager.h"

class BoardListener;

class Board : public InkSurface {
public:
    // The board's ink: brushes of 9 pixels' radius in white.
    static constexpr uint32_t BRUSH_RADIUS = 9;
    static constexpr Ink INK{BRUSH_RADIUS, 0xFFFFFF, Grain::RowByRow, Corner::AtOrBefore};

    // gameEngine hears of every stroke end and of the pen's progress to the right; it must outlive
    // the board. Painting and the keep-alive start off.
    explicit Board(BoardListener* gameEngine);

    // Groups the strokes into digit areas and reads them.
    RecognitionAreaManager mRAM;

    // Forgets the strokes and wipes the ink; painting and the keep-alive stay as they are.
    void resetBoard();
    // Starts listening to the pointer (a second call changes nothing).
    void enablePainting();
    // Stops listening to the pointer; a stroke in progress is dropped, never handed over.
    void disablePainting();

    // The stroke being drawn (read by tests).
    const Stroke& currentVector() const { return mCurVector; }

private:
    // Pointer handlers.
    void startPaint(platform::PointerEvent& e) override;
    void painOnMove(platform::PointerEvent& e) override;
    void stopPaint(platform::PointerEvent& e) override;

    // One random brush stamped at (x, y) and the point recorded, when its square lies wholly inside.
    void directPaint(double x, double y);

    BoardListener* mGameEngine;
    Stroke mCurVector;
};
