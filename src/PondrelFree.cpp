#include "PondrelFree.h"

#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/ReportView.h"
#include "views/Screen.h"
#include "views/TaskView.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/views/ZV_GameView.h"

using platform::EventType;

PondrelFree::PondrelFree()
{
    platform::Platform& p = platform::Platform::current();

    // Display: the platform draws on black, unscaled from the top-left corner at 60 frames per
    // second; this object does its own fitting on every resize.
    p.listen(EventType::Resize, this, &PondrelFree::onStageResize);

    const std::string language = p.deviceLanguage();
    if (language == "de" || language == "ru")
        mMathLocalization = 2;

    // The main screen's own background: it lies underneath during the main screen's first fade-in.
    mImgBg = Screen::makeBackground(AssetFactory::ImgBg, true);
    addChild(mImgBg);

    p.listen(EventType::Deactivate, this, &PondrelFree::appDeactivate);
    p.listen(EventType::Activate, this, &PondrelFree::appActivate);

    // The engines first: the screens read them while they are built. The trainer's engine may replace
    // both settings by their stored values; the game's engine keeps a notation of its own.
    mGameEngine = std::make_shared<GameEngine>(*this);
    mSoundManager = std::make_shared<SoundManager>(*this);
    mZVGameEngine = std::make_shared<ZV_GameEngine>(*this);
    // The game screen lies beneath the trainer's screens; it hands its task line and board to the
    // game engine while it is built, before the worker module's load can complete.
    mZVGameView = std::make_shared<ZV_GameView>(*this, *mZVGameEngine);
    addChild(mZVGameView);

    mMainView = std::make_shared<MainView>(*this);
    addChild(mMainView);
    mInfoView = std::make_shared<InfoView>(*this);
    addChild(mInfoView);
    mTaskView = std::make_shared<TaskView>(*this);
    addChild(mTaskView);
    mReportView = std::make_shared<ReportView>(*this);
    addChild(mReportView);

    setScalingAndPosition();
    mMainView->activate();
}

PondrelFree::~PondrelFree()
{
    if (platform::Platform::exists()) {
        platform::Platform& p = platform::Platform::current();
        p.unlisten(EventType::Resize, this, &PondrelFree::onStageResize);
        p.unlisten(EventType::Deactivate, this, &PondrelFree::appDeactivate);
        p.unlisten(EventType::Activate, this, &PondrelFree::appActivate);
    }
    // The screens go before the engines they call; the engine keeps the task screen's widgets.
    removeChildren();
    mReportView.reset();
    mTaskView.reset();
    mInfoView.reset();
    mMainView.reset();
    mZVGameView.reset();
    mZVGameEngine.reset();
    mSoundManager.reset();
    mGameEngine.reset();
}

void PondrelFree::onStageResize()
{
    setScalingAndPosition();
}

void PondrelFree::setScalingAndPosition()
{
    const platform::Platform& p = platform::Platform::current();
    const double w = p.screenWidth();
    const double h = p.screenHeight();
    // A screen with no area has nothing to fit to (and would divide by zero below).
    if (w <= 0 || h <= 0)
        return;

    mScale = w / GAME_WIDTH;
    const double hRatio = h / GAME_HEIGHT;
    if (hRatio < mScale) {
        mScale = hRatio;
        mXOffset = (w - GAME_WIDTH * mScale) / 2;
        mYOffset = 0;
    } else {
        mXOffset = 0;
        mYOffset = (h - GAME_HEIGHT * mScale) / 2;
    }
    x = mXOffset;
    y = mYOffset;
    scaleX = scaleY = mScale;

    if (mMainView)
        mMainView->updateOffset();
    if (mInfoView)
        mInfoView->updateOffset();
    if (mTaskView)
        mTaskView->updateOffset();
    if (mReportView)
        mReportView->updateOffset();
    if (mZVGameView)
        mZVGameView->updateOffset();
}

void PondrelFree::appDeactivate()
{
    mSoundManager->stopBgMusic();
    if (mCurrentView == VIEW_MAIN)
        mMainView->stopAnimation();
    // A run is abandoned for the main screen, which records itself.
    if (mCurrentView == VIEW_GAME_ZORVEL)
        mZVGameView->onAppDeactivate();
    mAppIsDeactivated = true;
}

void PondrelFree::appActivate()
{
    if (mCurrentView == VIEW_MAIN)
        mMainView->startAnimation();
    mAppIsDeactivated = false;
}

void PondrelFree::removeBackground()
{
    if (mImgBgRemoved)
        return;
    mImgBgRemoved = true;
    removeChild(mImgBg);
    mImgBg.reset();
}

void PondrelFree::refreshMainScreenStars()
{
    if (mMainView)
        mMainView->updateStarsVisibility();
}

platform::KeyValueStore& PondrelFree::gameStore(const std::string& name)
{
    return platform::Platform::current().store(name);
}

void PondrelFree::refreshGameSlots()
{
    if (mMainView)
        mMainView->updateZorvelGameButtons();
}

void PondrelFree::showMainScreen()
{
    mMainView->activate();
}
