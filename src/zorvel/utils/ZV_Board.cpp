#include "zorvel/utils/ZV_Board.h"

#include "platform/Platform.h"
#include "utils/RecognitionMessages.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

using platform::EventType;
using platform::PointerEvent;

ZV_Board::ZV_Board(ZV_GameEngine& gameEngine)
    : InkSurface(INK), mGameEngine(&gameEngine)
{
    // The writing areas' faint highlights lie under the ink.
    mRAM = std::make_shared<ZV_RAM>();
    addChildAt(mRAM, 0);
    mAutoRecognitionTimer.listen(EventType::Timer, this, &ZV_Board::onAutoRecognition);
}

ZV_Board::~ZV_Board()
{
    mAutoRecognitionTimer.stop();
    if (mWorkerToMain)
        mWorkerToMain->unlisten(EventType::ChannelMessage, this, &ZV_Board::onRecognitionComplete);
    if (mListensToStage && platform::Platform::exists()) {
        platform::Stage& s = platform::Platform::current().stage();
        s.unlisten(EventType::PointerUp, this, &ZV_Board::stopPaint);
        s.unlisten(EventType::PointerOut, this, &ZV_Board::stopPaint);
    }
}

void ZV_Board::resetBoard()
{
    wipe();
    mRAM->reset();
}

void ZV_Board::enablePainting()
{
    listenToPen();
    // Releasing the pen anywhere, or leaving the window, ends the stroke too.
    platform::Stage& s = platform::Platform::current().stage();
    s.listen(EventType::PointerUp, this, &ZV_Board::stopPaint);
    s.listen(EventType::PointerOut, this, &ZV_Board::stopPaint);
    mListensToStage = true;
}

void ZV_Board::disablePainting()
{
    stopListeningToPen();
    if (mListensToStage) {
        platform::Stage& s = platform::Platform::current().stage();
        s.unlisten(EventType::PointerUp, this, &ZV_Board::stopPaint);
        s.unlisten(EventType::PointerOut, this, &ZV_Board::stopPaint);
        mListensToStage = false;
    }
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
    stamp(mLastX, mLastY);
    mRAM->startNewVector(mLastX, mLastY);
    mMaxX = STROKE_START_MAX_X;
}

void ZV_Board::painOnMove(PointerEvent& e)
{
    if (!mPaintModeActive)
        return;
    const double x = e.localX;
    const double y = e.localY;
    // Only the move's end point is recorded; the stamps on the way are ink only.
    if (!moveTo(x, y, [this](double sx, double sy) { stamp(sx, sy); }))
        return;
    mRAM->updateVector(x, y);
    if (reachesFurther(x))
        mGameEngine->onBoardPaint(mMaxX);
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
