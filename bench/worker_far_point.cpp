// A request with a point far outside its area's box: a seven whose stroke runs out to the far point
// and back, 1e12 and 1e308 away straight to the right or 1e17 and 1e308 away by a slant (as far
// down as right), and the same seven without it for comparison. Timed twice: the
// worker's answer (the real module on its own thread, a round trip from the UI thread) and the
// trainer's reading of such an area (reset, fill, scaleVectors, analyse on the UI thread). Each
// answer or reading is timed on its own; the counters give the median and the 95th percentile in
// milliseconds. The walk to such a point once took hours; it should cost what any request costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "support/StrokeFixtures.h"
#include "utils/BoardDigitPaths.h"
#include "utils/RecognitionMessages.h"

namespace {

using bench_support::percentile;
using Clock = std::chrono::steady_clock;

// A seven 80 pixels wide as a game area (box 12 pixels beyond its points), its first stroke running
// out to (100 + distance, 150), or by a slant to (100 + distance, 150 + distance), and back when
// distance is not 0.
RecognitionArea farSeven(double distance, bool slanted)
{
    std::vector<Stroke> strokes = fixtures::boardStrokes(digitpaths::digit(7, 100, 100, 80));
    const RecognitionArea tight = fixtures::gameArea(strokes);
    if (distance != 0) {
        Stroke& s = strokes.front();
        const double x = s[s.size() - 2];
        const double y = s.back();
        s.insert(s.end(), {100 + distance, 150 + (slanted ? distance : 0), x, y});
    }
    RecognitionArea a = tight;
    a.vectors = std::move(strokes);
    return a;
}

double distanceOf(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 12: return 1e12;
    case 17: return 1e17;
    case 308: return 1e308;
    default: return 0;
    }
}

void report(benchmark::State& state, const std::vector<double>& ms)
{
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
}

// Whether the far point lies by a slant (the second argument).
bool slantedOf(const benchmark::State& state)
{
    return state.range(1) != 0;
}

// The worker's answer; the arguments are the power of ten of the distance (0: no far point) and
// whether the point lies by a slant.
void BM_WorkerFarPoint(benchmark::State& state)
{
    platform::HeadlessPlatform hp(1280, 800);
    bench_support::RecognitionWorker worker(hp);
    if (!worker.started()) {
        state.SkipWithError("the module did not load");
        return;
    }
    const platform::Value request = recognitionRequestToValue({farSeven(distanceOf(state), slantedOf(state))});
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(worker.roundTrip(request));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    report(state, ms);
}
BENCHMARK(BM_WorkerFarPoint)
    ->Args({0, 0})
    ->Args({12, 0})
    ->Args({308, 0})
    ->Args({17, 1})
    ->Args({308, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The trainer's reading of the same area with its tight box.
void BM_TrainerReadingFarPoint(benchmark::State& state)
{
    const RecognitionArea game = farSeven(distanceOf(state), slantedOf(state));
    fixtures::Area area;
    area.strokes = game.vectors;
    area.left = game.topLeftX + 12;
    area.top = game.topLeftY + 12;
    area.right = game.bottomRightX - 12;
    area.bottom = game.bottomRightY - 12;
    VectorCollector vc;
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(fixtures::read(vc, &area));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    report(state, ms);
}
BENCHMARK(BM_TrainerReadingFarPoint)
    ->Args({0, 0})
    ->Args({12, 0})
    ->Args({308, 0})
    ->Args({17, 1})
    ->Args({308, 1})
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
