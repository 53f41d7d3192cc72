/*
 * Turns pointer events into ink and recorded strokes. A press starts a stroke, moves stamp random
 * brushes along the path, and a release or leaving the board hands the stroke to mRAM and then
 * tells the game engine. A stroke is a flat list of x, y pairs. The keep-alive timer and drawing
 * take turns: a press stops the timer and the end of a stroke restarts it.
 */
#include "utils/Board.h"

#include <cmath>
#include <cstdlib>

#include "platform/Platform.h"
#include "utils/BoardWalk.h"
#include "utils/GameEngine.h"

using platform::EventType;
using platform::PointerEvent;

Board::Board(GameEngine* gameEngine) : mGameEngine(gameEngine)
{
    mImgBoardBitmapData = std::make_shared<platform::PixelBuffer>(BOARD_WIDTH, BOARD_HEIGHT, 0u);
    // The bitmap and the board share one pixel buffer, so whatever is painted into the buffer is
    // what the child image shows.
    mImgBoard = std::make_shared<platform::Bitmap>(mImgBoardBitmapData);
    addChild(mImgBoard);
    prepareBrush();
    mKeepAliveTimer.listen(EventType::Timer, this, &Board::onKeepAlive);
}

Board::~Board()
{
    // The timer's listener is bound to this board, so no tick may come once the board is being
    // destroyed.
    mKeepAliveTimer.stop();
}

void Board::setKeepAliveCoordiantes(double x, double y)
{
    mKeepAliveX = x;
    mKeepAliveY = y;
}

void Board::resetBoard()
{
    // Strokes and ink go together, so that the reader never works on strokes the child no longer
    // sees. The fill colour is 0, fully transparent.
    mRAM.reset();
    mImgBoardBitmapData->fillRect(mBoardResetRectangle, mBoardResetColor);
}

void Board::enablePainting()
{
    listen(EventType::PointerMove, this, &Board::painOnMove);
    listen(EventType::PointerDown, this, &Board::startPaint);
    listen(EventType::PointerUp, this, &Board::stopPaint);
    listen(EventType::PointerOut, this, &Board::stopPaint);
}

void Board::disablePainting()
{
    unlisten(EventType::PointerMove, this, &Board::painOnMove);
    unlisten(EventType::PointerDown, this, &Board::startPaint);
    unlisten(EventType::PointerUp, this, &Board::stopPaint);
    unlisten(EventType::PointerOut, this, &Board::stopPaint);
    // With the listeners gone no release will arrive to end the stroke. If the flag stayed set,
    // the first move after painting is enabled again would draw a line from the old point.
    mPaintModeActive = false;
}

void Board::activateKeepAlive()
{
    mKeepAliveTimer.reset();
    mKeepAliveTimer.start();
}

void Board::deactivateKeepAlive()
{
    mKeepAliveTimer.stop();
}

void Board::prepareBrush()
{
    const int r = static_cast<int>(mBrushRadius);
    const int radiusSquare = r * r;
    for (auto& brush : mBrushes) {
        // Starting from 0 leaves the corners of the square transparent, since the loop below skips
        // them.
        brush.assign(mBrushVectorLength, 0);
        for (int row = 0; row < static_cast<int>(mBrushSize); ++row) {
            for (int col = 0; col < static_cast<int>(mBrushSize); ++col) {
                const int dx = col - r;
                const int dy = row - r;
                // Keeps the disc of radius 9: the offset (9, 0) gives 81 and is inside, the corner
                // (9, 9) gives 162 and is left out.
                if (dx * dx + dy * dy > radiusSquare)
                    continue;
                brush[static_cast<size_t>(row) * mBrushSize + static_cast<size_t>(col)] =
                    getRandomColor(dx, dy, radiusSquare);
            }
        }
    }
}

uint32_t Board::getRandomColor(int radiusX, int radiusY, int radiusSquare)
{
    // Opaque to between 135 and 255 at the centre, fading to nothing at the rim, with a grain that
    // differs from pixel to pixel and brush to brush.
    const double q = platform::random();
    // With radius 9, the offset (3, 0) and q = 0.5 this is 255 - 60 - 28.3, so the opacity becomes
    // 166. At the rim the last term is 255 and the result is zero or below, which the next step
    // turns into 0.
    const double opacity =
        255 - 120 * q - 255.0 * (radiusX * radiusX + radiusY * radiusY) / radiusSquare;
    const uint32_t a = opacity > 0 ? static_cast<uint32_t>(opacity) : 0u;
    return (a << 24) + 0xFFFFFFu;
}

bool Board::stampSquare(double x, double y, int& left, int& top) const
{
    // The stamp is 19 pixels wide, so the rounded centre must lie between 9 and 1470 across and
    // between 9 and 990 down. At x = 8.4 the centre rounds to 8 and left is -1, so the stamp is
    // refused.
    left = boardwalk::nearestPixel(x) - static_cast<int>(mBrushRadius);
    top = boardwalk::nearestPixel(y) - static_cast<int>(mBrushRadius);
    const int size = static_cast<int>(mBrushSize);
    return left >= 0 && top >= 0 && left + size <= BOARD_WIDTH && top + size <= BOARD_HEIGHT;
}

void Board::directPaint(double x, double y)
{
    mCurrentBrush = static_cast<uint32_t>(platform::random() * mNumOfBrushes);
    int left, top;
    // A refused stamp leaves neither ink nor a point from this method; the pointer handlers still
    // record their own point.
    if (!stampSquare(x, y, left, top))
        return;
    mBoardRect.x = left;
    mBoardRect.y = top;
    const int size = static_cast<int>(mBrushSize);
    if (!mImgBoardBitmapData->getPixels(left, top, size, size, mBoardVector.data()))
        return;
    // The more opaque pixel wins: every ink pixel is white, so comparing the whole values compares
    // their opacity.
    const std::vector<uint32_t>& brush = mBrushes[mCurrentBrush];
    for (size_t i = 0; i < mBrushVectorLength; ++i) {
        if (brush[i] > mBoardVector[i])
            mBoardVector[i] = brush[i];
    }
    mImgBoardBitmapData->setPixels(left, top, size, size, mBoardVector.data());
    mCurVector.push_back(x);
    mCurVector.push_back(y);
}

void Board::directPaintKeepAlive()
{
    // The point is a corner and not a centre, so no radius is subtracted. Writing the same brush
    // without combining gives the same pixels at each tick, and nothing is recorded, so the stamp
    // cannot become a stroke.
    const int left = static_cast<int>(std::floor(mKeepAliveX));
    const int top = static_cast<int>(std::floor(mKeepAliveY));
    const int size = static_cast<int>(mBrushSize);
    mImgBoardBitmapData->setPixels(left, top, size, size, mBrushes[1].data());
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
    if (px == mLastX && py == mLastY)
        return;

    // A fast move still draws a closed line.
    boardwalk::fillMove(mLastX, mLastY, px, py, [this](double sx, double sy) { directPaint(sx, sy); });

    // fillMove() has already advanced the last point and stops within 5 pixels of the end. From x
    // = 100 to 112 it stamps at 105 and 110, and the end point 112 is stamped here.
    mLastX = px;
    mLastY = py;
    directPaint(px, py);
    mCurVector.push_back(px);
    mCurVector.push_back(py);

    // Only a new rightmost position in this stroke is reported, so moving back to the left sends
    // nothing.
    if (px > mMaxX) {
        mMaxX = px;
        mGameEngine->onBoardPaint(mMaxX);
    }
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

void Board::onKeepAlive()
{
    directPaintKeepAlive();
}
