// The whole application on the SDL platform's own loop (dummy drivers) with a game worker that never
// comes back: Escape on the main screen, SIGTERM and SIGINT each end the loop with both stores
// written, and the program's teardown waits for the stuck worker about two seconds, not for ever.
// Let go after the program and its platform are gone, the worker keeps calling the worker its module
// was given, which answers as before (the sanitizers' run catches any read of freed memory).
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "PondrelFree.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "platform/Worker.h"
#include "platform/sdl/SdlPlatform.h"
#include "views/MainView.h"
#include "support/Watchdog.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Quit { Escape, Term, Int };

// A fresh folder under the system's temporary folder, removed at the end.
struct ScratchFolder {
    ScratchFolder()
        : path(fs::temp_directory_path() /
               ("pondrel-stuck-" + std::to_string(::getpid()) + "-" + std::to_string(sCount++)))
    {
        fs::create_directories(path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    static inline int sCount = 0;
};

// XDG_DATA_HOME (where SDL puts the stores) and SIGINT's handler for the life of the object.
struct ScopedQuitEnvironment {
    explicit ScopedQuitEnvironment(const fs::path& dataHome)
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            mOldDataHome = old;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        // Started from a shell as a background job, the test would have SIGINT ignored, and an
        // ignored SIGINT stays ignored in the program.
        mOldInt = std::signal(SIGINT, SIG_DFL);
    }
    ~ScopedQuitEnvironment()
    {
        if (mOldDataHome)
            setenv("XDG_DATA_HOME", mOldDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (mOldInt != SIG_ERR)
            std::signal(SIGINT, mOldInt);
    }
    std::optional<std::string> mOldDataHome;
    void (*mOldInt)(int) = SIG_ERR;
};

// The stuck module's own counters and its release, by the path it was loaded from.
struct StuckModule {
    explicit StuckModule(const std::string& file) : handle(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) {}
    ~StuckModule()
    {
        if (handle)
            dlclose(handle);
    }
    int call(const char* name) const
    {
        auto fn = handle ? reinterpret_cast<int (*)()>(dlsym(handle, name)) : nullptr;
        return fn ? fn() : -1;
    }
    void release() const
    {
        if (auto fn = handle ? reinterpret_cast<void (*)()>(dlsym(handle, "stuck_worker_release")) : nullptr)
            fn();
    }
    void* handle;
};

// The value a store file holds under a key, read as a new run would.
std::optional<int> storedInt(const std::string& folder, const std::string& store, const std::string& key)
{
    platform::KeyValueStore disk(store, folder);
    const platform::Value* v = disk.get(key);
    if (!v || !v->isNumber())
        return std::nullopt;
    return v->toInt();
}

const char* nameOf(Quit q)
{
    switch (q) {
    case Quit::Escape: return "Escape";
    case Quit::Term: return "SIGTERM";
    default: return "SIGINT";
    }
}

TEST(QuitWithAStuckWorkerTest, EscapeSigtermAndSigintQuitWithTheStoresWrittenAndTheWorkerLeftBehind)
{
    for (const Quit quit : {Quit::Escape, Quit::Term, Quit::Int}) {
        SCOPED_TRACE(nameOf(quit));
        ScratchFolder data, modules;
        ScopedQuitEnvironment environment(data.path);
        const std::string moduleFile =
            (modules.path / (std::string(ZV_GameEngine::WORKER_MODULE) + ".so")).string();
        fs::create_directories(fs::path(moduleFile).parent_path());
        fs::copy_file(std::string(PONDREL_BINARY_DIR) + "/test_modules/StuckWorkerModule.so", moduleFile);

        std::optional<platform::SdlPlatform> program(std::in_place, 1280, 800);
        platform::SdlPlatform& sdl = *program;
        sdl.setModuleFolder(modules.path.string());
        auto app = std::make_shared<PondrelFree>();
        sdl.stage().addChild(app);
        const Clock::time_point started = Clock::now();
        std::unique_ptr<StuckModule> stuck;
        while (Clock::now() - started < std::chrono::seconds(10)) {
            sdl.step();
            if (!stuck && app->mZVGameEngine->mVCWorker)
                stuck = std::make_unique<StuckModule>(moduleFile);
            if (stuck && stuck->call("stuck_worker_stuck") > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(stuck && stuck->call("stuck_worker_stuck") == 1) << "the game's worker never got stuck";
        // The main screen drops the back key while it fades in: quit once it has.
        while (app->mMainView->mFadeInTimer.running() && Clock::now() - started < std::chrono::seconds(10))
            sdl.step();

        // Changes that only the quit writes.
        sdl.store("appData").set("taskViewButtonLayout", platform::Value(2));
        sdl.store("zorvelEmbedData").set("mathLocalization", platform::Value(2));

        switch (quit) {
        case Quit::Escape: {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.windowID = sdl.windowId();
            SDL_PushEvent(&e);
            break;
        }
        case Quit::Term: std::raise(SIGTERM); break;
        case Quit::Int: std::raise(SIGINT); break;
        }
        {
            Watchdog guard("the quit step", std::chrono::seconds(30));
            sdl.run();  // one step: the main screen leaves the key to the platform's quit
        }
        EXPECT_EQ(storedInt(sdl.dataFolder(), "appData", "taskViewButtonLayout"), 2);
        EXPECT_EQ(storedInt(sdl.dataFolder(), "zorvelEmbedData", "mathLocalization"), 2);

        // The program's teardown: the stuck worker is waited for, then left behind.
        const Clock::time_point t0 = Clock::now();
        {
            Watchdog guard("the teardown with a stuck worker", std::chrono::seconds(30));
            sdl.stage().removeChildren();
            app.reset();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        EXPECT_GE(ms, platform::Worker::STOP_TIMEOUT_MS - 50);
        EXPECT_LT(ms, platform::Worker::STOP_TIMEOUT_MS + 5000);
        EXPECT_EQ(stuck->call("stuck_worker_stuck"), 1) << "the worker is still in its job";

        // Let go at last, with the program's platform gone too, the worker calls its worker a while
        // and ends on its own.
        program.reset();
        stuck->release();
        for (int i = 0; i < 500 && stuck->call("stuck_worker_alive") > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(stuck->call("stuck_worker_alive"), 0);
        EXPECT_EQ(stuck->call("stuck_worker_answered"), 200) << "the worker answers its module as before";
    }
}

} // namespace
