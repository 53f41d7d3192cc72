#include "utils/Board.h"

#include <utility>

#include "utils/BoardListener.h"

using platform::PointerEvent;

Board::Board(BoardListener* gameEngine) : InkSurface(INK), mGameEngine(gameEngine)
{
}

void Board::resetBoard()
{
    mRAM.reset();
    wipe();
}

void Board::enablePainting()
{
    listenToPen();
}

void Board::disablePainting()
{
    stopListeningToPen();
}

void Board::directPaint(double x, double y)
{
    if (stamp(x, y)) {
        mCurVector.push_back(x);
        mCurVector.push_back(y);
    }
}

void Board::startPaint(PointerEvent& e)
{
    mPaintModeActive = true;
    deactivateKeepAlive();
    mCurVector.clear();
    mLastX = e.localX;
    mLastY = e.localY;
    directPaint(mLastX, mLastY);
    // Recorded even when the stamp did not fit. A tap that fits therefore holds four values, and
    // one that does not holds two, which stopPaint() does not hand over.
    mCurVector.push_back(mLastX);
    mCurVector.push_back(mLastY);
    mMaxX = STROKE_START_MAX_X;
}

void Board::painOnMove(PointerEvent& e)
{
    if (!mPaintModeActive)
        return;
    const double px = e.localX;
    const double py = e.localY;
    // The stamps on the way and at the end are recorded where they fit, the end point in any case.
    if (!moveTo(px, py, [this](double x, double y) { directPaint(x, y); }))
        return;
    mCurVector.push_back(px);
    mCurVector.push_back(py);
    if (reachesFurther(px))
        mGameEngine->onBoardPaint(mMaxX);
}

void Board::stopPaint(PointerEvent&)
{
    // Release and leaving the board both arrive here. The second of them finds the flag off, so a
    // stroke is handed over once.
    if (!mPaintModeActive)
        return;
    mPaintModeActive = false;
    // A single point is no stroke: a tap whose stamp fits was recorded twice and is handed over.
    if (mCurVector.size() > 2) {
        // The stroke is added before the engine is told, so mRAM already holds it when the engine
        // reacts.
        mRAM.addVector(std::move(mCurVector));
        mGameEngine->somethingWasPainted();
    }
    // A moved-from vector has no promised content, so a fresh one takes its place; this also drops
    // a stroke that was too short.
    mCurVector = Stroke();
    activateKeepAlive();
}
