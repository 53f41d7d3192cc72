// The program's screens drawn on the GPU path (GL under Xvfb) and on the software path: each
// screen's pixels agree within the tolerance of filtering, and the GPU frames are drawn only when
// something changed. The GPU's frames are kept under <build>/screenshots/gpu_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/GameScreenFixture.h"
#include "gpu/GpuCanvas.h"
#include "platform/sdl/Screenshot.h"
#include "views/InfoView.h"
#include "views/ReportView.h"
#include "zorvel/utils/physics/UI/ZV_YouLost.h"
#include "zorvel/utils/physics/UI/ZV_YouWon.h"

namespace {


class GpuScreensTest : public GameScreenFixture {
protected:
    // n frames of the program's loop, each drawn on the GPU canvas (only when it changed).
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            advance(FRAME_MS);
            gpu.render(stage());
            ++mFrames;
            mDrawn += gpu.renderer().lastFrame().regions.empty() ? 0 : 1;
        }
    }
    // The screen as it is now on both paths, within the tolerance.
    void look(const std::string& name)
    {
        gpu.render(stage());
        const platform::PixelBuffer onGpu = gpu.pixels();
        const platform::PixelBuffer inSoftware = platform::Screenshot::take(stage());
        platform::Screenshot::savePng(onGpu, std::string(PONDREL_BINARY_DIR) + "/screenshots/gpu_" + name + ".png");
        const PixelDifference d = PixelDifference::of(onGpu, inSoftware);
        EXPECT_TRUE(d.withinTolerance()) << name << " on " << gpu.driver() << ": " << d.text();
        std::printf("%-28s %s: %s\n", name.c_str(), gpu.driver().c_str(), d.text().c_str());
    }

    GpuCanvas gpu{1280, 800};
    int mFrames = 0;
    int mDrawn = 0;
};

TEST_F(GpuScreensTest, TheTrainersScreensMatchTheSoftwarePath)
{
    startApp();
    engine().mReportPlus.push_back({3, 4, 7, 0, 0, 1});
    engine().mReportPlus.push_back({9, 4, 13, 0, 1, 2});
    fadeIn();
    frames(120);
    look("main");
    // The scenery turns at 24 ticks a second: the GPU draws those frames, not all 60.
    EXPECT_LT(mDrawn, mFrames * 3 / 4);
    EXPECT_GT(mDrawn, mFrames / 4);
    tapOn(*main().mBtnMinusMode);
    frames(10);
    look("main_minus");

    tapOn(*main().mBtnInfo);
    frames(30);
    look("info");
    // Nothing moves on the info screen: nothing is drawn.
    const int drawn = mDrawn;
    frames(30);
    EXPECT_EQ(mDrawn, drawn);
    tapOn(*app->mInfoView->mBtnReport);
    frames(30);
    look("report");
    tapOn(*app->mReportView->mBtnBack);
    frames(20);
    tapOn(*app->mInfoView->mBtnBack);
    frames(20);

    tapOn(*main().mBtnPlus1);
    frames(45);
    writeNumber(expected());
    frames(2);
    look("task_ink");
}

TEST_F(GpuScreensTest, TheGameRunningAndItsPanelsMatchTheSoftwarePath)
{
    startProgram();
    startLevel(0);
    for (int i = 0; i < 2400 && !leadingCart(); ++i)
        frames(1);
    ASSERT_TRUE(writeAnswer());
    frames(2);
    look("game_running");
    endRun(true);
    frames(150);
    look("game_won");
    // The panel waits still: nothing is drawn.
    const int drawn = mDrawn;
    frames(30);
    EXPECT_EQ(mDrawn, drawn);
    tapOn(*game().mYouWonPanel->mBtnRestart);
    frames(60);
    endRun(false);
    frames(150);
    look("game_lost");
}

} // namespace
