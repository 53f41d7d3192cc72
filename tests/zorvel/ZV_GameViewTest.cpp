// The first game screen: its layers, the task line and board handed to the engine, the keep-alive
// point that follows the visible screen's corner, a run's start and stop, and the way back to the
// main screen through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/Screenshot.h"
#include "utils/BoardDigitPaths.h"
#include "zorvel/ZorvelBoardFixture.h"
#include "zorvel/utils/physics/ZV_Physx.h"

namespace {

class ZV_GameViewTest : public ZorvelBoardFixture {
protected:
    // True when the 15 x 15 block at (x, y) holds ink and nothing else of the board does.
    bool onlyInkInBlockAt(int x, int y) const
    {
        const platform::PixelBuffer& b = board->bitmapData();
        bool any = false;
        for (int py = 0; py < b.height(); ++py) {
            for (int px = 0; px < b.width(); ++px) {
                const bool inside = px >= x && px < x + 15 && py >= y && py < y + 15;
                if (b.getPixel(px, py) != 0 && !inside)
                    return false;
                any = any || (inside && b.getPixel(px, py) != 0);
            }
        }
        return any;
    }
    void startTask() { engine->mTaskManager->start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT); }
    std::vector<ZV_Operand*> taskLine() const
    {
        return {view->mOperand1.get(), view->mOperator.get(), view->mOperand2.get(), view->mEquals.get(), view->mResult.get()};
    }
};

TEST_F(ZV_GameViewTest, LayersFromTheBackgroundUpAndTheHandOverToTheEngine)
{
    EXPECT_FALSE(view->visible);
    const std::vector<platform::DisplayObject*> layers = {
        view->mImgBg.get(),    view->mPhysx.get(),      view->mOperand1.get(),   view->mOperator.get(),
        view->mOperand2.get(), view->mEquals.get(),     view->mResult.get(),     view->mBoard.get(),
        view->mBtnBack.get(),  view->mBtnAppLink.get(), view->mYouWonPanel.get(), view->mYouLostPanel.get()};
    ASSERT_EQ(view->numChildren(), static_cast<int>(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(view->getChildAt(static_cast<int>(i)).get(), layers[i]) << "layer " << i + 1;
    EXPECT_EQ(view->mImgBg->x, -100);
    EXPECT_EQ(view->mImgBg->y, -100);
    EXPECT_TRUE(view->mImgBg->smoothing);
    EXPECT_EQ(board->x, -100);
    EXPECT_EQ(board->y, -500);
    EXPECT_FALSE(view->mYouWonPanel->visible);
    EXPECT_FALSE(view->mYouLostPanel->visible);
    // The board's areas lie under its ink.
    EXPECT_EQ(board->getChildAt(0).get(), board->mRAM.get());

    EXPECT_EQ(engine->mOperand1, view->mOperand1);
    EXPECT_EQ(engine->mOperator, view->mOperator);
    EXPECT_EQ(engine->mOperand2, view->mOperand2);
    EXPECT_EQ(engine->mEquals, view->mEquals);
    EXPECT_EQ(engine->mResult, view->mResult);
    EXPECT_EQ(engine->mBoard, view->mBoard);
}

TEST_F(ZV_GameViewTest, TheKeepAlivePointFollowsTheVisibleTopLeftCorner)
{
    startTask();
    struct Screen {
        int w, h;
        double scale, yOffset;  // the application's fitting of that screen
        int x, y;               // the keep-alive block's corner on the board
    };
    // 1280 x 1000: scale 1 and a band of 100 above; 2560 x 2000: scale 2 and the same band in design units.
    for (const Screen& s : {Screen{1280, 800, 1, 0, 100, 100}, Screen{1280, 1000, 1, 100, 100, 0},
                            Screen{2560, 2000, 2, 200, 100, 0}}) {
        hp().resize(s.w, s.h);
        app->mScale = s.scale;
        app->mYOffset = s.yOffset;
        view->updateOffset();
        view->activate(0);
        advance(500);
        EXPECT_TRUE(onlyInkInBlockAt(s.x, s.y)) << s.w << " x " << s.h;
    }
}

TEST_F(ZV_GameViewTest, ActivateStartsARunAndStopGameEndsIt)
{
    startTask();
    view->activate(1);
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(view->mRunActive);
    EXPECT_EQ(view->mCurrentGameLevel, 1u);
    EXPECT_TRUE(board->mKeepAliveTimer.running());
    EXPECT_TRUE(painting());
    for (ZV_Operand* e : taskLine())
        EXPECT_TRUE(e->visible);

    // A stroke in progress and a wait running when the run ends.
    scriptedWorker();
    bar(400);
    reply({-1, 4, -1, -1, -1, -1, -1});
    requests();
    down(700, 600);
    move(700, 640);
    ASSERT_TRUE(board->paintModeActive());
    view->stopGame();
    EXPECT_FALSE(view->mRunActive);
    EXPECT_TRUE(view->visible);
    EXPECT_FALSE(board->paintModeActive());
    EXPECT_FALSE(painting());
    EXPECT_FALSE(board->mKeepAliveTimer.running());
    EXPECT_FALSE(board->mAutoRecognitionTimer.running());
    EXPECT_TRUE(inkEmpty());
    EXPECT_TRUE(board->mRAM->mAreas.empty());
    for (ZV_Operand* e : taskLine())
        EXPECT_FALSE(e->visible);
    up(700, 640);
    EXPECT_TRUE(requests().empty());

    // An ask for a panel only starts its wait; the panel comes 2000 ms later.
    view->showYouLostPanel();
    view->showYouWonPanel();
    EXPECT_TRUE(view->mYouLostTimer.running());
    EXPECT_TRUE(view->mYouWonTimer.running());
    EXPECT_FALSE(view->panelVisible());

    // The next run counts readings again.
    startTask();
    view->activate(0);
    EXPECT_TRUE(view->mRunActive);
    EXPECT_EQ(view->mCurrentGameLevel, 0u);
}

TEST_F(ZV_GameViewTest, LeavingStopsTheRunAndAsksTheProgramForTheMainScreen)
{
    startTask();
    view->activate(0);
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_EQ(app->mainScreenShown, 1);
    EXPECT_FALSE(view->visible);
    EXPECT_FALSE(view->mRunActive);
    // Once left, the key is the program's again.
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_EQ(app->mainScreenShown, 1);
}

TEST_F(ZV_GameViewTest, TheInkAndTheHighlightsAreDrawnWhereThePenWent)
{
    startTask();
    view->activate(0);
    scriptedWorker();
    for (const fixtures::Polyline& p : digitpaths::number(42, 300, 560, 100))
        stroke(p);
    const platform::PixelBuffer shot = platform::Screenshot::take(stage());
    const std::string folder = std::string(PONDREL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(platform::Screenshot::savePng(shot, folder + "/test_game_board_42.png"));
    // The 1's stroke of the 4 runs down board x 370 (screen 270), in the dark ink; beside the
    // digits, under the highlight only, the background shows through a faint tint.
    const uint32_t ink = shot.getPixel(270, 160);
    EXPECT_LT((ink >> 16) & 0xFF, 0x60u) << std::hex << ink;
    const uint32_t outside = shot.getPixel(150, 160);
    EXPECT_GT((outside >> 16) & 0xFF, 0x60u) << std::hex << outside;
}

} // namespace
