#pragma once
// What the trainer's core knows of the application object above it: the design size and the
// animation tick, how the design space is fitted to the screen, the screen shown, the two settings
// and the background state, which the application object keeps and the core reads and sets, and
// the one call the core makes up to the main screen. The application object implements it; no file of the core includes
// a screen's header or the application object's.
class TrainerHost {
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
    // One animation tick in milliseconds: every timer of the screens, their widgets and the
    // equation's transitions runs at 24 ticks a second.
    static constexpr double TICK_MS = 1000.0 / 24;

    virtual ~TrainerHost() = default;
    TrainerHost(const TrainerHost&) = delete;
    TrainerHost& operator=(const TrainerHost&) = delete;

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

    // The main screen's twelve star rows show their task types' progress again (after a reset).
    virtual void refreshMainScreenStars() = 0;

protected:
    TrainerHost() = default;
};
