// The program in-process through the real SDL backend under the dummy video and audio drivers: SDL
// mouse and touch events at window coordinates go through the platform's event handling, fitting
// and hit test. A child starts on the main screen, taps a live task type, writes every answer with
// a finger, recognizes and accepts it, and comes back to the main screen with the star earned and
// the progress in the store file; a series failed is in the store file as the main screen comes
// back. The loop's clock is stepped by whole frames, so the run takes
// as long as its drawing, not as long as a child would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "platform/KeyValueStore.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/SteppedSdlPlatform.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/GameEngine.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/StarContainer.h"
#include "utils/fakes/GameEngineProbe.h"
#include "views/MainView.h"
#include "views/TaskView.h"

namespace fs = std::filesystem;

namespace {

class SdlSeriesTest : public ::testing::Test {
protected:
    static constexpr int WINDOW_W = 960;
    static constexpr int WINDOW_H = 540;

    SdlSeriesTest() : mHome(fs::temp_directory_path() / ("pondrel-series-" + std::to_string(::getpid())))
    {
        fs::remove_all(mHome);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", mHome.c_str(), 1);
    }
    ~SdlSeriesTest() override
    {
        if (sdl) {
            sdl->stage().removeChildren();
            app.reset();
            sdl.reset();
        }
        std::error_code ec;
        fs::remove_all(mHome, ec);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            sdl->frame();
    }
    // Runs frames until a condition holds (at most `limit` frames).
    bool until(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit && !done(); ++i)
            sdl->frame();
        return done();
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A mouse click at the centre of a control, in window pixels: the press and the release each in a
    // frame of its own, or both pushed for the next frame.
    void click(const platform::DisplayObject& o, bool framed = true)
    {
        const platform::Rect b = o.bounds();
        const platform::Point p = o.parent()->localToGlobal({b.x + b.w / 2, b.y + b.h / 2});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = sdl->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            push(e);
            if (framed)
                sdl->frame();
        }
    }
    // Escape pushed for the next frame.
    void escape()
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = sdl->windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_ESCAPE;
        push(e);
    }
    int expectedAnswer() { return GameEngineProbe::expectedNumber(*app->mGameEngine); }
    // Once the board takes strokes: writes the task's answer (plus `wrongBy`) with a finger,
    // recognizes it and accepts it.
    void writeAndAccept(int wrongBy = 0)
    {
        TaskView& task = *app->mTaskView;
        ASSERT_TRUE(until([&] { return writing(); }));
        const int number = expectedAnswer() + wrongBy;
        // Written at the lower left, clear of the equation's shifting part and of the buttons.
        for (const fixtures::Polyline& stroke : digitpaths::number(number, 160, 620, 80, 0.3))
            sdl->touchStroke(*task.mBoard, stroke);
        ASSERT_TRUE(task.mBtnRecognize2->visible);
        click(*task.mBtnRecognize2);
        ASSERT_EQ(app->mGameEngine->mBoardState, GameEngine::BOARD_STATE_RECOGNITION_SUCCESS) << "wrote " << number;
        ASSERT_TRUE(task.mBtnAccept2->visible);
        click(*task.mBtnAccept2);
    }
    // The store file as the next start (or what a kill leaves) finds it.
    platform::KeyValueStore onDisk() const { return platform::KeyValueStore("appData", sdl->dataFolder()); }
    // Starts the program on a store whose plus-1 progress is `passed`.
    void startWithProgress(int passed)
    {
        sdl = std::make_unique<SteppedSdlPlatform>(WINDOW_W, WINDOW_H);
        platform::KeyValueStore& store = sdl->store("appData");
        std::vector<int> progress(12, 0);
        progress[GameEngine::TASK_TYPE_PLUS_1] = passed;
        store.set("gameProgress", platform::Value::ints(progress));
        store.write();
        app = std::make_shared<PondrelFree>();
        sdl->stage().addChild(app);
    }
    bool writing() { return app->mTaskView->mBoard->hasListener(platform::EventType::PointerDown); }

    fs::path mHome;
    std::unique_ptr<SteppedSdlPlatform> sdl;
    std::shared_ptr<PondrelFree> app;
};

} // namespace

TEST_F(SdlSeriesTest, AChildPlaysAWholeSeriesAndComesBackToANewStar)
{
    sdl = std::make_unique<SteppedSdlPlatform>(WINDOW_W, WINDOW_H);
    ASSERT_EQ(sdl->screenWidth(), WINDOW_W);
    // A previous run passed one plus-1 series: the next pass earns the first star.
    {
        platform::KeyValueStore& store = sdl->store("appData");
        std::vector<int> progress(12, 0);
        progress[GameEngine::TASK_TYPE_PLUS_1] = 1;
        store.set("gameProgress", platform::Value::ints(progress));
        store.write();
    }
    app = std::make_shared<PondrelFree>();
    sdl->stage().addChild(app);
    EXPECT_NEAR(app->mScale, WINDOW_H / 800.0, 1e-12);
    EXPECT_NEAR(app->mXOffset, (WINDOW_W - 1280 * app->mScale) / 2, 1e-9);

    MainView& main = *app->mMainView;
    TaskView& task = *app->mTaskView;
    GameEngine& engine = *app->mGameEngine;
    ASSERT_TRUE(until([&] { return main.mBtnPlus1->enabled(); }));
    EXPECT_DOUBLE_EQ(main.mStarsPlus1->mImgStar1->alpha, 0.4);

    click(*main.mBtnPlus1);
    ASSERT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    const int questions = GameEngineProbe::numberOfQuestions(engine);
    ASSERT_GE(questions, 20);

    for (int q = 0; q < questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        ASSERT_NO_FATAL_FAILURE(writeAndAccept());
        ASSERT_EQ(engine.mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
        EXPECT_EQ(task.mProgressBar->mProgress, q + 1);
    }
    // The last slide-out ends the series: back to the main screen, which greets the new star.
    ASSERT_TRUE(until([&] { return app->mCurrentView == PondrelFree::VIEW_MAIN; }));
    EXPECT_FALSE(task.visible);
    ASSERT_TRUE(until([&] { return main.mBtnPlus1->enabled(); }));
    EXPECT_EQ(engine.getProgress(GameEngine::TASK_TYPE_PLUS_1), 2);
    EXPECT_EQ(main.mStarsPlus1->mImgStar1->alpha, 1);
    EXPECT_DOUBLE_EQ(main.mStarsPlus1->mImgStar2->alpha, 0.1);
    EXPECT_EQ(main.mStarsPlus1->mTargetStar, StarContainer::STAR_1);
    EXPECT_NE(app->mSoundManager->mStarSoundChannel, nullptr);

    // The store file holds the new progress.
    platform::KeyValueStore onDisk("appData", sdl->dataFolder());
    const platform::Value* progress = onDisk.get("gameProgress");
    ASSERT_NE(progress, nullptr);
    std::vector<int> values;
    ASSERT_TRUE(progress->asInts(values));
    ASSERT_EQ(values.size(), 12u);
    EXPECT_EQ(values[GameEngine::TASK_TYPE_PLUS_1], 2);
    EXPECT_TRUE(fs::path(sdl->dataFolder()).string().rfind(mHome.string(), 0) == 0) << sdl->dataFolder();
}

TEST_F(SdlSeriesTest, AFailedSeriesIsOnDiskTheMomentItEnds)
{
    // From eight passed series one mistake is allowed; the child makes two and finishes the series.
    // What the file holds as the main screen comes back is what a kill at that moment leaves.
    startWithProgress(8);
    GameEngine& engine = *app->mGameEngine;
    ASSERT_TRUE(until([&] { return app->mMainView->mBtnPlus1->enabled(); }));
    click(*app->mMainView->mBtnPlus1);
    ASSERT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    const int questions = GameEngineProbe::numberOfQuestions(engine);
    ASSERT_EQ(questions, 24);
    std::vector<int> wrongTasks;
    for (int q = 0; q < questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        if (q == 3 || q == 10) {
            ASSERT_NO_FATAL_FAILURE(writeAndAccept(1));
            ASSERT_EQ(engine.mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_WRONG);
            wrongTasks.push_back(GameEngineProbe::operand1(engine));
            click(*app->mTaskView->mBtnClear2);
        }
        ASSERT_NO_FATAL_FAILURE(writeAndAccept());
        ASSERT_EQ(engine.mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
    }
    ASSERT_TRUE(until([&] { return app->mCurrentView == PondrelFree::VIEW_MAIN; }));
    EXPECT_EQ(engine.getProgress(GameEngine::TASK_TYPE_PLUS_1), 8) << "failed: no progress";

    const platform::KeyValueStore disk = onDisk();
    std::vector<int> progress;
    ASSERT_TRUE(disk.get("gameProgress")->asInts(progress));
    EXPECT_EQ(progress[GameEngine::TASK_TYPE_PLUS_1], 8);
    const platform::Value::List& report = disk.get("reportPlus")->list();
    ASSERT_EQ(report.size(), 2u);
    std::vector<int> firsts;
    for (const platform::Value& entry : report) {
        std::vector<int> e;
        ASSERT_TRUE(entry.asInts(e));
        EXPECT_EQ(e[GameEngine::REPORT_WRONG_ANSWERS], 1);
        EXPECT_EQ(e[GameEngine::REPORT_RIGHT_ANSWERS], 1);
        firsts.push_back(e[GameEngine::OPERAND_1]);
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(wrongTasks.begin(), wrongTasks.end());
    EXPECT_EQ(firsts, wrongTasks);
}

TEST_F(SdlSeriesTest, ATapAndEscapeInOneFrameOpenTheScreenWhichDropsTheKeyInItsFadeIn)
{
    // The tap comes first, as it came: the screen it opens takes the key, and drops it while it fades
    // in; the key never reaches the main screen's quit.
    sdl = std::make_unique<SteppedSdlPlatform>(WINDOW_W, WINDOW_H);
    app = std::make_shared<PondrelFree>();
    sdl->stage().addChild(app);
    MainView& main = *app->mMainView;
    const struct {
        const char* what;
        const platform::DisplayObject* button;
        int view;
    } taps[] = {
        {"a task-type button", main.mBtnPlus1.get(), PondrelFree::VIEW_TASK},
        {"the info button", main.mBtnInfo.get(), PondrelFree::VIEW_INFO},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.what);
        ASSERT_TRUE(until([&] { return main.mBtnPlus1->enabled(); }));
        click(*tap.button, false);
        escape();
        sdl->frame();
        EXPECT_FALSE(sdl->quitRequested());
        EXPECT_EQ(app->mCurrentView, tap.view);
        // Once the screen has faded in, the key goes back to the main screen.
        frames(30);
        EXPECT_EQ(app->mCurrentView, tap.view);
        escape();
        sdl->frame();
        EXPECT_FALSE(sdl->quitRequested());
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    }
}
