#pragma once
// The panel that ends a lost run: a picture and a restart button, which plays the level again.
#include <functional>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"

class ZV_YouLost : public platform::Container {
public:
    // Builds the panel, shown; the game screen hides it and centres it. restart is the game screen's
    // new run of the same level, called after the panel has hidden itself.
    explicit ZV_YouLost(std::function<void()> restart);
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

    std::function<void()> mRestart;
};
