#include "zorvel/views/ZV_GameView.h"

#include "PondrelFree.h"
#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/Screen.h"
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

ZV_GameView::ZV_GameView(PondrelFree& app) : mApp(app)
{
    visible = false;
    ZV_GameEngine& engine = *mApp.mZVGameEngine;

    mImgBg = ZV_AssetFactory::create(ZV_AssetFactory::ImgBg, true);
    mImgBg->x = -100;
    mImgBg->y = -100;
    addChild(mImgBg);

    mPhysx = std::make_shared<ZV_Physx>(mApp);
    mSling = mPhysx->mSling.get();
    addChild(mPhysx);

    mOperand1 = std::make_shared<ZV_Operand>(engine);
    mOperator = std::make_shared<ZV_Operand>(engine);
    mOperand2 = std::make_shared<ZV_Operand>(engine);
    mEquals = std::make_shared<ZV_Operand>(engine);
    mResult = std::make_shared<ZV_Operand>(engine);
    for (const auto& op : {mOperand1, mOperator, mOperand2, mEquals, mResult})
        addChild(op);

    mBoard = std::make_shared<ZV_Board>(mApp, this);
    mBoard->x = BOARD_X;
    mBoard->y = BOARD_Y;
    addChild(mBoard);

    mBtnBack = Screen::makeButton(ZV_AssetFactory::create(ZV_AssetFactory::ImgBtnBack, true),
                                  ZV_AssetFactory::create(ZV_AssetFactory::ImgBtnBackH, true));
    mBtnBack->setEnabled(false);
    addChild(mBtnBack);

    // The badge answers whenever the screen is shown, panels and the wait included.
    mBtnAppLink = Screen::makeSingleImageButton(AssetFactory::ImgBtnBadgeAppZorvel100_Google);
    mBtnAppLink->listen(EventType::Click, this, &ZV_GameView::onAppLinkClick);
    addChild(mBtnAppLink);

    mYouWonPanel = std::make_shared<ZV_YouWon>(*this, engine);
    mYouLostPanel = std::make_shared<ZV_YouLost>(*this);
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

    engine.setOperands(mOperand1, mOperator, mOperand2, mEquals, mResult, this, mBoard);
    updateOffset();
}

ZV_GameView::~ZV_GameView()
{
    mYouWonTimer.stop();
    mYouLostTimer.stop();
    if (platform::Platform::exists())
        platform::app().unlisten(EventType::KeyDown, this, &ZV_GameView::onKeyPress);
}

platform::PushButtonPtr ZV_GameView::makeRestartButton()
{
    return Screen::makeButtonNormalHitArea(ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Restart, true),
                                           ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Restart_H, true));
}

std::array<ZV_GameView::Control, 1> ZV_GameView::controls() const
{
    return {{{mBtnBack.get(), &ZV_GameView::onBackButtonClick}}};
}

void ZV_GameView::updateOffset()
{
    const double xo = mApp.mXOffset / mApp.mScale;
    const double yo = mApp.mYOffset / mApp.mScale;
    mBtnBack->x = -100 - xo;
    mBtnBack->y = -100 - yo;
    mBtnAppLink->x = PondrelFree::GAME_WIDTH - mBtnAppLink->width() - BADGE_MARGIN + xo;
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
    mApp.mZVGameEngine->showTask();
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
    ++mStopGameCalls;
    mRunActive = false;
    mBoard->mKeepAliveTimer.stop();
    mBoard->mAutoRecognitionTimer.stop();
    mBoard->disablePainting();
    mBoard->resetBoard();
    mApp.mZVGameEngine->hideTask();
    mPhysx->stopPhysics();
}

void ZV_GameView::restart()
{
    mApp.mZVGameEngine->mZVSoundManager->playClick();
    mApp.mZVGameEngine->mTaskManager->mDontRepeat.clear();
    mApp.mZVGameEngine->setNextTask();
    mBoard->resetBoard();
    mBoard->activateKeepAlive();
    // Already attached since activate: attaching again adds nothing.
    enableInteractivity();
    mRunActive = true;
    mApp.mZVGameEngine->showTask();
    mPhysx->startPhysics();
}

// --- the end of a run ---

void ZV_GameView::showYouWonPanel()
{
    ++mShowYouWonPanelCalls;
    mYouWonTimer.reset();
    mYouWonTimer.start();
}

void ZV_GameView::showYouLostPanel()
{
    ++mShowYouLostPanelCalls;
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
    mApp.mZVGameEngine->levelCompleted(mCurrentGameLevel);
    mYouWonPanel->displayLevelCompletedStars();
    mYouWonPanel->visible = true;
    mApp.mZVGameEngine->mZVSoundManager->playWon();
}

void ZV_GameView::onYouLostTimer()
{
    mYouLostPanel->visible = true;
    mApp.mZVGameEngine->mZVSoundManager->playLost();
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
        mApp.mZVGameEngine->mZVSoundManager->playClick();
    stopGame();
    // A panel still pending never comes: a won run left before its panel earns no star.
    mYouWonTimer.stop();
    mYouLostTimer.stop();
    hideYouWonPanel();
    hideYouLostPanel();
    deactivate();
    mApp.mMainView->activate();
}

void ZV_GameView::onAppLinkClick()
{
    Screen::openStorePage(InfoView::STORE_ID_ZORVEL100);
}
