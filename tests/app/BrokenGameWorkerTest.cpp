// The whole application with a game worker module that throws, or whose entry gives no main class:
// from its entry function as it loads, or on the worker's thread. Each is the game's load error, and
// the program runs on as without the module: the game plays and reads no answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppFixture.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

namespace fs = std::filesystem;

class BrokenGameWorkerTest : public AppFixture {
protected:
    // A module folder whose game worker is the named test module.
    void useGameModule(const std::string& testModule)
    {
        const fs::path folder = fs::path(hp().dataFolder()).parent_path() /
                                (fs::path(hp().dataFolder()).filename().string() + "-modules");
        mModules = folder;
        const fs::path file = folder / (std::string(ZV_GameEngine::WORKER_MODULE) + ".so");
        fs::create_directories(file.parent_path());
        fs::copy_file(testModuleFolder() + "/" + testModule + ".so", file, fs::copy_options::overwrite_existing);
        hp().setModuleFolder(folder.string());
    }
    ~BrokenGameWorkerTest() override
    {
        std::error_code ec;
        if (!mModules.empty())
            fs::remove_all(mModules, ec);
    }

    ZV_GameView& game() { return *app->mZVGameView; }

    fs::path mModules;
};

TEST_F(BrokenGameWorkerTest, AThrowingOrEmptyModuleIsALoadErrorAndTheGamePlaysOnWithoutReadings)
{
    struct Case {
        const char* module;
        bool loadsFirst;  // the UI thread's instance is built: the load completes, then fails
    };
    for (const Case c : {Case{"ThrowingEntryModule", false}, Case{"ThrowingWorkerModule", true},
                         Case{"NullEntryModule", false}, Case{"NullWorkerMainModule", true}}) {
        SCOPED_TRACE(c.module);
        freshPlatform();
        useGameModule(c.module);
        startApp();
        ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("workerLoadError()"); }));
        EXPECT_EQ(hp().hasTrace("workerLoadComplete()"), c.loadsFirst);
        bool told = false;  // the user's line, as for a missing module
        for (const std::string& line : hp().traces())
            told |= line.rfind("the recognition worker could not be loaded (", 0) == 0;
        EXPECT_TRUE(told);
        fadeIn();
        EXPECT_FALSE(hp().quitRequested());

        // The game starts, takes strokes and keeps running; no reading ever comes.
        tapOn(*main().mZorvelBtn_1);
        ASSERT_EQ(app->mCurrentView, PondrelFree::VIEW_GAME_ZORVEL);
        writePathsOn(*game().mBoard, digitpaths::number(7, 300, 560, 100));
        hp().runUntil([] { return false; }, 100);
        advance(3000);
        EXPECT_FALSE(game().mBoard->latestResult().has_value());
        if (const auto& channel = game().mBoard->mainToWorker()) {
            EXPECT_FALSE(channel->messageAvailable()) << "requests pile up for a worker that failed";
        }
        EXPECT_TRUE(game().mRunActive);

        // And the program goes on: back to the main screen, into a series.
        hp().pressKey(platform::KeyEvent::BACK_KEY);
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
        mark();
        fadeIn();
        tapOn(*main().mBtnPlus1);
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
        EXPECT_FALSE(hp().quitRequested());
    }
}

} // namespace
