// One whole reading of the recognizer (reset, fill, scaleVectors, analyse) of one area and of
// three areas, for several hand-drawn digits. The trainer reads up to ten areas inside one
// button press on the user-interface thread, so a reading must stay far below a frame.
//
// A counting allocator reports the heap allocations per reading: "allocs" for the whole
// reading, the copy of the strokes into the inputs included, and "allocs_recognizer" for
// scaleVectors and analyse alone, which should be 0 once the recognizer is warm.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "support/StrokeFixtures.h"
#include "utils/VectorCollectorHandDrawn.h"

namespace {

using fixtures::Area;
using fixtures::DigitFixture;

// One reading of up to three areas; returns the allocations made by scaleVectors and analyse.
long readOnce(VectorCollector& vc, const Area* a1, const Area* a2, const Area* a3)
{
    vc.reset();
    if (a1 != nullptr) fixtures::load(vc, 1, *a1);
    if (a2 != nullptr) fixtures::load(vc, 2, *a2);
    if (a3 != nullptr) fixtures::load(vc, 3, *a3);
    const long before = allocation_counter::count();
    vc.scaleVectors();
    vc.analyse();
    benchmark::DoNotOptimize(vc.mOperand1Value);
    benchmark::DoNotOptimize(vc.mOperand2Value);
    benchmark::DoNotOptimize(vc.mOperand3Value);
    return allocation_counter::count() - before;
}

void runReading(benchmark::State& state, const Area* a1, const Area* a2, const Area* a3)
{
    VectorCollector vc;
    readOnce(vc, a1, a2, a3);  // warm: the feature lists reach their working capacity
    long recognizerAllocations = 0;
    const long start = allocation_counter::count();
    for (auto _ : state) recognizerAllocations += readOnce(vc, a1, a2, a3);
    const double readings = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocation_counter::count() - start) / readings;
    state.counters["allocs_recognizer"] = static_cast<double>(recognizerAllocations) / readings;
}

// A digit of each fixture set by name.
const Area& digit(const char* name)
{
    for (const auto* set : {&fixtures::handDrawnDigits(), &handdrawn::handDrawnDigits()})
        for (const DigitFixture& f : *set)
            if (std::string(f.name) == name) return f.area;
    std::abort();
}

const char* const kOneAreaDigits[] = {
    "zero closed", "one flag", "two round base", "three", "four two strokes",
    "five one stroke", "six one stroke", "seven two strokes", "eight one stroke", "nine one stroke",
};

const char* const kThreeAreaReadings[][3] = {
    {"four two strokes", "six one stroke", "eight one stroke"},
    {"zero closed", "five one stroke", "nine one stroke"},
    {"one flag", "two round base", "seven two strokes"},
};

int registerReadings()
{
    for (const char* name : kOneAreaDigits) {
        const Area* a = &digit(name);
        benchmark::RegisterBenchmark((std::string("OneArea/") + name).c_str(),
                                     [a](benchmark::State& s) { runReading(s, a, nullptr, nullptr); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto& names : kThreeAreaReadings) {
        const Area* a1 = &digit(names[0]);
        const Area* a2 = &digit(names[1]);
        const Area* a3 = &digit(names[2]);
        benchmark::RegisterBenchmark(
            (std::string("ThreeAreas/") + names[0] + ", " + names[1] + ", " + names[2]).c_str(),
            [a1, a2, a3](benchmark::State& s) { runReading(s, a1, a2, a3); })
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}

const int kRegistered = registerReadings();

} // namespace

PONDREL_BENCHMARK_MAIN()
