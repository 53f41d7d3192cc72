#pragma once
// What the trainer's screens and their widgets know of the application object: everything the
// core knows (the fitting, the screen shown, the settings), the engines and screens it built, by
// which the screens reach each other, and the start-up background that the main screen drops. The
// application object implements it; no screen includes the application object's header.
#include <memory>

#include "utils/TrainerHost.h"

class GameEngine;
class SoundManager;
class MainView;
class InfoView;
class TaskView;
class ReportView;
class ZV_GameEngine;
class ZV_GameView;

class ScreenHost : public TrainerHost {
public:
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
    virtual void removeBackground() = 0;

protected:
    ScreenHost() = default;
};
