#include "zorvel/utils/physics/UI/ZV_YouLost.h"

#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/views/ZV_GameView.h"

using platform::EventType;

ZV_YouLost::ZV_YouLost(ZV_GameView& gameView) : mGameView(gameView)
{
    mImgPanel = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouLostPanel, true);
    addChild(mImgPanel);
    mBtnRestart = ZV_GameView::makeRestartButton();
    mBtnRestart->x = (mImgPanel->width() - mBtnRestart->width()) / 2;
    mBtnRestart->y = RESTART_Y;
    addChild(mBtnRestart);
    mBtnRestart->listen(EventType::Click, this, &ZV_YouLost::onRestartClick);
}

ZV_YouLost::~ZV_YouLost() = default;

void ZV_YouLost::onRestartClick()
{
    visible = false;
    mGameView.restart();
}
