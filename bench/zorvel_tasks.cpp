// The game's task generator with the two levels' settings, as the main screen's slots configure it:
// - one task draw (mode, asked element, numbers by rejection, the operator's glyph) at level 0
//   (plus, result asked) and level 1 (minus, left operand asked);
// - the slowest single draw of 100,000 in a row at each level, reported as the counter
//   slowest_us (the whole run's median draw as median_us beside it).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

namespace {

// The engine with its five task elements and the generator started on a level.
class Game {
public:
    explicit Game(int level) : app(std::make_shared<FakeGameHost>())
    {
        engine = std::make_unique<ZV_GameEngine>(*app);
        std::shared_ptr<ZV_Operand> e[5];
        for (auto& element : e)
            element = std::make_shared<ZV_Operand>(*engine);
        engine->setOperands(e[0], e[1], e[2], e[3], e[4], nullptr);
        engine->mTaskManager->startLevel(ZV_TaskManager::LEVELS[static_cast<size_t>(level)]);
    }
    ~Game()
    {
        engine.reset();
        app.reset();
    }
    ZV_TaskManager& tasks() { return *engine->mTaskManager; }

private:
    platform::HeadlessPlatform platform;
    std::shared_ptr<FakeGameHost> app;
    std::unique_ptr<ZV_GameEngine> engine;
};

void BM_TaskDraw(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)));
    ZV_TaskManager& tasks = game.tasks();
    for (auto _ : state) {
        tasks.advancedTaskGenerator();
        benchmark::DoNotOptimize(tasks.mMathResult);
    }
}
BENCHMARK(BM_TaskDraw)->Arg(0)->Arg(1);

void BM_SlowestOf100000Draws(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Game game(static_cast<int>(state.range(0)));
    ZV_TaskManager& tasks = game.tasks();
    std::vector<double> us(100000);
    double slowest = 0;
    double median = 0;
    for (auto _ : state) {
        for (double& t : us) {
            const Clock::time_point start = Clock::now();
            tasks.advancedTaskGenerator();
            t = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
        slowest = std::max(slowest, *std::max_element(us.begin(), us.end()));
        std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
        median = us[us.size() / 2];
    }
    state.counters["slowest_us"] = slowest;
    state.counters["median_us"] = median;
}
BENCHMARK(BM_SlowestOf100000Draws)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
