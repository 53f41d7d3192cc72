// The program's start-up and its main screen's frames, with the software renderer at 1280 x 800.
// - Start-up to the first drawn frame: the SDL platform under the dummy video driver (its renderer
//   is the software one), the application object with every engine and screen, and one loop step
//   that draws. Each iteration runs in a fresh child process, so every picture is painted anew, as
//   at a real start.
// - The same start-up again in one process. Pictures give up their pixels once they are textures,
//   and the textures go with each start's renderer, so they are painted again: what this leaves
//   out is the process's own start (libraries, fonts, the synthesized sounds).
// - One frame of the main screen with its animations: sun, leaves, clouds and star sparkles move,
//   the loop's timers and frame event run, and the screen is drawn whole (as a GPU draws it).
// - The same frames drawn as the window draws them in software, only the regions that changed:
//   the main screen at rest (its scene turning and drifting at 24 ticks a second, so that most
//   frames change nothing), a frame in which nothing changed, and one in which only the sun turned.
//   Counters: median and 95th percentile in ms, and the share of the screen drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "BenchSupport.h"

#include "PondrelFree.h"
#include "platform/HeadlessPlatform.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "platform/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlPlatform.h"
#include "utils/RotatingImage.h"
#include "views/MainView.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;

// Builds the platform and the app and draws the first frame; the seconds it took.
double startToFirstFrame()
{
    const Clock::time_point t0 = Clock::now();
    StartedProgram program;
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    useDummyDrivers();
    std::vector<double> ms;
    for (auto _ : state) {
        const std::optional<double> seconds = inChild<double>(startToFirstFrame);
        if (!seconds) {
            state.SkipWithError("the start-up failed in the child process");
            return;
        }
        state.SetIterationTime(*seconds);
        ms.push_back(*seconds * 1000);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_StartUpWithPicturesPainted(benchmark::State& state)
{
    useDummyDrivers();
    startToFirstFrame();  // loads the libraries and fonts and synthesizes the sounds once
    for (auto _ : state)
        benchmark::DoNotOptimize(startToFirstFrame());
}
BENCHMARK(BM_StartUpWithPicturesPainted)->Iterations(10)->Unit(benchmark::kMillisecond);

// Argument: 0 no stars (the first start), 1 every plus row with stars and sparkles.
void BM_MainScreenFrame(benchmark::State& state)
{
    platform::HeadlessPlatform hp(1280, 800);
    if (state.range(0) != 0) {
        platform::KeyValueStore& store = hp.store("appData");
        store.set("gameProgress", platform::Value::ints({9, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        store.write();
    }
    auto app = std::make_shared<PondrelFree>();
    hp.stage().addChild(app);
    platform::Screenshot canvas(1280, 800);
    hp.advance(1000);  // the fade-in is over; the scene and the sparkles run
    canvas.render(hp.stage());
    for (auto _ : state) {
        hp.advance(1000.0 / 60);
        canvas.render(hp.stage());
        benchmark::ClobberMemory();
    }
    hp.stage().removeChildren();
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main screen drawn with redraw regions. Argument 0: at rest, every frame of the loop with the
// scene running; 1: a frame in which nothing changed; 2: a frame in which only the sun turned by
// one tick (the clouds, leaves and sparkles stopped).
void BM_MainScreenFrameWithRegions(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    platform::HeadlessPlatform hp(1280, 800);
    auto app = std::make_shared<PondrelFree>();
    hp.stage().addChild(app);
    platform::Screenshot canvas(1280, 800);
    platform::Renderer& renderer = canvas.renderer();
    renderer.setRedrawRegions(true);
    hp.advance(1000);  // the fade-in is over; the scene runs
    MainView& main = *app->mMainView;
    if (mode != 0) {
        main.stopAnimation();
        hp.advance(100);
    }
    canvas.render(hp.stage());
    canvas.render(hp.stage());
    std::vector<double> ms;
    double area = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (mode == 0)
            hp.advance(1000.0 / 60);
        else if (mode == 2)
            main.mSun->rotation += 1;
        canvas.render(hp.stage());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        area += static_cast<double>(renderer.lastFrame().area);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["screen_drawn"] = area / static_cast<double>(ms.size()) / (1280.0 * 800.0);
    hp.stage().removeChildren();
}
BENCHMARK(BM_MainScreenFrameWithRegions)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
