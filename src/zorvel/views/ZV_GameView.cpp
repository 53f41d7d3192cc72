#include "zorvel/views/ZV_GameView.h"

#include "PondrelFree.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/physics/ZV_Physx.h"

ZV_GameView::ZV_GameView(PondrelFree& app) : mApp(app)
{
    visible = false;
    ZV_GameEngine& engine = *mApp.mZVGameEngine;

    mImgBg = ZV_AssetFactory::create(ZV_AssetFactory::ImgBg, true);
    mImgBg->x = -100;
    mImgBg->y = -100;
    addChild(mImgBg);

    mPhysx = std::make_shared<ZV_Physx>(mApp);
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

    mYouWonPanel = std::make_shared<platform::Container>();
    mYouWonPanel->visible = false;
    addChild(mYouWonPanel);
    mYouLostPanel = std::make_shared<platform::Container>();
    mYouLostPanel->visible = false;
    addChild(mYouLostPanel);

    engine.setOperands(mOperand1, mOperator, mOperand2, mEquals, mResult, this, mBoard);
    updateOffset();
}

ZV_GameView::~ZV_GameView() = default;

void ZV_GameView::updateOffset()
{
    const double xo = mApp.mXOffset / mApp.mScale;
    const double yo = mApp.mYOffset / mApp.mScale;
    mBoard->setKeepAliveCoordiantes(100 - xo, 100 - yo);
    mPhysx->mAI->updateStartPositions();
}

void ZV_GameView::activate(unsigned gameLevel)
{
    mBoard->resetBoard();
    mBoard->activateKeepAlive();
    visible = true;
    mRunActive = true;
    mApp.mZVGameEngine->showTask();
    mYouWonPanel->visible = false;
    mYouLostPanel->visible = false;
    mCurrentGameLevel = gameLevel;
}

void ZV_GameView::deactivate()
{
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
}

void ZV_GameView::showYouWonPanel()
{
    ++mShowYouWonPanelCalls;
}

void ZV_GameView::showYouLostPanel()
{
    ++mShowYouLostPanelCalls;
}

bool ZV_GameView::panelVisible() const
{
    return mYouWonPanel->visible || mYouLostPanel->visible;
}
