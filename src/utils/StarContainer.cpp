/*
 * Shows a task type's progress as three stars and runs a sparkle over the full ones. One timer
 * drives a cycle of pause, fade-in and fade-out: beginPhase sets the phase and its length, and
 * onSparkleTimer acts on each tick and begins the next phase. The progress kept from the last look
 * is compared with the engine's current one to tell a newly earned star, so startAnimation has to
 * run before setStarVisibility refreshes that value. Star opacity doubles as state, since the
 * sparkle may only choose a random star whose opacity is exactly 1.
 */
#include "utils/StarContainer.h"

#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/ScreenHost.h"

using platform::EventType;

namespace {

constexpr double STAR_SCALE_1 = 0.8;
constexpr double STAR_SCALE_2 = 0.85;
constexpr double STAR_SCALE_3 = 0.9;
constexpr double STAR_GAP = 8;

} // namespace

StarContainer::StarContainer(double x, double y, int taskType, ScreenHost& app)
    : mApp(app), mGameEngine(*app.mGameEngine), mTaskType(taskType), mSparkleTimer(TrainerHost::TICK_MS, 1),
      mSparklePoints{{
          {{{-27, -50}, {15, -24}, {0, 23}, {-48, 25}, {-63, -21}}},
          {{{78, -52}, {125, -24}, {108, 25}, {56, 27}, {38, -22}}},
          {{{188, -54}, {233, -26}, {218, 28}, {166, 28}, {149, -21}}},
      }}
{
    mImgStar1 = AssetFactory::create(AssetFactory::ImgStar, true);
    mImgStar2 = AssetFactory::create(AssetFactory::ImgStar, true);
    mImgStar3 = AssetFactory::create(AssetFactory::ImgStar, true);
    mImgSparkle = AssetFactory::create(AssetFactory::ImgSparkle, true);

    mImgStar1->scaleX = mImgStar1->scaleY = STAR_SCALE_1;
    mImgStar2->scaleX = mImgStar2->scaleY = STAR_SCALE_2;
    mImgStar3->scaleX = mImgStar3->scaleY = STAR_SCALE_3;
    mImgStar1->x = 0;
    mImgStar2->x = mImgStar1->width() + STAR_GAP;
    mImgStar3->x = mImgStar2->x + mImgStar2->width() + STAR_GAP;
    mImgStar3->y = 0;
    // Stars 1 and 2 move down by half their height difference from star 3, which gives the row a
    // common centre line.
    mImgStar1->y = (mImgStar3->height() - mImgStar1->height()) / 2;
    mImgStar2->y = (mImgStar3->height() - mImgStar2->height()) / 2;

    for (const platform::BitmapPtr& img : {mImgStar1, mImgStar2, mImgStar3, mImgSparkle}) {
        img->alpha = 0;
        addChild(img);
    }
    this->x = x;
    this->y = y;
    // The invisible sparkle reaches over the button beside the row: touches must pass through.
    pointerTransparent = true;

    mGameProgress = mGameEngine.getProgress(mTaskType);
}

StarContainer::~StarContainer() = default;

platform::Bitmap& StarContainer::star(int index) const
{
    switch (index) {
    case STAR_1: return *mImgStar1;
    case STAR_2: return *mImgStar2;
    default: return *mImgStar3;
    }
}

void StarContainer::setStarVisibility()
{
    mGameProgress = mGameEngine.getProgress(mTaskType);
    // The thresholds set the full stars, then the switch overrides at most one star with a hint.
    // Progress 3 gives star 1 at 1, star 2 at 0.3 and star 3 at 0.
    const int p = mGameProgress;
    double s1 = p >= SHOW_STAR_1 ? 1 : 0;
    double s2 = p >= SHOW_STAR_2 ? 1 : 0;
    double s3 = p >= SHOW_STAR_3 ? 1 : 0;
    // The hint of the next star grows as the child comes nearer to it.
    switch (p) {
    case 1: s1 = 0.4; break;
    case 2: s2 = 0.1; break;
    case 3: s2 = 0.3; break;
    case 4: s2 = 0.5; break;
    case 5: s3 = 0.1; break;
    case 6: s3 = 0.2; break;
    case 7: s3 = 0.35; break;
    case 8: s3 = 0.5; break;
    default: break;
    }
    mImgStar1->alpha = s1;
    mImgStar2->alpha = s2;
    mImgStar3->alpha = s3;
}

// A base of 34 gives 34 to 67 ticks and a base of 6 gives 6 to 11, while a base of 1 gives 1 each
// time because the fraction is cut off.
int StarContainer::drawLength(int base)
{
    return static_cast<int>(base + base * platform::random());
}

void StarContainer::beginPhase(int phase, int ticks)
{
    mSparkleState = phase;
    mSparkleTimer.reset();
    mSparkleTimer.repeatCount = ticks;
    mSparkleTimer.start();
}

void StarContainer::startAnimation()
{
    mNewGameProgress = mGameEngine.getProgress(mTaskType);
    const int p = mGameProgress;
    const int q = mNewGameProgress;
    // A star counts as newly earned only when progress went up by exactly one step onto its
    // threshold, such as 4 to 5 for star 2. Other changes, and no change, lead to random sparkles.
    if (q >= SHOW_STAR_1) {
        const bool earned1 = p == SHOW_STAR_1 - 1 && q == SHOW_STAR_1;
        const bool earned2 = p == SHOW_STAR_2 - 1 && q == SHOW_STAR_2;
        const bool earned3 = p == SHOW_STAR_3 - 1 && q == SHOW_STAR_3;
        if (earned1 || earned2 || earned3) {
            mTargetStar = earned1 ? STAR_1 : earned2 ? STAR_2 : STAR_3;
            mSparkleTime = 3;
            mSparklePauseTime = 1;
            mApp.mSoundManager->playStarSound();
        } else {
            mTargetStar = RANDOM_STAR;
            mSparkleTime = 6;
            mSparklePauseTime = 34;
        }
        mImgSparkle->alpha = 0;
        mSparkleTimer.listen(EventType::Timer, this, &StarContainer::onSparkleTimer);
        beginPhase(SPARKLE_PAUSE, drawLength(mSparklePauseTime));
    }
    // Must come after the comparison above, because it overwrites mGameProgress; a second call
    // without new progress then greets nothing.
    setStarVisibility();
}

void StarContainer::stopAnimation()
{
    if (mGameProgress <= 0)
        return;
    mSparkleTimer.reset();
    mImgSparkle->alpha = 0;
    mSparkleTimer.unlisten(EventType::Timer, this, &StarContainer::onSparkleTimer);
}

void StarContainer::onSparkleTimer()
{
    const int n = mSparkleTimer.currentCount();
    switch (mSparkleState) {
    case SPARKLE_PAUSE:
        if (n < mSparkleTimer.repeatCount)
            return;
        if (!positionSparkle()) {
            // No full star to sparkle on: this cycle is skipped.
            beginPhase(SPARKLE_PAUSE, drawLength(mSparklePauseTime));
            return;
        }
        mFadeTicks = drawLength(mSparkleTime);
        beginPhase(SPARKLE_SHOW, mFadeTicks);
        return;
    case SPARKLE_SHOW:
        // With a fade of 4 ticks the opacity goes 0.25, 0.5, 0.75, 1. The divisor is at least 3,
        // the smaller of the two base lengths.
        mImgSparkle->alpha = static_cast<double>(n) / mFadeTicks;
        if (n >= mFadeTicks)
            beginPhase(SPARKLE_HIDE, mFadeTicks);
        return;
    default:
        mImgSparkle->alpha = 1 - static_cast<double>(n) / mFadeTicks;
        if (n >= mFadeTicks)
            beginPhase(SPARKLE_PAUSE, drawLength(mSparklePauseTime));
        return;
    }
}

bool StarContainer::positionSparkle()
{
    if (mTargetStar == RANDOM_STAR) {
        // Without this check the draw below would never end when no star is full.
        if (mImgStar1->alpha != 1 && mImgStar2->alpha != 1 && mImgStar3->alpha != 1)
            return false;
        do {
            mSelectedStar = static_cast<int>(3 * platform::random());
        } while (!isSelectedStarVisible());
    } else {
        mSelectedStar = mTargetStar;
    }
    mStarPoints = &mSparklePoints[static_cast<size_t>(mSelectedStar)];
    // The random factor stays below 1, so the index runs from 0 to 4.
    mSelectedPoint = static_cast<int>(static_cast<double>(mStarPoints->size()) * platform::random());
    const platform::Point& point = (*mStarPoints)[static_cast<size_t>(mSelectedPoint)];
    mImgSparkle->x = point.x;
    mImgSparkle->y = point.y;
    return true;
}

bool StarContainer::isSelectedStarVisible() const
{
    return star(mSelectedStar).alpha == 1;
}
