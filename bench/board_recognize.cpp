// The two pieces of the answer cycle that run inside one user-interface event: the stamps of one
// pointer move on the board, and the reading of a two-digit answer with the area manager.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>

#include "platform/HeadlessPlatform.h"
#include "support/StrokeFixtures.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/GameEngine.h"
#include "utils/RecognitionAreaManager.h"
#include "utils/fakes/FakeTrainerHost.h"
#include "utils/fakes/ScreenFakes.h"

namespace {

// One pointer move of range(0) pixels to the right and back, within one stroke, delivered through
// the stage's hit test to the board: the interpolated stamps, the end stamp and the report.
void BM_BoardMove(benchmark::State& state)
{
    platform::HeadlessPlatform hp;
    FakeTrainerHost app;
    auto engine = std::make_unique<GameEngine>(app);
    auto board = std::make_shared<Board>(engine.get());
    FakeTaskView view;  // hears the button set of each stroke end
    engine->setOperands(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &view, board);
    hp.stage().addChild(board);
    board->enablePainting();

    const double length = static_cast<double>(state.range(0));
    const double y = 400;
    double x = 300;
    int moves = 0;
    hp.pointerDown(x, y);
    for (auto _ : state) {
        x = (moves % 2 == 0) ? 300 + length : 300;
        hp.pointerMove(x, y + (moves % 7));
        if (++moves == 2000) {
            // A fresh stroke now and then, so that the recorded stroke does not grow without end.
            state.PauseTiming();
            hp.pointerUp(x, y);
            board->resetBoard();
            hp.pointerDown(300, y);
            moves = 0;
            state.ResumeTiming();
        }
    }
    hp.pointerUp(x, y);
    state.SetLabel(std::to_string(static_cast<int>(length / 5)) + " interpolated stamps");
}
BENCHMARK(BM_BoardMove)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// Fills a manager with the strokes of pointer paths.
void write(RecognitionAreaManager& ram, const std::vector<fixtures::Polyline>& paths)
{
    for (const fixtures::Polyline& p : paths)
        ram.addVector(fixtures::boardStroke(p));
}

// "42" in two areas: the first reading is the answer.
void BM_RecognizeTwoDigits(benchmark::State& state)
{
    RecognitionAreaManager proto;
    write(proto, digitpaths::number(42, 300, 300, 100));
    for (auto _ : state) {
        state.PauseTiming();
        auto ram = std::make_unique<RecognitionAreaManager>(proto);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ram->analyze(42));
    }
}
BENCHMARK(BM_RecognizeTwoDigits)->Unit(benchmark::kMicrosecond);

// "14" in three strokes that formed one area: the first reading misses, the strokes are regrouped
// by centre and read again.
void BM_RecognizeTwoDigitsRegrouped(benchmark::State& state)
{
    RecognitionAreaManager proto;
    write(proto, {fixtures::frames({{175, 100}, {170, 250}}, 12)});
    write(proto, digitpaths::digit(4, 160, 100, 100));
    for (auto _ : state) {
        state.PauseTiming();
        auto ram = std::make_unique<RecognitionAreaManager>(proto);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ram->analyze(14));
    }
}
BENCHMARK(BM_RecognizeTwoDigitsRegrouped)->Unit(benchmark::kMicrosecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
