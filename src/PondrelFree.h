#pragma once
// The application object: the root of the trainer's display tree and the hub through which the
// engines and screens reach each other.
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Container.h"

class GameEngine;
class SoundManager;
class MainView;
class InfoView;
class TaskView;
class ReportView;
class ZV_GameEngine;
class ZV_GameView;

class PondrelFree : public platform::Container {
public:
    // Design space in design units.
    static constexpr int GAME_WIDTH = 1280;
    static constexpr int GAME_HEIGHT = 800;
    // Screen ids held in mCurrentView.
    static constexpr int VIEW_MAIN = 0;
    static constexpr int VIEW_INFO = 1;
    static constexpr int VIEW_REPORT = 2;
    static constexpr int VIEW_TASK = 3;
    static constexpr int VIEW_GAME_ZORVEL = 9;

    // Sets up the display, builds the engines, the sound and the screens in their fixed order, fits
    // the design space to the screen and activates the main screen. Held by a shared_ptr; the
    // caller adds it to the stage.
    PondrelFree();
    // For tests that build single components by hand: sets the defaults and builds nothing.
    struct Bare {};
    explicit PondrelFree(Bare) {}
    ~PondrelFree() override;
    PondrelFree(const PondrelFree&) = delete;
    PondrelFree& operator=(const PondrelFree&) = delete;

    // Screen pixels per design unit, and the letterbox bands in screen pixels (at most one non-zero).
    double mScale = 1;
    double mXOffset = 0;
    double mYOffset = 0;
    // The screen shown now.
    int mCurrentView = VIEW_MAIN;
    // Task screen button layout: 1 (default) or 2.
    int mTaskViewButtonLayout = 1;
    // Notation of multiplication and division: 1 (x and ÷, default) or 2 (· and :).
    int mMathLocalization = 1;
    // True while the app is in the background.
    bool mAppIsDeactivated = false;

    // The components, built once at start-up in this order.
    std::shared_ptr<GameEngine> mGameEngine;
    std::shared_ptr<SoundManager> mSoundManager;
    std::shared_ptr<ZV_GameEngine> mZVGameEngine;
    std::shared_ptr<ZV_GameView> mZVGameView;
    std::shared_ptr<MainView> mMainView;
    std::shared_ptr<InfoView> mInfoView;
    std::shared_ptr<TaskView> mTaskView;
    std::shared_ptr<ReportView> mReportView;

    // Removes the start-up background the first time; later calls do nothing.
    void removeBackground();
    // Fits the design space to the screen and re-anchors every screen (a zero size is ignored).
    void setScalingAndPosition();

private:
    // The platform's notifications.
    void onStageResize();
    void appDeactivate();
    void appActivate();

    // The start-up background, the same picture as the main screen's own; null once removed.
    platform::BitmapPtr mImgBg;
    bool mImgBgRemoved = false;
    // True when this object listens to the platform (the full start-up, not a bare one).
    bool mListensToPlatform = false;
};
