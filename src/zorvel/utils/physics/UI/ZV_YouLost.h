#pragma once
// The panel that ends a lost run: a picture and a restart button, which plays the level again.
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"

class ZV_GameView;

class ZV_YouLost : public platform::Container {
public:
    // Builds the panel, shown; the game screen hides it and centres it.
    explicit ZV_YouLost(ZV_GameView& gameView);
    ~ZV_YouLost() override;
    ZV_YouLost(const ZV_YouLost&) = delete;
    ZV_YouLost& operator=(const ZV_YouLost&) = delete;

    // Top of the restart button in the panel, design units.
    static constexpr double RESTART_Y = 160;

    platform::BitmapPtr mImgPanel;
    platform::PushButtonPtr mBtnRestart;

private:
    // Hides the panel and has the game screen start the level again.
    void onRestartClick();

    ZV_GameView& mGameView;
};
