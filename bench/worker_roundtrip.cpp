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
#include "platform/HeadlessPlatform.h"
#include "platform/Worker.h"
#include "support/StrokeFixtures.h"
#include "utils/BoardDigitPaths.h"
#include "utils/RecognitionMessages.h"

namespace {

using bench_support::percentile;
using Clock = std::chrono::steady_clock;

// Digit d written 80 pixels wide at x, as a game area (box 12 pixels beyond its points).
RecognitionArea gameDigit(int d, double x)
{
    std::vector<Stroke> strokes;
    for (const fixtures::Polyline& p : digitpaths::digit(d, x, 100, 80))
        strokes.push_back(fixtures::boardStroke(p));
    const fixtures::Area tight = fixtures::areaOfStrokes(strokes);
    RecognitionArea a;
    a.vectors = std::move(strokes);
    a.topLeftX = tight.left - 12;
    a.topLeftY = tight.top - 12;
    a.bottomRightX = tight.right + 12;
    a.bottomRightY = tight.bottom + 12;
    return a;
}

void BM_WorkerRoundTrip(benchmark::State& state)
{
    platform::HeadlessPlatform hp(1280, 800);
    hp.setModuleFolder(PONDREL_BINARY_DIR);
    platform::ModuleLoader loader;
    bool loaded = false;
    loader.listenFunction(platform::EventType::Complete, [&](platform::Event&) { loaded = true; });
    loader.load("zorvel/workers/VectorCollector");
    if (!hp.runUntil([&] { return loaded || !loader.error().empty(); }) || !loaded) {
        state.SkipWithError("the module did not load");
        return;
    }
    auto worker = std::make_shared<platform::Worker>(loader.module());
    auto in = platform::MessageChannel::create();
    auto out = platform::MessageChannel::create();
    worker->setSharedProperty("workerToMain", out);
    worker->setSharedProperty("mainToWorker", in);
    int replies = 0;
    RecognitionResult last{};
    out->listenFunction(platform::EventType::ChannelMessage, [&](platform::Event&) {
        recognitionResultFromValue(out->receive(), last);
        ++replies;
    });
    worker->start();

    std::vector<RecognitionArea> areas;
    if (state.range(0) == 1)
        areas = {gameDigit(7, 100)};
    else
        areas = {gameDigit(4, 100), gameDigit(2, 250), gameDigit(8, 400)};
    const platform::Value request = recognitionRequestToValue(areas);

    std::vector<double> ms;
    for (auto _ : state) {
        const int before = replies;
        const Clock::time_point t0 = Clock::now();
        in->send(request);
        while (replies == before)
            hp.runStep();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (last[1] != (state.range(0) == 1 ? 7 : 4))
        state.SkipWithError("the worker read something else");
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    worker.reset();
}
BENCHMARK(BM_WorkerRoundTrip)->Arg(1)->Arg(3)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
