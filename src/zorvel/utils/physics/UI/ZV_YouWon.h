#pragma once
// The panel that ends a won run: a picture, the level's stars (one of three strips, the star of
// this win included) and a restart button, which plays the level again.
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"

class ZV_GameEngine;

class ZV_YouWon : public platform::Container {
public:
    // Builds the panel, shown, with every star strip hidden; the game screen hides it and centres it.
    // The engine gives the stars of a level; restart is the game screen's new run of the level
    // played, called after the panel has hidden itself.
    ZV_YouWon(ZV_GameEngine& gameEngine, std::function<void()> restart);
    ~ZV_YouWon() override;
    ZV_YouWon(const ZV_YouWon&) = delete;
    ZV_YouWon& operator=(const ZV_YouWon&) = delete;

    // Top of the restart button in the panel, and the height of the band above it in which the
    // star strips are centred, design units.
    static constexpr double RESTART_Y = 160;
    static constexpr double STARS_BAND = 160;

    // Shows the strip of the stars of gameLevel, the level just won: one, two or three; none for 0
    // (or a count out of range).
    void displayLevelCompletedStars(unsigned gameLevel);

    platform::BitmapPtr mImgPanel;
    platform::BitmapPtr mImgStars1;
    platform::BitmapPtr mImgStars2;
    platform::BitmapPtr mImgStars3;
    platform::PushButtonPtr mBtnRestart;

private:
    // Hides the panel and has the game screen start the level again.
    void onRestartClick();

    ZV_GameEngine& mGameEngine;
    std::function<void()> mRestart;
};
