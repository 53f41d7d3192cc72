#include "zorvel/utils/ZV_Board.h"

#include "platform/Platform.h"
#include "utils/BoardWalk.h"
#include "utils/RecognitionMessages.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

using platform::EventType;
using platform::PointerEvent;

ZV_Board::ZV_Board(ZV_GameEngine& gameEngine) : mGameEngine(&gameEngine)
{
    mRAM = std::make_shared<ZV_RAM>();
    addChild(mRAM);
    mImgBoardBitmapData = std::make_shared<platform::PixelBuffer>(BOARD_WIDTH, BOARD_HEIGHT, 0u);
    mImgBoard = std::make_shared<platform::Bitmap>(mImgBoardBitmapData);
    addChild(mImgBoard);
    prepareBrush();
    mKeepAliveTimer.listen(EventType::Timer, this, &ZV_Board::onKeepAlive);
    mAutoRecognitionTimer.listen(EventType::Timer, this, &ZV_Board::onAutoRecognition);
}

ZV_Board::~ZV_Board()
{
    mKeepAliveTimer.stop();
    mAutoRecognitionTimer.stop();
    if (mWorkerToMain)
        mWorkerToMain->unlisten(EventType::ChannelMessage, this, &ZV_Board::onRecognitionComplete);
    if (mListensToStage && platform::Platform::exists()) {
        platform::Stage& s = platform::Platform::current().stage();
        s.unlisten(EventType::PointerUp, this, &ZV_Board::stopPaint);
        s.unlisten(EventType::PointerOut, this, &ZV_Board::stopPaint);
    }
}

void ZV_Board::setKeepAliveCoordiantes(double x, double y)
{
    mKeepAliveX = x;
    mKeepAliveY = y;
}

void ZV_Board::resetBoard()
{
    mImgBoardBitmapData->fillRect(mBoardResetRectangle, mBoardResetColor);
    mRAM->reset();
}

void ZV_Board::enablePainting()
{
    listen(EventType::PointerDown, this, &ZV_Board::startPaint);
    listen(EventType::PointerMove, this, &ZV_Board::painOnMove);
    listen(EventType::PointerUp, this, &ZV_Board::stopPaint);
    listen(EventType::PointerOut, this, &ZV_Board::stopPaint);
    // Releasing the pen anywhere, or leaving the window, ends the stroke too.
    platform::Stage& s = platform::Platform::current().stage();
    s.listen(EventType::PointerUp, this, &ZV_Board::stopPaint);
    s.listen(EventType::PointerOut, this, &ZV_Board::stopPaint);
    mListensToStage = true;
}

void ZV_Board::disablePainting()
{
    mPaintModeActive = false;
    unlisten(EventType::PointerDown, this, &ZV_Board::startPaint);
    unlisten(EventType::PointerMove, this, &ZV_Board::painOnMove);
    unlisten(EventType::PointerUp, this, &ZV_Board::stopPaint);
    unlisten(EventType::PointerOut, this, &ZV_Board::stopPaint);
    if (mListensToStage) {
        platform::Stage& s = platform::Platform::current().stage();
        s.unlisten(EventType::PointerUp, this, &ZV_Board::stopPaint);
        s.unlisten(EventType::PointerOut, this, &ZV_Board::stopPaint);
        mListensToStage = false;
    }
}

void ZV_Board::activateKeepAlive()
{
    mKeepAliveTimer.reset();
    mKeepAliveTimer.start();
}

void ZV_Board::deactivateKeepAlive()
{
    mKeepAliveTimer.stop();
}

// --- brushes and stamps ---

void ZV_Board::prepareBrush()
{
    const int r = static_cast<int>(mBrushRadius);
    const int radiusSquare = r * r;
    for (std::vector<uint32_t>& brush : mBrushes) {
        brush.assign(mBrushVectorLength, 0);
        for (int c = 0; c < static_cast<int>(mBrushSize); ++c) {
            for (int row = 0; row < static_cast<int>(mBrushSize); ++row) {
                const int dx = c - r;
                const int dy = row - r;
                if (dx * dx + dy * dy <= radiusSquare)
                    brush[static_cast<size_t>(row) * mBrushSize + static_cast<size_t>(c)] =
                        getRandomColor(dx, dy, radiusSquare);
            }
        }
    }
}

uint32_t ZV_Board::getRandomColor(int radiusX, int radiusY, int radiusSquare)
{
    // Opaque to between 135 and 255 at the centre, fading to nothing at the rim, with a grain of its
    // own in every pixel of every brush.
    const double u = platform::random();
    const double v = 255 - 120 * u - 255.0 * (radiusX * radiusX + radiusY * radiusY) / radiusSquare;
    const uint32_t alpha = v > 0 ? static_cast<uint32_t>(v) : 0u;
    return (alpha << 24) | INK_COLOR;
}

void ZV_Board::directPaint(double x, double y)
{
    mCurrentBrush = static_cast<uint32_t>(platform::random() * mNumOfBrushes);
    mBoardRect.x = boardwalk::nearestPixel(x) - static_cast<int>(mBrushRadius);
    mBoardRect.y = boardwalk::nearestPixel(y) - static_cast<int>(mBrushRadius);
    if (!mImgBoardBitmapData->getPixels(mBoardRect.x, mBoardRect.y, mBoardRect.w, mBoardRect.h, mBoardVector.data()))
        return;
    // All ink has one colour, so the larger value is the more opaque pixel.
    const std::vector<uint32_t>& brush = mBrushes[mCurrentBrush];
    for (size_t i = 0; i < mBrushVectorLength; ++i) {
        if (brush[i] > mBoardVector[i])
            mBoardVector[i] = brush[i];
    }
    mImgBoardBitmapData->setPixels(mBoardRect.x, mBoardRect.y, mBoardRect.w, mBoardRect.h, mBoardVector.data());
}

void ZV_Board::directPaintKeepAlive()
{
    mImgBoardBitmapData->setPixels(boardwalk::nearestPixel(mKeepAliveX), boardwalk::nearestPixel(mKeepAliveY),
                                   static_cast<int>(mBrushSize), static_cast<int>(mBrushSize), mBrushes[1].data());
}

void ZV_Board::onKeepAlive()
{
    directPaintKeepAlive();
}

// --- the pen ---

void ZV_Board::startPaint(PointerEvent& e)
{
    mPaintModeActive = true;
    // A wrong reading on show goes away before the new stroke's first dab.
    mGameEngine->clearShownReading();
    mAutoRecognitionTimer.reset();
    mLastX = e.localX;
    mLastY = e.localY;
    deactivateKeepAlive();
    directPaint(mLastX, mLastY);
    mRAM->startNewVector(mLastX, mLastY);
    mMaxX = -1000;
}

void ZV_Board::painOnMove(PointerEvent& e)
{
    if (!mPaintModeActive)
        return;
    const double x = e.localX;
    const double y = e.localY;
    if (x == mLastX && y == mLastY)
        return;
    // Only the move's end point is recorded; the stamps on the way are ink only.
    boardwalk::fillMove(mLastX, mLastY, x, y, [this](double sx, double sy) { directPaint(sx, sy); });
    mLastX = x;
    mLastY = y;
    directPaint(x, y);
    mRAM->updateVector(x, y);
    if (x > mMaxX) {
        mMaxX = x;
        mGameEngine->onBoardPaint(mMaxX);
    }
}

void ZV_Board::stopPaint(PointerEvent&)
{
    if (!mPaintModeActive)
        return;
    mPaintModeActive = false;
    // A tap stores nothing, but the areas already on the board go out again.
    if (mRAM->saveNewArea() && mMainToWorker)
        mMainToWorker->send(recognitionRequestToValue(mRAM->mAreas));
    activateKeepAlive();
}

// --- the worker ---

void ZV_Board::setupWorker()
{
    if (mMainToWorker || !mGameEngine->mVCWorker)
        return;
    const platform::WorkerPtr& worker = mGameEngine->mVCWorker;
    mWorkerToMain = platform::MessageChannel::create();
    // The worker's from the start: no request is ever announced on this thread.
    mMainToWorker = platform::MessageChannel::create(worker.get());
    worker->setSharedProperty("workerToMain", mWorkerToMain);
    worker->setSharedProperty("mainToWorker", mMainToWorker);
    mWorkerToMain->listen(EventType::ChannelMessage, this, &ZV_Board::onRecognitionComplete);
    worker->start();
}

void ZV_Board::onRecognitionComplete()
{
    if (!mWorkerToMain || !mWorkerToMain->messageAvailable())
        return;
    RecognitionResult result;
    if (!recognitionResultFromValue(mWorkerToMain->receive(), result)) {
        platform::trace("Recognition reply dropped: not seven integers");
        return;
    }
    mLatestResult = result;
    if (panelVisible()) {
        platform::trace("SKIPPING RECOGNITION COMPLETE");
        return;
    }
    if (mGameEngine->mCurrentTaskCorrectlyAndwered)
        return;
    // A reply still on its way when the run stopped is only remembered: it must neither load a bird
    // into an ended game nor start a wait whose end would turn painting on again.
    if (!runActive())
        return;
    // The reading's one judgment.
    if (mGameEngine->mTaskManager->isResultCorrect(result)) {
        disablePainting();
        mAutoRecognitionTimer.reset();
        resetBoard();
        mGameEngine->processResult(result, true);
        return;
    }
    // A later reply leaves a running wait alone; its end shows whichever reading is latest then.
    if (!mAutoRecognitionTimer.running()) {
        mAutoRecognitionTimer.reset();
        mAutoRecognitionTimer.start();
    }
}

void ZV_Board::onAutoRecognition()
{
    if (mGameEngine->mCurrentTaskCorrectlyAndwered || !runActive() || !mLatestResult)
        return;
    disablePainting();
    resetBoard();
    // The latest reading was judged not right when it arrived: a right one is taken at once and
    // ends the wait, and the task does not change while it runs.
    mGameEngine->processResult(*mLatestResult, false);
}

bool ZV_Board::panelVisible() const
{
    return mPanelVisible && mPanelVisible();
}

bool ZV_Board::runActive() const
{
    return mRunActive && mRunActive();
}
