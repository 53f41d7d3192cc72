/*
 * Builds the win panel's children once in the constructor; later calls only switch visibility.
 * Stars are read from the engine when displayLevelCompletedStars runs, so a win must be recorded
 * before that call.
 */
#include "zorvel/utils/physics/UI/ZV_YouWon.h"

#include <utility>

#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/physics/UI/ZV_RestartButton.h"

using platform::EventType;

ZV_YouWon::ZV_YouWon(ZV_GameEngine& gameEngine, std::function<void()> restart)
    : mGameEngine(gameEngine), mRestart(std::move(restart))
{
    mImgPanel = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouWonPanel, true);
    // Added first, so the strips and the button lie over the picture.
    addChild(mImgPanel);
    const double panelWidth = mImgPanel->width();
    mImgStars1 = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouWonStars1, true);
    mImgStars2 = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouWonStars2, true);
    mImgStars3 = ZV_AssetFactory::create(ZV_AssetFactory::ImgYouWonStars3, true);
    for (const platform::BitmapPtr& stars : {mImgStars1, mImgStars2, mImgStars3}) {
        stars->x = (panelWidth - stars->width()) / 2;
        // A strip 100 high gets y = (160 - 100) / 2 = 30.
        stars->y = (STARS_BAND - stars->height()) / 2;
        stars->visible = false;
        addChild(stars);
    }
    mBtnRestart = zv_panels::makeRestartButton();
    mBtnRestart->x = (panelWidth - mBtnRestart->width()) / 2;
    mBtnRestart->y = RESTART_Y;
    addChild(mBtnRestart);
    mBtnRestart->listen(EventType::Click, this, &ZV_YouWon::onRestartClick);
}

ZV_YouWon::~ZV_YouWon() = default;

void ZV_YouWon::displayLevelCompletedStars(unsigned gameLevel)
{
    const int stars = mGameEngine.getLevelProgress(gameLevel);
    // Setting all three each time also hides the strip left from an earlier win.
    mImgStars1->visible = stars == 1;
    mImgStars2->visible = stars == 2;
    mImgStars3->visible = stars == 3;
}

void ZV_YouWon::onRestartClick()
{
    visible = false;
    // An empty function would throw std::bad_function_call here, with the panel already hidden.
    mRestart();
}
