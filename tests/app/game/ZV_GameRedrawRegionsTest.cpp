// The game drawn frame by frame two ways on the software renderer, only the changed regions and
// whole: every pixel of every frame agrees. A run with the carts rolling in, answers written stroke
// by stroke under their areas' highlights, birds pulled, launched and split, hits with their
// effects and the task line moving on; a resize during the run; the won and the lost panel.
#include <gtest/gtest.h>

#include <string>

#include "support/RedrawCheck.h"
#include "app/game/GameScreenFixture.h"
#include "zorvel/utils/physics/UI/ZV_YouLost.h"
#include "zorvel/utils/physics/UI/ZV_YouWon.h"

namespace {

class ZV_GameRedrawRegionsTest : public GameScreenFixture {
protected:
    // n frames of the program's loop, each drawn both ways and compared.
    void frames(int n, const std::string& scene)
    {
        for (int i = 0; i < n; ++i) {
            advance(FRAME_MS);
            ASSERT_TRUE(check.frame(stage(), scene));
        }
    }
    // The asked number written stroke by stroke, a frame after each; then the worker's reading.
    void writeAnswerInFrames()
    {
        for (const fixtures::Polyline& stroke : digitpaths::number(asked(), 300, 560, 100)) {
            writePathsOn(*game().mBoard, {stroke});
            frames(2, "a stroke and its area's highlight");
        }
        ASSERT_TRUE(hp().runUntil([&] { return sling().birdInSling()->visible; })) << "no bird in the sling";
        frames(2, "the bird in the sling, the board wiped");
    }
    // The loaded bird pulled to the aim in steps, a frame after each, and let go.
    void launchInFrames(platform::Point pull)
    {
        const platform::Point rest = physx().localToGlobal({sling().birdInSling()->x, sling().birdInSling()->y});
        const platform::Point to = physx().localToGlobal(pull);
        hp().pointerDown(rest.x, rest.y);
        for (int i = 1; i <= 6; ++i) {
            hp().pointerMove(rest.x + (to.x - rest.x) * i / 6, rest.y + (to.y - rest.y) * i / 6);
            frames(1, "the bird pulled, the dots");
        }
        hp().pointerUp(to.x, to.y);
        frames(1, "the bird let go");
    }

    RedrawCheck check{1280, 800};
};

TEST_F(ZV_GameRedrawRegionsTest, ARunWithCartsBirdsASplitEffectsAndAResize)
{
    startProgram();
    ASSERT_TRUE(check.frame(stage(), "main screen"));
    startLevel(0);
    frames(2, "the game shown");
    for (int i = 0; i < 2400 && !leadingCart(); ++i)
        frames(1, "the carts rolling in");
    ASSERT_NE(leadingCart(), nullptr);

    writeAnswerInFrames();
    launchInFrames(aimAt(*leadingCart()->mTarget));
    frames(40, "a bird in flight, the next task");
    // A wrong answer: its reading waits, then shows in the wrong answer's digits.
    writePathsOn(*game().mBoard, digitpaths::number(asked() == 7 ? 1 : 7, 300, 560, 100));
    ASSERT_TRUE(hp().runUntil([&] { return game().mBoard->mAutoRecognitionTimer.running(); })) << "no reading";
    frames(80, "a reading that is not the answer, shown after the wait");

    writeAnswerInFrames();
    launchInFrames(aimAt(*leadingCart()->mTarget));
    frames(6, "the second bird in flight");
    // From the second launch on, the split button splits the bird in flight into three.
    ASSERT_TRUE(physx().splitBirdButtonShown());
    tapOn(*physx().splitBirdButton());
    frames(1, "split");
    EXPECT_GE(birdsInFlight(), 3);
    for (int i = 0; i < 240 && birdsInFlight() > 0; ++i)
        frames(1, "birds in flight, hits and their effects");
    frames(60, "the effects fading");

    // A narrower screen during the run: everything moves and scales; then the full size again.
    hp().resize(1000, 700);
    frames(20, "resized");
    hp().resize(1280, 800);
    frames(20, "resized back");
    EXPECT_LT(check.area(), int64_t{check.frames()} * 1280 * 800 / 3) << "the frames were drawn nearly whole";
}

TEST_F(ZV_GameRedrawRegionsTest, TheWonAndTheLostPanel)
{
    startProgram();
    startLevel(0);
    frames(120, "a run");
    endRun(true);
    frames(150, "won: the panel after its wait");
    tapOn(*game().mYouWonPanel->mBtnRestart);
    frames(60, "restarted");
    endRun(false);
    frames(150, "lost: the panel after its wait");
    tapOn(*game().mYouLostPanel->mBtnRestart);
    frames(30, "restarted again");
    tapOn(*game().mBtnBack);
    frames(30, "back to the main screen");
}

} // namespace
