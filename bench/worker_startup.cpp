// The recognition worker's module at start-up, each run in a fresh child process, so that the module
// is opened anew as at a real start (the file itself is in the system's cache after the first run).
// - The module load alone: from the loader's start to its completion handled on the UI thread, with
//   the module's first instance built there.
// - The whole start-up with the module found: the SDL platform under the dummy video driver, the
//   application object with every engine and screen, and one loop step that draws (first frame);
//   then loop steps until the game engine holds its worker (worker ready), both from the start.
// The counters give the median and the 95th percentile in milliseconds.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "BenchSupport.h"

#include "platform/HeadlessPlatform.h"
#include "platform/Worker.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;
constexpr int RUNS = 20;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_WorkerModuleLoad(benchmark::State& state)
{
    std::vector<double> ms;
    for (auto _ : state) {
        const std::optional<double> t = inChild<double>([] {
            platform::HeadlessPlatform hp(1280, 800);
            hp.setModuleFolder(PONDREL_BINARY_DIR);
            platform::ModuleLoader loader;
            bool done = false;
            loader.listenFunction(platform::EventType::Complete, [&](platform::Event&) { done = true; });
            const Clock::time_point t0 = Clock::now();
            loader.load(ZV_GameEngine::WORKER_MODULE);
            while (!done && loader.error().empty())
                hp.runStep();
            return done ? msSince(t0) : -1;
        });
        if (!t || *t < 0) {
            state.SkipWithError("the module did not load");
            return;
        }
        ms.push_back(*t);
        state.SetIterationTime(*t / 1000);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
}
BENCHMARK(BM_WorkerModuleLoad)->UseManualTime()->Iterations(RUNS)->Unit(benchmark::kMillisecond);

void BM_StartUpWithTheWorker(benchmark::State& state)
{
    useDummyDrivers();
    std::vector<double> firstFrame;
    std::vector<double> workerReady;
    for (auto _ : state) {
        const std::optional<std::array<double, 2>> t = inChild<std::array<double, 2>>([] {
            const Clock::time_point t0 = Clock::now();
            StartedProgram program(PONDREL_BINARY_DIR);
            const double frame = msSince(t0);
            while (!program.app->mZVGameEngine->mVCWorker && msSince(t0) < 5000)
                program.sdl.step();
            const double ready = program.app->mZVGameEngine->mVCWorker ? msSince(t0) : -1;
            return std::array<double, 2>{frame, ready};
        });
        if (!t || (*t)[0] < 0 || (*t)[1] < 0) {
            state.SkipWithError("the start-up failed or the worker never came");
            return;
        }
        firstFrame.push_back((*t)[0]);
        workerReady.push_back((*t)[1]);
        state.SetIterationTime((*t)[0] / 1000);
    }
    state.counters["first_frame_median_ms"] = percentile(firstFrame, 0.5);
    state.counters["first_frame_p95_ms"] = percentile(firstFrame, 0.95);
    state.counters["worker_ready_median_ms"] = percentile(workerReady, 0.5);
    state.counters["worker_ready_p95_ms"] = percentile(workerReady, 0.95);
}
BENCHMARK(BM_StartUpWithTheWorker)->UseManualTime()->Iterations(RUNS)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
