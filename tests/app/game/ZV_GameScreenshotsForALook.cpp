// Screenshots of the game screen by the software renderer, under <build dir>/screenshots/: a run
// with carts on their way, a bird in flight and ink on the board, and the won and lost panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game/GameScreenFixture.h"
#include "platform/sdl/Screenshot.h"

namespace {

class ZV_GameScreenshotsForALook : public GameScreenFixture {
protected:
    void save(const std::string& name)
    {
        const std::string folder = std::string(PONDREL_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const platform::PixelBuffer pixels = platform::Screenshot::take(stage());
        ASSERT_TRUE(platform::Screenshot::savePng(pixels, folder + "/test_" + name + ".png")) << name;
    }
};

TEST_F(ZV_GameScreenshotsForALook, ARunningGame)
{
    startProgram();
    startLevel(0);
    while (!leadingCart())
        advance(FRAME_MS);
    advance(3000);
    ASSERT_TRUE(writeAnswer());
    launch(aimAt(*leadingCart()->mTarget));
    advance(500);
    // A half-written answer: one wavy stroke on the board.
    const fixtures::Polyline wave = fixtures::frames({{700, 580}, {740, 620}, {780, 590}, {820, 640}, {860, 600}}, 12);
    const platform::Point start = game().mBoard->localToGlobal({wave[0].x, wave[0].y});
    hp().pointerDown(start.x, start.y);
    for (size_t i = 1; i < wave.size(); ++i) {
        const platform::Point p = game().mBoard->localToGlobal({wave[i].x, wave[i].y});
        hp().pointerMove(p.x, p.y);
    }
    save("game_running");
}

TEST_F(ZV_GameScreenshotsForALook, TheWonAndTheLostPanel)
{
    startProgram();
    startLevel(0);
    advance(6000);
    endRun(true);
    advance(2000);
    save("game_won");
    tapOn(*game().mYouWonPanel->mBtnRestart);
    advance(6000);
    endRun(false);
    advance(2500);
    save("game_lost");
}

} // namespace
