// The trainer drawn frame by frame two ways on the software renderer, only the changed regions and
// whole: every pixel of every frame agrees. The main screen with its turning and drifting scenery,
// a cloud dragged and a resize; a series' task with ink, a recognition, an accepted and a wrong
// answer and the fades; the info and report screens. A still screen draws nothing at all.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFixture.h"
#include "support/RedrawCheck.h"
#include "views/InfoView.h"
#include "views/ReportView.h"

namespace {

class RedrawRegionsTest : public AppFixture {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    // n frames of the program's loop, each drawn both ways and compared.
    void frames(int n, const std::string& scene)
    {
        for (int i = 0; i < n; ++i) {
            advance(FRAME_MS);
            ASSERT_TRUE(check.frame(stage(), scene));
        }
    }
    // A tap on the first shown and enabled button, then frames.
    void tapLive(std::initializer_list<platform::PushButtonPtr> buttons, int n, const std::string& scene)
    {
        for (const platform::PushButtonPtr& b : buttons) {
            if (b && b->enabled() && b->isVisibleOnStage()) {
                tapOn(*b);
                frames(n, scene);
                return;
            }
        }
        FAIL() << scene << ": no button to tap";
    }

    RedrawCheck check{1280, 800};
};

TEST_F(RedrawRegionsTest, TheMainScreenWithItsSceneryACloudDraggedAndAResize)
{
    startApp();
    frames(150, "fade-in and scenery");
    // The scene turns and drifts at 24 ticks a second: most frames draw nothing, the others little.
    EXPECT_LT(check.framesDrawn(), check.frames() * 3 / 4);
    EXPECT_LT(check.area(), int64_t{check.frames()} * 1280 * 800 / 4);

    // A cloud dragged down and left: it goes on top of the other clouds.
    const platform::Point c = centreOf(*main().mCloud1);
    hp().pointerDown(c.x, c.y);
    ASSERT_TRUE(check.frame(stage(), "cloud grabbed"));
    for (int i = 1; i <= 20; ++i) {
        hp().pointerMove(c.x - 9 * i, c.y + 5 * i);
        frames(1, "cloud dragged");
    }
    hp().pointerUp(c.x - 180, c.y + 100);
    frames(10, "cloud dropped");
    // The sun and the leaves stopped and started again, another mode's buttons.
    tapOn(*main().mSun);
    frames(20, "sun stopped");
    tapOn(*main().mSun);
    frames(20, "sun turning back");
    tapOn(*main().mBtnMinusMode);
    frames(20, "minus tab");

    // A narrower screen: every control moves and scales; then the full size again.
    hp().resize(1000, 700);
    frames(20, "resized");
    hp().resize(1280, 800);
    frames(20, "resized back");
}

TEST_F(RedrawRegionsTest, ATaskWithInkARecognitionAnAcceptAndAWrongAnswerCrossedOut)
{
    startApp();
    fadeIn();
    frames(2, "main screen");
    tapOn(*main().mBtnPlus1);
    frames(45, "task fade-in and equation");
    TaskView& t = task();
    // Ink, stroke by stroke, each frame.
    for (const fixtures::Polyline& stroke : digitpaths::number(expected(), 520, 570, 80, 0.3)) {
        writePaths({stroke});
        frames(1, "ink");
    }
    tapLive({t.mBtnRecognize, t.mBtnRecognize2}, 10, "recognition");
    tapLive({t.mBtnAccept, t.mBtnAccept2}, 30, "accepted: slide-out");
    for (int i = 0; i < 120 && !t.mBoard->hasListener(platform::EventType::PointerDown); ++i)
        frames(1, "the next task's fade-in");
    // A wrong answer: read, accepted, crossed out, cleared.
    writeNumber(expected() + 1);
    frames(1, "wrong ink");
    tapLive({t.mBtnRecognize, t.mBtnRecognize2}, 10, "wrong recognition");
    tapLive({t.mBtnAccept, t.mBtnAccept2}, 20, "crossed out");
    tapLive({t.mBtnClear, t.mBtnClear2}, 20, "cleared");
    tapOn(*t.mBtnBack);
    frames(20, "back to the main screen");
}

TEST_F(RedrawRegionsTest, TheInfoAndReportScreensAndAStillScreenDrawsNothing)
{
    startApp();
    engine().mReportPlus.push_back({3, 4, 7, 0, 0, 1});
    engine().mReportPlus.push_back({9, 4, 13, 0, 1, 2});
    engine().mReportMinus.push_back({9, 4, 5, 3, 0, 1});
    fadeIn();
    frames(2, "main screen");
    tapOn(*main().mBtnInfo);
    frames(20, "info fade-in");
    // Nothing moves on the info screen: nothing is drawn.
    frames(5, "info at rest");
    EXPECT_TRUE(check.regionRenderer().lastFrame().regions.empty());
    EXPECT_EQ(check.regionRenderer().lastFrame().draws, 0);

    tapOn(*app->mInfoView->mBtnReport);
    frames(20, "report fade-in");
    ReportView& r = *app->mReportView;
    tapOn(*r.mBtnMinusMode);
    frames(10, "minus report");
    tapOn(*r.mBtnPlusMode);
    frames(10, "plus report");
    hp().pointerDown(centreOf(*r.mBtnScrollDown).x, centreOf(*r.mBtnScrollDown).y);
    frames(20, "scrolling");
    hp().pointerUp(centreOf(*r.mBtnScrollDown).x, centreOf(*r.mBtnScrollDown).y);
    frames(5, "scrolled");
    tapOn(*r.mBtnBack);
    frames(20, "back to info");
    tapLive({app->mInfoView->mBtnMathUS, app->mInfoView->mBtnMathEU}, 5, "notation");
    tapOn(*app->mInfoView->mBtnBack);
    frames(20, "back to the main screen");
}

} // namespace
