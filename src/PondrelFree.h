#pragma once
// The application object: the root of the trainer's display tree, the builder of the engines and
// screens, and the host of each layer below it: the trainer's core reaches it as TrainerHost (the
// design size, the fitting, the screen shown, the settings, the main screen's stars), the screens
// as ScreenHost (all that and the components), the game as ZV_GameHost.
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "views/ScreenHost.h"
#include "zorvel/ZV_GameHost.h"

class PondrelFree : public platform::Container, public ScreenHost, public ZV_GameHost {
public:
    // Sets up the display, builds the engines, the sound and the screens in their fixed order, fits
    // the design space to the screen and activates the main screen. Held by a shared_ptr; the
    // caller adds it to the stage.
    PondrelFree();
    ~PondrelFree() override;
    PondrelFree(const PondrelFree&) = delete;
    PondrelFree& operator=(const PondrelFree&) = delete;

    // The design size, the screen ids, the fitting (mScale, mXOffset, mYOffset), mCurrentView, the
    // two settings, mAppIsDeactivated and the components (mGameEngine to mReportView) are the
    // fields of TrainerHost and ScreenHost.

    // Removes the start-up background the first time; later calls do nothing.
    void removeBackground() override;
    // Fits the design space to the screen and re-anchors every screen (a zero size is ignored).
    void setScalingAndPosition();

    // What the core asks: the main screen's star rows.
    void refreshMainScreenStars() override;

    // What the game asks of the program: its store, the main screen's game slots and the way back
    // to the main screen, and the fitting.
    platform::KeyValueStore& gameStore(const std::string& name) override;
    void refreshGameSlots() override;
    void showMainScreen() override;
    double displayScale() const override { return mScale; }
    double displayXOffset() const override { return mXOffset; }
    double displayYOffset() const override { return mYOffset; }

private:
    // The platform's notifications.
    void onStageResize();
    void appDeactivate();
    void appActivate();

    // The start-up background, the same picture as the main screen's own; null once removed.
    platform::BitmapPtr mImgBg;
    bool mImgBgRemoved = false;
};
