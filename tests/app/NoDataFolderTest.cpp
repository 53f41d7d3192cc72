// The program in-process through the real SDL backend with no data folder to be had (the data home
// is a file): it starts on the defaults, says so in one line, plays on with its stores in memory,
// and leaves no file anywhere, least of all in the folder it was started from.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "support/SteppedSdlPlatform.h"
#include "utils/GameEngine.h"
#include "views/MainView.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(e.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(NoDataFolder, TheProgramRunsOnDefaultsInMemorySaysSoOnceAndWritesNothing)
{
    const fs::path home = fs::temp_directory_path() / ("pondrel-nodata-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const fs::path work = home / "work";
    const fs::path dataHome = home / "data-home-is-a-file";
    fs::create_directories(work);
    std::ofstream(dataHome) << "x";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* oldDataHome = std::getenv("XDG_DATA_HOME");
    const std::string restoreDataHome = oldDataHome ? oldDataHome : "";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const fs::path before = fs::current_path();
    fs::current_path(work);

    ::testing::internal::CaptureStderr();
    {
        SteppedSdlPlatform sdl(960, 540);
        auto app = std::make_shared<PondrelFree>();
        sdl.stage().addChild(app);
        for (int i = 0; i < 60 && !app->mMainView->mBtnPlus1->enabled(); ++i)
            sdl.frame();
        EXPECT_TRUE(app->mMainView->mBtnPlus1->enabled()) << "the main screen is ready";

        // The defaults, created in the stores as at a first start, and kept there in memory.
        for (int type = 0; type < 12; ++type)
            EXPECT_EQ(app->mGameEngine->getProgress(type), 0) << "task type " << type;
        EXPECT_EQ(app->mZVGameEngine->getLevelProgress(0), 0);
        EXPECT_EQ(app->mZVGameEngine->getLevelProgress(1), 0);
        EXPECT_TRUE(sdl.store("appData").has("gameProgress"));
        EXPECT_TRUE(sdl.store("zorvelEmbedData").has("gameProgress"));
        EXPECT_EQ(sdl.dataFolder(), "");

        // A passed series' write, a trip to the background and the quit write nothing either.
        EXPECT_FALSE(sdl.store("appData").write());
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = sdl.windowId();
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&e);
        sdl.frame();
        sdl.stage().removeChildren();
        app.reset();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    fs::current_path(before);
    if (oldDataHome)
        setenv("XDG_DATA_HOME", restoreDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    size_t lines = 0;
    for (size_t at = said.find("no data folder"); at != std::string::npos; at = said.find("no data folder", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << said;
    EXPECT_EQ(said.find("write failed"), std::string::npos) << said;
    EXPECT_EQ(namesIn(work), std::vector<std::string>{}) << "the working folder stays empty";
    EXPECT_EQ(namesIn(home), (std::vector<std::string>{"data-home-is-a-file", "work"}));
    fs::remove_all(home);
}
