#include "zorvel/views/ZV_GameView.h"

#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "utils/ScreenKit.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/utils/physics/UI/ZV_YouLost.h"
#include "zorvel/utils/physics/UI/ZV_YouWon.h"
#include "zorvel/utils/physics/ZV_Physx.h"

using platform::EventType;

namespace {

// The badge's distance from the visible top and right edges, design units.
constexpr double BADGE_MARGIN = 5;

} // namespace

ZV_GameView::ZV_GameView(ZV_GameHost& app, ZV_GameEngine& gameEngine) : mApp(app), mGameEngine(gameEngine)
{
    visible = false;
    ZV_GameEngine& engine = mGameEngine;

    mImgBg = ZV_AssetFactory::create(ZV_AssetFactory::ImgBg, true);
    mImgBg->x = -100;
    mImgBg->y = -100;
    addChild(mImgBg);

    mPhysx = std::make_shared<ZV_Physx>(mApp, mGameEngine);
    mSling = mPhysx->mSling.get();
    addChild(mPhysx);
    // What the scene reports goes up to this screen: the run's end, a bird launched (the next task
    // shows), and the director reads the stars of the level being played.
    mPhysx->mRunEnded = [this](bool won) { onRunEnded(won); };
    mSling->mShowNextTask = [&engine] { engine.showTask(); };
    mPhysx->mAI->mLevelStars = [this] { return mGameEngine.getLevelProgress(mCurrentGameLevel); };

    mOperand1 = std::make_shared<ZV_Operand>(engine);
    mOperator = std::make_shared<ZV_Operand>(engine);
    mOperand2 = std::make_shared<ZV_Operand>(engine);
    mEquals = std::make_shared<ZV_Operand>(engine);
    mResult = std::make_shared<ZV_Operand>(engine);
    for (const auto& op : {mOperand1, mOperator, mOperand2, mEquals, mResult})
        addChild(op);

    mBoard = std::make_shared<ZV_Board>(engine);
    mBoard->mPanelVisible = [this] { return panelVisible(); };
    mBoard->mRunActive = [this] { return mRunActive; };
    mBoard->x = BOARD_X;
    mBoard->y = BOARD_Y;
    addChild(mBoard);

    mBtnBack = ScreenKit::makeButton(ZV_AssetFactory::create(ZV_AssetFactory::ImgBtnBack, true),
                                     ZV_AssetFactory::create(ZV_AssetFactory::ImgBtnBackH, true));
    mBtnBack->setEnabled(false);
    addChild(mBtnBack);

    // The badge answers whenever the screen is shown, panels and the wait included.
    mBtnAppLink = ScreenKit::makeSingleImageButton(AssetFactory::ImgBtnBadgeAppZorvel100_Google);
    mBtnAppLink->listen(EventType::Click, this, &ZV_GameView::onAppLinkClick);
    addChild(mBtnAppLink);

    mYouWonPanel = std::make_shared<ZV_YouWon>(engine, [this] { restart(); });
    mYouLostPanel = std::make_shared<ZV_YouLost>([this] { restart(); });
    for (platform::Container* panel : {static_cast<platform::Container*>(mYouWonPanel.get()),
                                       static_cast<platform::Container*>(mYouLostPanel.get())}) {
        panel->x = ZV_GameEngine::GAME_WIDTH / 2 - panel->width() / 2;
        panel->y = PANEL_Y;
        panel->visible = false;
    }
    addChild(mYouWonPanel);
    addChild(mYouLostPanel);

    mYouWonTimer.listen(EventType::Timer, this, &ZV_GameView::onYouWonTimer);
    mYouLostTimer.listen(EventType::Timer, this, &ZV_GameView::onYouLostTimer);

    // A right reading loads a bird; the board and the task line go to the engine.
    engine.mReloadBird = [this] { mSling->reloadBird(); };
    engine.setOperands(mOperand1, mOperator, mOperand2, mEquals, mResult, mBoard);
    updateOffset();
}

ZV_GameView::~ZV_GameView()
{
    mYouWonTimer.stop();
    mYouLostTimer.stop();
    // The engine and the board it holds may outlive this screen: they keep no call into it.
    mGameEngine.mReloadBird = nullptr;
    mBoard->mPanelVisible = nullptr;
    mBoard->mRunActive = nullptr;
    if (platform::Platform::exists())
        platform::app().unlisten(EventType::KeyDown, this, &ZV_GameView::onKeyPress);
}

std::array<ZV_GameView::Control, 1> ZV_GameView::controls() const
{
    return {{{mBtnBack.get(), &ZV_GameView::onBackButtonClick}}};
}

void ZV_GameView::updateOffset()
{
    const double xo = mApp.displayXOffset() / mApp.displayScale();
    const double yo = mApp.displayYOffset() / mApp.displayScale();
    mBtnBack->x = -100 - xo;
    mBtnBack->y = -100 - yo;
    mBtnAppLink->x = ZV_GameEngine::GAME_WIDTH - mBtnAppLink->width() - BADGE_MARGIN + xo;
    mBtnAppLink->y = BADGE_MARGIN - yo;
    mBoard->setKeepAliveCoordiantes(100 - xo, 100 - yo);
    mPhysx->mAI->updateStartPositions();
}

// --- a run ---

void ZV_GameView::activate(unsigned gameLevel)
{
    mBoard->resetBoard();
    mBoard->activateKeepAlive();
    visible = true;
    enableInteractivity();
    mRunActive = true;
    mGameEngine.showTask();
    hideYouWonPanel();
    hideYouLostPanel();
    // The director reads the level's stars when the scene starts.
    mCurrentGameLevel = gameLevel;
    mPhysx->startPhysics();
}

void ZV_GameView::deactivate()
{
    disableInteractivity();
    visible = false;
}

void ZV_GameView::stopGame()
{
    mRunActive = false;
    mBoard->mKeepAliveTimer.stop();
    mBoard->mAutoRecognitionTimer.stop();
    mBoard->disablePainting();
    mBoard->resetBoard();
    mGameEngine.hideTask();
    mPhysx->stopPhysics();
}

void ZV_GameView::restart()
{
    mGameEngine.mZVSoundManager->playClick();
    mGameEngine.mTaskManager->mDontRepeat.clear();
    mGameEngine.setNextTask();
    mBoard->resetBoard();
    mBoard->activateKeepAlive();
    // Already attached since activate: attaching again adds nothing.
    enableInteractivity();
    mRunActive = true;
    mGameEngine.showTask();
    mPhysx->startPhysics();
}

// --- the end of a run ---

void ZV_GameView::onRunEnded(bool won)
{
    stopGame();
    if (won)
        showYouWonPanel();
    else
        showYouLostPanel();
}

void ZV_GameView::showYouWonPanel()
{
    mYouWonTimer.reset();
    mYouWonTimer.start();
}

void ZV_GameView::showYouLostPanel()
{
    mYouLostTimer.reset();
    mYouLostTimer.start();
}

void ZV_GameView::hideYouWonPanel()
{
    mYouWonPanel->visible = false;
}

void ZV_GameView::hideYouLostPanel()
{
    mYouLostPanel->visible = false;
}

bool ZV_GameView::panelVisible() const
{
    return mYouWonPanel->visible || mYouLostPanel->visible;
}

void ZV_GameView::onYouWonTimer()
{
    // The star first, so that the panel shows the stars with this win's.
    mGameEngine.levelCompleted(mCurrentGameLevel);
    mYouWonPanel->displayLevelCompletedStars(mCurrentGameLevel);
    mYouWonPanel->visible = true;
    mGameEngine.mZVSoundManager->playWon();
}

void ZV_GameView::onYouLostTimer()
{
    mYouLostPanel->visible = true;
    mGameEngine.mZVSoundManager->playLost();
}

// --- input and leaving ---

void ZV_GameView::enableInteractivity()
{
    for (const Control& c : controls()) {
        c.button->setEnabled(true);
        c.button->listen(EventType::Click, this, c.handler);
    }
    platform::app().listen(EventType::KeyDown, this, &ZV_GameView::onKeyPress);
}

void ZV_GameView::disableInteractivity()
{
    for (const Control& c : controls()) {
        c.button->setEnabled(false);
        c.button->unlisten(EventType::Click, this, c.handler);
    }
    platform::app().unlisten(EventType::KeyDown, this, &ZV_GameView::onKeyPress);
}

void ZV_GameView::onKeyPress(platform::KeyEvent& e)
{
    if (e.keyCode != platform::KeyEvent::BACK_KEY)
        return;
    e.preventDefault();
    e.stopImmediatePropagation();
    onBackButtonClick();
}

void ZV_GameView::onBackButtonClick()
{
    leaveGame(true);
}

void ZV_GameView::onAppDeactivate()
{
    leaveGame(false);
}

void ZV_GameView::leaveGame(bool playClick)
{
    if (playClick)
        mGameEngine.mZVSoundManager->playClick();
    // The run was won: a child who leaves before the panel keeps the star, which the panel would
    // have awarded (without the panel and its sound).
    if (mYouWonTimer.running())
        mGameEngine.levelCompleted(mCurrentGameLevel);
    stopGame();
    // A panel still pending never comes.
    mYouWonTimer.stop();
    mYouLostTimer.stop();
    hideYouWonPanel();
    hideYouLostPanel();
    deactivate();
    mApp.showMainScreen();
}

void ZV_GameView::onAppLinkClick()
{
    ScreenKit::openStorePage(ScreenKit::STORE_ID_ZORVEL100);
}
