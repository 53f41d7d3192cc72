// The recognition worker's round trip: a request sent on the UI thread, read by the real module on
// its own thread, and the reply taken by a message listener on the UI thread, which runs loop steps
// without pause meanwhile (as the app's loop would, minus the wait for the next frame). The
// argument is the number of areas: a seven alone, or a four, a two and an eight. Each round trip is
// timed on its own; the counters give the median and the 95th percentile in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Digit d written 80 pixels wide at x, as a game area.
RecognitionArea gameDigit(int d, double x)
{
    return fixtures::gameArea(fixtures::boardStrokes(digitpaths::digit(d, x, 100, 80)));
}

void BM_WorkerRoundTrip(benchmark::State& state)
{
    platform::HeadlessPlatform hp(1280, 800);
    bench_support::RecognitionWorker worker(hp);
    if (!worker.started()) {
        state.SkipWithError("the module did not load");
        return;
    }

    std::vector<RecognitionArea> areas;
    if (state.range(0) == 1)
        areas = {gameDigit(7, 100)};
    else
        areas = {gameDigit(4, 100), gameDigit(2, 250), gameDigit(8, 400)};
    const platform::Value request = recognitionRequestToValue(areas);

    std::vector<double> ms;
    RecognitionResult last{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const platform::Value& reply = worker.roundTrip(request);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        recognitionResultFromValue(reply, last);
    }
    if (last[1] != (state.range(0) == 1 ? 7 : 4))
        state.SkipWithError("the worker read something else");
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
}
BENCHMARK(BM_WorkerRoundTrip)->Arg(1)->Arg(3)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
