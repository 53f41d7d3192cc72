// The game board's work inside one user-interface event, and the round trip of a reading: one
// pointer move, one stroke end with three areas of about 200 points each (filing the stroke and
// building the request), and a stroke end until its reply has been handled, through the real
// recognition module on its own thread. Each operation is timed on its own; the median and the
// 95th percentile are reported as counters (microseconds).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "utils/BoardDigitPaths.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game screen in a run, on a headless platform; board pixel (bx, by) lies at screen
// (bx - 100, by - 500).
struct Game {
    explicit Game(bool loadWorker)
    {
        hp.setModuleFolder(loadWorker ? PONDREL_BINARY_DIR : "/nonexistent");
        app = std::make_shared<FakeGameHost>();
        app->buildGame();
        hp.stage().addChild(app);
        board = app->mZVGameView->mBoard.get();
        app->mZVGameEngine->mTaskManager->start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
        app->mZVGameView->activate(0);
    }
    ~Game()
    {
        hp.stage().removeChildren();
        app.reset();
    }
    void down(double bx, double by) { hp.pointerDown(bx - 100, by - 500); }
    void move(double bx, double by) { hp.pointerMove(bx - 100, by - 500); }
    void up(double bx, double by) { hp.pointerUp(bx - 100, by - 500); }

    platform::HeadlessPlatform hp;
    std::shared_ptr<FakeGameHost> app;
    ZV_Board* board = nullptr;
};

// Median and 95th percentile of the timed operations, in microseconds.
void report(benchmark::State& state, std::vector<double>& us)
{
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p95_us"] = us[std::min(us.size() - 1, us.size() * 95 / 100)];
}

double since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Runs loop steps without pausing until pred holds (false after a second): the platform's own
// runUntil sleeps a millisecond between steps, longer than the round trip it would measure.
template <class Pred>
bool spinUntil(platform::HeadlessPlatform& hp, Pred pred)
{
    const Clock::time_point t0 = Clock::now();
    while (!pred()) {
        if (since(t0) > 1e6)
            return false;
        hp.runStep();
        std::this_thread::yield();
    }
    return true;
}

// One pointer move of range(0) pixels, right and back in turn, within one stroke: the stamps on
// the way and at the end, the area grouping and the pen's report to the engine.
void BM_GameBoardMove(benchmark::State& state)
{
    Game g(false);
    const double length = static_cast<double>(state.range(0));
    const double y = 700;
    int moves = 0;
    g.down(400, y);
    std::vector<double> us;
    for (auto _ : state) {
        const double x = (moves % 2 == 0) ? 400 + length : 400;
        const Clock::time_point t0 = Clock::now();
        g.move(x, y + (moves % 7));
        const double t = since(t0);
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
        if (++moves == 2000) {
            // A fresh stroke now and then, so that the recorded stroke does not grow without end.
            g.up(x, y);
            g.board->resetBoard();
            g.down(400, y);
            moves = 0;
        }
    }
    report(state, us);
}
BENCHMARK(BM_GameBoardMove)->Arg(12)->Arg(60)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Draws a stroke of n points, 2 pixels apart, down a slanted line from (x, y), without its end.
void strokeWithoutEnd(Game& g, double x, double y, int n)
{
    g.down(x, y);
    for (int i = 1; i < n; ++i)
        g.move(x + i * 0.1, y + i * 2 % 300 + (i / 150) * 3);
}

// A stroke end with two areas on the board and a third stroke of 200 points: the stroke filed into
// its area, the areas sorted and the request of three areas of about 200 points each built and sent.
void BM_GameStrokeEndThreeAreas(benchmark::State& state)
{
    Game g(false);
    g.app->mZVGameEngine->mVCWorker = std::make_shared<platform::Worker>(nullptr);
    g.board->setupWorker();
    std::vector<double> us;
    for (auto _ : state) {
        g.board->resetBoard();
        for (double x : {300.0, 500.0}) {
            strokeWithoutEnd(g, x, 550, 200);
            g.up(x, 550);
        }
        strokeWithoutEnd(g, 700, 550, 200);
        while (g.board->mainToWorker()->messageAvailable())
            g.board->mainToWorker()->receive();
        const Clock::time_point t0 = Clock::now();
        g.up(700, 550);
        const double t = since(t0);
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
        if (g.board->mRAM->mAreas.size() != 3) {
            state.SkipWithError("the strokes did not make three areas");
            return;
        }
        g.board->mainToWorker()->receive();
    }
    report(state, us);
}
BENCHMARK(BM_GameStrokeEndThreeAreas)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A stroke end until its reply has been handled: the request sent, read by the real module on its
// own thread, and the reply received and judged on the user-interface thread (a wrong reading, so
// the wait starts and the run goes on).
void BM_GameStrokeEndToReply(benchmark::State& state)
{
    Game g(true);
    if (!g.hp.runUntil([&] { return g.board->mainToWorker() != nullptr; })) {
        state.SkipWithError("the recognition module did not load");
        return;
    }
    // A one-stroke 3 where 8 is asked: a wrong reading, so its handling starts the wait.
    g.app->mZVGameEngine->mTaskManager->mMathResult = 8;
    const fixtures::Polyline three = digitpaths::digit(3, 500, 560, 100).front();
    std::vector<double> us;
    for (auto _ : state) {
        g.board->resetBoard();
        g.board->mAutoRecognitionTimer.reset();
        g.down(three[0].x, three[0].y);
        for (size_t i = 1; i < three.size(); ++i)
            g.move(three[i].x, three[i].y);
        const Clock::time_point t0 = Clock::now();
        g.up(three.back().x, three.back().y);
        if (!spinUntil(g.hp, [&] { return g.board->mAutoRecognitionTimer.running(); })) {
            state.SkipWithError("no reply");
            return;
        }
        const double t = since(t0);
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_GameStrokeEndToReply)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
