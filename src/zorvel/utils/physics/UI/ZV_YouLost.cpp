/*
 * Puts a restart button, centred across, on the lost panel's picture, and on a click hides the
 * panel before calling the function it was given.
 */
#include "zorvel/utils/physics/UI/ZV_YouLost.h"

#include <utility>

#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/physics/UI/ZV_RestartButton.h"

using platform::EventType;

ZV_YouLost::ZV_YouLost(std::function<void()> restart) : mRestart(std::move(restart))
{
    mImgPanel = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouLostPanel, true);
    addChild(mImgPanel);
    mBtnRestart = zv_panels::makeRestartButton();
    // A picture 300 wide and a button 100 wide give x 100.
    mBtnRestart->x = (mImgPanel->width() - mBtnRestart->width()) / 2;
    mBtnRestart->y = RESTART_Y;
    addChild(mBtnRestart);
    mBtnRestart->listen(EventType::Click, this, &ZV_YouLost::onRestartClick);
}

ZV_YouLost::~ZV_YouLost() = default;

void ZV_YouLost::onRestartClick()
{
    visible = false;
    mRestart();
}
