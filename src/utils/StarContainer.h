#pragma once
// The row of three stars beside a task-type button: a task type's passed series as up to three
// stars (at 2, 5 and 9), a faint hint of the next star, a sparkle twinkling over the full stars, and
// the star sound with a quick run of sparkles for a newly earned star. It takes no input.
#include <array>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Geometry.h"
#include "platform/Timer.h"

class ScreenHost;
class GameEngine;

class StarContainer : public platform::Container {
public:
    // Sparkle phases.
    static constexpr int SPARKLE_SHOW = 0;
    static constexpr int SPARKLE_HIDE = 1;
    static constexpr int SPARKLE_PAUSE = 2;
    // Sparkle targets: one star, or a fully shown star drawn anew for each sparkle.
    static constexpr int STAR_1 = 0;
    static constexpr int STAR_2 = 1;
    static constexpr int STAR_3 = 2;
    static constexpr int RANDOM_STAR = 3;

    // (x, y): the row's place in its parent; taskType 0 to 11. Reads the progress; shows nothing
    // until the first startAnimation or setStarVisibility.
    StarContainer(double x, double y, int taskType, ScreenHost& app);
    ~StarContainer() override;
    StarContainer(const StarContainer&) = delete;
    StarContainer& operator=(const StarContainer&) = delete;

    // Reads the progress again and sets the stars' opacity (full stars and the hint of the next).
    void setStarVisibility();
    // Greets a newly earned star (sound and its own sparkles) or starts random sparkles when a star
    // is earned; always ends with setStarVisibility.
    void startAnimation();
    // Stops the sparkle (nothing when the progress is 0).
    void stopAnimation();

    // The application object, for the sound manager.
    ScreenHost& mApp;
    // The learning engine, for the task type's progress.
    GameEngine& mGameEngine;
    // The task type whose progress the row shows.
    int mTaskType;
    // The progress at the last look, and the one read by startAnimation.
    int mGameProgress = 0;
    int mNewGameProgress = 0;
    // One tick; its repeat count is the length of the current phase.
    platform::Timer mSparkleTimer;
    // The sparkle's current phase (one of the SPARKLE_ constants).
    int mSparkleState = SPARKLE_PAUSE;
    // Base lengths of a fade and of a pause, in ticks.
    int mSparkleTime = 6;
    int mSparklePauseTime = 34;
    // The star the sparkles go to: a newly earned one, or RANDOM_STAR.
    int mTargetStar = RANDOM_STAR;
    // Where the current sparkle sits: the star, its point list and the point.
    int mSelectedStar = 0;
    const std::array<platform::Point, 5>* mStarPoints = nullptr;
    int mSelectedPoint = 0;
    // The three stars, left to right and growing, each at the opacity of its progress.
    platform::BitmapPtr mImgStar1;
    platform::BitmapPtr mImgStar2;
    platform::BitmapPtr mImgStar3;
    // The one sparkle, faded in and out over a point of a full star.
    platform::BitmapPtr mImgSparkle;
    // Per star, five places for the sparkle's top-left corner, in the row's coordinates.
    std::array<std::array<platform::Point, 5>, 3> mSparklePoints;

private:
    // Passed series that earn star 1, 2 and 3.
    static constexpr int SHOW_STAR_1 = 2;
    static constexpr int SHOW_STAR_2 = 5;
    static constexpr int SHOW_STAR_3 = 9;

    void onSparkleTimer();
    // Puts the sparkle on a point of the target star; false when no star is full (no sparkle then).
    bool positionSparkle();
    // True when the selected star is shown at opacity exactly 1.
    bool isSelectedStarVisible() const;
    // base + base x r ticks, truncated (r uniform in [0, 1)).
    static int drawLength(int base);
    // Restarts the timer's count for a phase of `ticks` ticks.
    void beginPhase(int phase, int ticks);
    platform::Bitmap& star(int index) const;
    // Ticks of the current fade (the fade-out lasts as long as the fade-in before it).
    int mFadeTicks = 0;
};
