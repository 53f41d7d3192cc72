// The measuring half of one reading: rasterizing one area of a typical hand-written digit,
// the eight trap scans and loop detection. Also checks that a warm recognizer does not
// touch the heap during a reading.

#include "AllocationCounter.h"
#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cmath>

namespace {

// A two as the board records it: brush stamp centres every few pixels, each event point twice.
std::vector<Stroke> typicalTwo()
{
    Stroke s;
    auto add = [&s](double x, double y, bool event) {
        s.push_back(x);
        s.push_back(y);
        if (event) {
            s.push_back(x);
            s.push_back(y);
        }
    };
    for (int i = 0; i <= 40; ++i) {
        const double a = -2.6 + i * 0.08;
        add(200 - 50 * std::cos(a + 1.57), 150 - 45 * std::sin(a + 1.57), i % 4 == 0);
    }
    const double endX = s[s.size() - 2];
    const double endY = s[s.size() - 1];
    for (int i = 1; i <= 24; ++i)
        add(endX + (150 - endX) * i / 24.0, endY + (300 - endY) * i / 24.0, i % 4 == 0);
    for (int i = 1; i <= 20; ++i)
        add(150 + 5.5 * i, 300 + 0.25 * i, i % 4 == 0);
    return {s};
}

void readOneArea(VectorCollector& v, std::vector<Stroke>& strokes, const double box[4])
{
    v.reset();
    v.mVectors1.swap(strokes); // no copy: the reading itself is what is measured
    v.mNumOfVectors1 = 1;
    v.mTopLeftX1 = box[0];
    v.mTopLeftY1 = box[1];
    v.mBottomRightX1 = box[2];
    v.mBottomRightY1 = box[3];
    v.scaleVectors();
    VectorCollectorProbe::allScans(v, 1);
    VectorCollectorProbe::loopDetection(v, 1);
    benchmark::DoNotOptimize(VectorCollectorProbe::loops1pix(v).size());
    VectorCollectorProbe::resetAnalysisVars(v);
    v.mVectors1.swap(strokes);
}

void BM_ScaleScansLoops(benchmark::State& state)
{
    std::vector<Stroke> strokes = typicalTwo();
    double box[4] = {1e9, 1e9, -1e9, -1e9};
    for (std::size_t i = 0; i + 1 < strokes[0].size(); i += 2) {
        box[0] = std::min(box[0], strokes[0][i]);
        box[1] = std::min(box[1], strokes[0][i + 1]);
        box[2] = std::max(box[2], strokes[0][i]);
        box[3] = std::max(box[3], strokes[0][i + 1]);
    }
    VectorCollector v;
    readOneArea(v, strokes, box); // warm up: the lists reach their working capacity
    const long before = allocation_counter::count();
    for (auto _ : state)
        readOneArea(v, strokes, box);
    const long allocations = allocation_counter::count() - before;
    state.counters["heap_allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("a warm reading allocated on the heap");
}

} // namespace

BENCHMARK(BM_ScaleScansLoops)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

PONDREL_BENCHMARK_MAIN()
