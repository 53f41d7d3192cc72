// The program's quit from the Escape key on the main screen to the end of its process, each run in a
// fresh child process: the SDL platform under the dummy video driver with the application object,
// its game worker started, the key pushed into SDL's queue, the loop run to its quit (the stores
// written), the program's teardown as main does it, and the process's exit.
// - With a worker that never comes back (the tests' stuck module in the recognition module's
//   place): the teardown waits for it about two seconds, then leaves it running.
// - With the real recognition worker, idle: what a quit costs when the worker ends at once.
// The counters give the median and the 95th percentile in milliseconds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "PondrelFree.h"
#include "platform/Worker.h"
#include "platform/sdl/SdlPlatform.h"
#include "views/MainView.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;
constexpr int RUNS = 10;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// A module folder whose game worker is the stuck test module.
std::string stuckModuleFolder()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dataHome()) / "stuck-modules";
    const fs::path file = folder / (std::string(ZV_GameEngine::WORKER_MODULE) + ".so");
    fs::create_directories(file.parent_path());
    fs::copy_file(std::string(PONDREL_BINARY_DIR) + "/test_modules/StuckWorkerModule.so", file,
                  fs::copy_options::overwrite_existing);
    return folder.string();
}

// In the child: starts the program with its worker, lets the worker settle into its job, then
// Escape; the steady clock's reading at the key (negative when the worker never started).
double runToQuit(const std::string& moduleFolder)
{
    platform::SdlPlatform sdl(1280, 800);
    sdl.setModuleFolder(moduleFolder);
    auto app = std::make_shared<PondrelFree>();
    sdl.stage().addChild(app);
    const double start = nowMs();
    while (!app->mZVGameEngine->mVCWorker && nowMs() - start < 5000)
        sdl.step();
    if (!app->mZVGameEngine->mVCWorker)
        return -1;
    for (int i = 0; i < 30; ++i)  // half a second of frames: a stuck worker is in its job by then
        sdl.step();
    // The main screen drops the back key while it fades in: Escape once it has.
    while (app->mMainView->mFadeInTimer.running() && nowMs() - start < 5000)
        sdl.step();
    if (app->mMainView->mFadeInTimer.running())
        return -1;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.windowID = sdl.windowId();
    const double escape = nowMs();
    SDL_PushEvent(&e);
    sdl.run();
    sdl.stage().removeChildren();
    app.reset();
    return escape;
}

void measureQuit(benchmark::State& state, const std::string& moduleFolder)
{
    useDummyDrivers();
    std::vector<double> ms;
    for (auto _ : state) {
        const std::optional<double> escape = inChild<double>([&] { return runToQuit(moduleFolder); });
        const double exited = nowMs();
        if (!escape || *escape < 0) {
            state.SkipWithError("the program did not start its worker or did not quit");
            return;
        }
        ms.push_back(exited - *escape);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
}

void BM_QuitWithAStuckWorker(benchmark::State& state)
{
    measureQuit(state, stuckModuleFolder());
}
BENCHMARK(BM_QuitWithAStuckWorker)->UseManualTime()->Iterations(RUNS)->Unit(benchmark::kMillisecond);

void BM_QuitWithAnIdleWorker(benchmark::State& state)
{
    measureQuit(state, PONDREL_BINARY_DIR);
}
BENCHMARK(BM_QuitWithAnIdleWorker)->UseManualTime()->Iterations(RUNS)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
