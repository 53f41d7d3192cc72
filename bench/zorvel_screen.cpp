// The game screen with the software renderer at 1280 x 800.
// - Start-up to the first frame of the game: the SDL platform under the dummy video driver, the
//   application object, the first drawn frame of the main screen, a press on the level-0 slot and
//   the first drawn frame of the game, with the recognition module of the build loading as the
//   program's does. Each iteration runs in a fresh child process; counters give both moments (the
//   first is the program's start-up figure, measured the same way). Registered first, so that no
//   picture is painted in this process before the children fork from it.
// - One frame during a run of the game screen in the game's stand-in host: the three carts rolling
//   in, birds in flight, ink on the board; the loop's step (timers, the physics scene's frame:
//   removal, world step, image sync, director) and the drawing, timed together. Argument 0: the whole screen drawn (as a GPU draws it); 1: only the
//   regions that changed, as the window draws in software. Counters: median and 95th percentile
//   in ms, and the share of the screen drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <box2d/b2_body.h>

#include "BenchSupport.h"

#include "PondrelFree.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlPlatform.h"
#include "views/MainView.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_Sling.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;
constexpr double FRAME_MS = 1000.0 / 60;

// Seconds from the start to the main screen's first frame and to the game's first frame.
struct StartUp {
    double firstFrame = 0;
    double firstGameFrame = 0;
};

StartUp startToFirstGameFrame()
{
    StartUp out;
    const Clock::time_point t0 = Clock::now();
    StartedProgram program(PONDREL_BINARY_DIR);
    out.firstFrame = std::chrono::duration<double>(Clock::now() - t0).count();
    // The level-0 slot's click, delivered to its listener.
    platform::PointerEvent click(platform::EventType::Click);
    program.app->mMainView->mZorvelBtn_1->dispatch(click);
    program.sdl.step();
    out.firstGameFrame = std::chrono::duration<double>(Clock::now() - t0).count();
    return out;
}

void BM_StartUpToTheGamesFirstFrame(benchmark::State& state)
{
    useDummyDrivers();
    std::vector<double> first, game;
    for (auto _ : state) {
        const std::optional<StartUp> s = inChild<StartUp>(startToFirstGameFrame);
        if (!s) {
            state.SkipWithError("the start-up failed in the child process");
            return;
        }
        state.SetIterationTime(s->firstGameFrame);
        first.push_back(s->firstFrame * 1000);
        game.push_back(s->firstGameFrame * 1000);
    }
    state.counters["first_frame_median_ms"] = percentile(first, 0.5);
    state.counters["game_frame_median_ms"] = percentile(game, 0.5);
    state.counters["game_frame_p95_ms"] = percentile(game, 0.95);
    std::filesystem::remove_all(dataHome());
}
BENCHMARK(BM_StartUpToTheGamesFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Birds aloft between the sling and the carts: one is sent off whenever fewer than four fly.
void keepBirdsFlying(ZV_Sling& sling, int& launched)
{
    int flying = 0;
    for (b2Body* b : sling.mBirds)
        flying += b != nullptr;
    for (; flying < 4; ++flying, ++launched)
        sling.createBird(160 / 30.0, 600 / 30.0, b2Vec2(static_cast<float>(6 + launched % 5), -9.0f));
}

void BM_GameScreenFrameDuringARun(benchmark::State& state)
{
    platform::HeadlessPlatform hp(1280, 800);
    hp.setModuleFolder(PONDREL_BINARY_DIR);
    auto host = std::make_shared<FakeGameHost>();
    host->buildGame();
    hp.stage().addChild(host);
    if (!hp.runUntil([&] { return host->mZVGameView->mBoard->mainToWorker() != nullptr; })) {
        state.SkipWithError("the recognition module did not load");
        return;
    }
    hp.advance(1000);
    // Level 0, as its slot on the main screen starts it.
    host->mZVGameEngine->mTaskManager->startLevel(ZV_TaskManager::LEVELS[0]);
    host->mZVGameView->activate(0);
    ZV_GameView& game = *host->mZVGameView;
    // The carts come into the screen.
    hp.advance(12000);
    // Ink on the board: the child keeps writing, a stroke every half second, so that the wait for a
    // reading that is not the answer never ends and wipes the board.
    int stroke = 0;
    auto writeStroke = [&] {
        const double x0 = 300 + 40 * (stroke++ % 20);
        platform::Point s = game.mBoard->localToGlobal({x0, 560});
        hp.pointerDown(s.x, s.y);
        for (int i = 1; i <= 12; ++i) {
            s = game.mBoard->localToGlobal({x0 + (i % 2 ? 14 : 0), 560.0 + 10 * i});
            hp.pointerMove(s.x, s.y);
        }
        hp.pointerUp(s.x, s.y);
    };
    writeStroke();

    platform::Screenshot canvas(1280, 800);
    canvas.renderer().setRedrawRegions(state.range(0) != 0);
    canvas.render(hp.stage());
    int launched = 0;
    std::vector<double> ms;
    double area = 0;
    int frame = 0;
    for (auto _ : state) {
        keepBirdsFlying(*game.mSling, launched);
        if (++frame % 30 == 0)
            writeStroke();
        const Clock::time_point t0 = Clock::now();
        hp.advance(FRAME_MS);
        canvas.render(hp.stage());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        area += static_cast<double>(canvas.renderer().lastFrame().area);
    }
    if (!game.mRunActive)
        state.SkipWithError("the run ended during the measurement");
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["screen_drawn"] = area / static_cast<double>(ms.size()) / (1280.0 * 800.0);
    hp.stage().removeChildren();
}
// 1500 frames: 25 s of play, well before the first cart reaches the base.
BENCHMARK(BM_GameScreenFrameDuringARun)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
