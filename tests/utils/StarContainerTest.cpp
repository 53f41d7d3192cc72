// The star rows: star opacity by progress, a newly earned star greeted with the star sound and its
// own quick sparkles, random sparkles only on full stars, a row with no full star left, and rows
// that let touches through to their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "app/AppFixture.h"
#include "utils/fakes/GameEngineProbe.h"

namespace {

class StarContainerTest : public AppFixture {
protected:
    // The app's own rows stand still: only the rows a test makes run.
    StarContainerTest()
    {
        startApp();
        fadeIn();
        main().stopAnimation();
    }

    // A row of task type 4 (never shown by the app's own rows' animation) at the given progress.
    std::shared_ptr<StarContainer> rowAt(int progress)
    {
        setProgress(progress);
        return std::make_shared<StarContainer>(0, 0, TYPE, *app);
    }
    void setProgress(int p) { GameEngineProbe::gameProgress(engine())[TYPE] = p; }

    // One phase of the sparkle cycle as the row went through it.
    struct Phase {
        int state;
        int ticks;
        platform::Point at;  // where the sparkle stood
        double peak;         // the highest opacity seen
    };
    // Runs the row's timer for n ticks from the mark and returns the phases that ended.
    std::vector<Phase> run(StarContainer& row, int n)
    {
        std::vector<Phase> phases;
        Phase cur{row.mSparkleState, 0, {}, 0};
        for (int k = 1; k <= n; ++k) {
            toTick(k);
            ++cur.ticks;
            cur.at = {row.mImgSparkle->x, row.mImgSparkle->y};
            cur.peak = std::max(cur.peak, row.mImgSparkle->alpha);
            // Every phase ends by restarting the timer's count (a pause may follow a pause).
            if (row.mSparkleTimer.currentCount() == 0) {
                phases.push_back(cur);
                cur = {row.mSparkleState, 0, {}, 0};
            }
        }
        return phases;
    }
    // The star whose point list holds a sparkle position, or -1.
    static int starOf(const StarContainer& row, platform::Point p)
    {
        for (int s = 0; s < 3; ++s)
            for (const platform::Point& q : row.mSparklePoints[static_cast<size_t>(s)])
                if (q.x == p.x && q.y == p.y)
                    return s;
        return -1;
    }

    static constexpr int TYPE = 4;
};

} // namespace

TEST_F(StarContainerTest, StarOpacityFollowsTheProgress)
{
    const std::array<std::array<double, 3>, 11> table = {{
        {0, 0, 0}, {0.4, 0, 0}, {1, 0.1, 0}, {1, 0.3, 0}, {1, 0.5, 0}, {1, 1, 0.1},
        {1, 1, 0.2}, {1, 1, 0.35}, {1, 1, 0.5}, {1, 1, 1}, {1, 1, 1},
    }};
    auto row = rowAt(0);
    // Nothing shows before the first look.
    setProgress(5);
    for (const auto& img : {row->mImgStar1, row->mImgStar2, row->mImgStar3, row->mImgSparkle})
        EXPECT_EQ(img->alpha, 0);
    for (int p = 0; p <= 10; ++p) {
        setProgress(p == 10 ? 40 : p);
        row->setStarVisibility();
        EXPECT_DOUBLE_EQ(row->mImgStar1->alpha, table[static_cast<size_t>(p)][0]) << "progress " << p;
        EXPECT_DOUBLE_EQ(row->mImgStar2->alpha, table[static_cast<size_t>(p)][1]) << "progress " << p;
        EXPECT_DOUBLE_EQ(row->mImgStar3->alpha, table[static_cast<size_t>(p)][2]) << "progress " << p;
        EXPECT_EQ(row->mGameProgress, p == 10 ? 40 : p);
    }
}

TEST_F(StarContainerTest, TheStarsAreLaidOutForTheSparklePoints)
{
    auto row = rowAt(9);
    EXPECT_DOUBLE_EQ(row->mImgStar1->scaleX, 0.8);
    EXPECT_DOUBLE_EQ(row->mImgStar2->scaleX, 0.85);
    EXPECT_DOUBLE_EQ(row->mImgStar3->scaleX, 0.9);
    EXPECT_DOUBLE_EQ(row->mImgStar2->x, row->mImgStar1->width() + 8);
    EXPECT_DOUBLE_EQ(row->mImgStar3->x, row->mImgStar2->x + row->mImgStar2->width() + 8);
    EXPECT_EQ(row->mImgStar3->y, 0);
    EXPECT_DOUBLE_EQ(row->mImgStar1->y, (row->mImgStar3->height() - row->mImgStar1->height()) / 2);
    EXPECT_DOUBLE_EQ(row->mImgStar2->y, (row->mImgStar3->height() - row->mImgStar2->height()) / 2);
    EXPECT_EQ(row->numChildren(), 4);
    EXPECT_EQ(row->getChildAt(3), row->mImgSparkle);
}

TEST_F(StarContainerTest, ANewlyEarnedStarPlaysTheStarSoundOnceAndSparklesOnThatStarOnly)
{
    struct Rise {
        int from, to, star;
    };
    for (const Rise& r : {Rise{1, 2, 0}, Rise{4, 5, 1}, Rise{8, 9, 2}}) {
        SCOPED_TRACE("from " + std::to_string(r.from) + " to " + std::to_string(r.to));
        const int starSounds = plays("SndStar");
        auto row = rowAt(r.from);
        setProgress(r.to);
        mark();
        row->startAnimation();
        EXPECT_EQ(plays("SndStar"), starSounds + 1);
        EXPECT_EQ(row->mTargetStar, r.star);
        EXPECT_EQ(row->mGameProgress, r.to);
        const std::vector<Phase> phases = run(*row, 300);
        ASSERT_GT(phases.size(), 30u);
        EXPECT_EQ(phases[0].state, StarContainer::SPARKLE_PAUSE);
        for (size_t i = 0; i < phases.size(); ++i) {
            const Phase& p = phases[i];
            if (p.state == StarContainer::SPARKLE_PAUSE) {
                EXPECT_EQ(p.ticks, 1) << "pause " << i;
                continue;
            }
            EXPECT_GE(p.ticks, 3) << "fade " << i;
            EXPECT_LE(p.ticks, 5) << "fade " << i;
            EXPECT_EQ(starOf(*row, p.at), r.star) << "sparkle " << i << " at " << p.at.x << ", " << p.at.y;
            if (p.state == StarContainer::SPARKLE_SHOW) {
                EXPECT_DOUBLE_EQ(p.peak, 1);
                if (i + 1 < phases.size()) {
                    EXPECT_EQ(phases[i + 1].state, StarContainer::SPARKLE_HIDE);
                    EXPECT_EQ(phases[i + 1].ticks, p.ticks) << "the fade-out lasts as long as the fade-in";
                }
            }
        }
        // A later look with no rise: random sparkles, no sound.
        row->stopAnimation();
        row->startAnimation();
        EXPECT_EQ(row->mTargetStar, StarContainer::RANDOM_STAR);
        EXPECT_EQ(plays("SndStar"), starSounds + 1);
        row->stopAnimation();
    }
}

TEST_F(StarContainerTest, OnlyARiseOntoAThresholdIsANewStar)
{
    for (const auto& [from, to] : {std::pair{0, 2}, std::pair{2, 2}, std::pair{3, 5}, std::pair{5, 6}, std::pair{9, 10}}) {
        auto row = rowAt(from);
        setProgress(to);
        row->startAnimation();
        EXPECT_EQ(row->mTargetStar, StarContainer::RANDOM_STAR) << from << " to " << to;
        row->stopAnimation();
    }
    EXPECT_EQ(plays("SndStar"), 0);
}

TEST_F(StarContainerTest, RandomSparklesFallOnlyOnFullStars)
{
    for (int p : {2, 5, 8, 9}) {
        SCOPED_TRACE("progress " + std::to_string(p));
        auto row = rowAt(p);
        mark();
        row->startAnimation();
        const std::vector<Phase> phases = run(*row, 3000);
        ASSERT_GT(phases.size(), 60u);
        // The first sparkle after a pause of 34 to 67 ticks.
        EXPECT_EQ(phases[0].state, StarContainer::SPARKLE_PAUSE);
        EXPECT_GE(phases[0].ticks, 34);
        EXPECT_LE(phases[0].ticks, 67);
        std::set<int> stars;
        for (const Phase& ph : phases) {
            if (ph.state == StarContainer::SPARKLE_PAUSE) {
                EXPECT_GE(ph.ticks, 34);
                EXPECT_LE(ph.ticks, 67);
            } else {
                EXPECT_GE(ph.ticks, 6);
                EXPECT_LE(ph.ticks, 11);
                stars.insert(starOf(*row, ph.at));
            }
        }
        const std::set<int> full = p >= 9 ? std::set<int>{0, 1, 2} : p >= 5 ? std::set<int>{0, 1} : std::set<int>{0};
        EXPECT_EQ(stars, full);
        row->stopAnimation();
        EXPECT_FALSE(row->mSparkleTimer.running());
        EXPECT_EQ(row->mImgSparkle->alpha, 0);
        EXPECT_EQ(row->mSparkleTimer.currentCount(), 0);
    }
    EXPECT_EQ(plays("SndStar"), 0);
}

TEST_F(StarContainerTest, ARowWithNoFullStarLeftSkipsItsSparklesInsteadOfSearchingForever)
{
    auto row = rowAt(2);
    mark();
    row->startAnimation();
    // The progress is emptied behind the running sparkle's back.
    setProgress(0);
    row->setStarVisibility();
    const std::vector<Phase> phases = run(*row, 400);
    ASSERT_GE(phases.size(), 4u);
    for (const Phase& p : phases) {
        EXPECT_EQ(p.state, StarContainer::SPARKLE_PAUSE);
        EXPECT_EQ(p.peak, 0);
    }
    // Progress 0: stopping does nothing, and nothing runs after the next look.
    row->startAnimation();
    EXPECT_EQ(row->mSparkleState, StarContainer::SPARKLE_PAUSE);
}

TEST_F(StarContainerTest, StopWithNoProgressDoesNothing)
{
    auto row = rowAt(0);
    row->startAnimation();
    EXPECT_FALSE(row->mSparkleTimer.running());
    EXPECT_FALSE(row->mSparkleTimer.hasListener(platform::EventType::Timer));
    row->stopAnimation();
    EXPECT_FALSE(row->mSparkleTimer.running());
    // Progress 1: a faint star, no sparkle, no sound.
    setProgress(1);
    row->startAnimation();
    EXPECT_FALSE(row->mSparkleTimer.running());
    EXPECT_DOUBLE_EQ(row->mImgStar1->alpha, 0.4);
    EXPECT_EQ(plays("SndStar"), 0);
}

TEST_F(StarContainerTest, AStartWhileSparklingChoosesAgainAndTicksOnce)
{
    auto row = rowAt(1);
    setProgress(2);
    mark();
    row->startAnimation();
    run(*row, 3);  // the newly earned star's sparkle is fading in
    ASSERT_EQ(row->mSparkleState, StarContainer::SPARKLE_SHOW);
    row->startAnimation();
    EXPECT_EQ(row->mSparkleState, StarContainer::SPARKLE_PAUSE);
    EXPECT_EQ(row->mTargetStar, StarContainer::RANDOM_STAR);
    EXPECT_EQ(row->mSparkleTimer.currentCount(), 0);
    int ticks = 0;
    row->mSparkleTimer.listenFunction(platform::EventType::Timer, [&](platform::Event&) { ++ticks; });
    mark();
    toTick(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(row->mSparkleTimer.currentCount(), 10);
}

TEST_F(StarContainerTest, StarRowsLetTouchesThroughToTheirButtons)
{
    StarContainer& row = *main().mStarsPlus1;
    // The invisible sparkle on star 1's leftmost point reaches over the button's right part.
    row.mImgSparkle->x = row.mSparklePoints[0][4].x;
    row.mImgSparkle->y = row.mSparklePoints[0][4].y;
    const platform::Point p = row.localToGlobal({row.mImgSparkle->x + 10, row.mImgSparkle->y + 60});
    const platform::Rect button = main().mBtnPlus1->bounds();
    ASSERT_TRUE(button.contains(p.x, p.y));
    EXPECT_EQ(stage().hitTarget(p.x, p.y), main().mBtnPlus1.get());
    hp().tap(p.x, p.y);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
}
