// Reading a 10 MB "appData" store at start-up: the four mistake reports hold some 200,000 true
// entries between them (far more than a child makes, the size a store can reach).
// - the store alone: the file read, parsed and turned into values;
// - the learning engine's start on it: the store opened and every entry read and checked.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/HeadlessPlatform.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "utils/GameEngine.h"
#include "utils/fakes/FakeTrainerHost.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

constexpr uintmax_t TARGET_BYTES = 10u << 20;

// A folder holding a 10 MB "appData" (made once per run).
const std::string& storeFolder()
{
    static const std::string folder = [] {
        const fs::path f = fs::temp_directory_path() / ("pondrel-store-load-" + std::to_string(::getpid()));
        fs::create_directories(f);
        platform::HeadlessPlatform hp(1280, 800, f.string());
        platform::KeyValueStore& store = hp.store("appData");
        store.set("gameProgress", Value::ints({3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0}));
        store.set("taskViewButtonLayout", 1);
        store.set("mathLocalization", 1);
        const char* keys[] = {"reportPlus", "reportMinus", "reportMultiply", "reportDivide"};
        Value::List lists[4];
        // Grown in steps until the file reaches the size: true equations of each mode.
        std::error_code ec;
        for (int n = 0; n == 0 || fs::file_size(store.path(), ec) < TARGET_BYTES; ++n) {
            for (int i = 0; i < 5000; ++i) {
                const int a = 1 + (n * 5000 + i) % 997;
                const int b = 1 + (n * 5000 + i) / 997 % 97;
                lists[0].push_back(Value::ints({a, b, a + b, GameEngine::TASK_TYPE_PLUS_1, 0, 1}));
                lists[1].push_back(Value::ints({a + b, b, a, GameEngine::TASK_TYPE_MINUS_3, 1, 2}));
                lists[2].push_back(Value::ints({a % 100, b, (a % 100) * b, GameEngine::TASK_TYPE_MULTIPLY_2, 0, 3}));
                lists[3].push_back(Value::ints({(a % 100) * b, b, a % 100, GameEngine::TASK_TYPE_DIVIDE_3, 2, 1}));
            }
            for (int k = 0; k < 4; ++k)
                store.set(keys[k], Value(lists[k]));
            store.write();
        }
        return f.string();
    }();
    return folder;
}

void BM_StoreLoad(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    platform::HeadlessPlatform hp(1280, 800, folder);
    for (auto _ : state) {
        platform::KeyValueStore store("appData", folder);
        benchmark::DoNotOptimize(store.get("reportPlus"));
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(folder + "/appData.json")) / (1 << 20);
}
BENCHMARK(BM_StoreLoad)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_EngineStartOnStore(benchmark::State& state)
{
    const std::string& folder = storeFolder();
    for (auto _ : state) {
        // A new platform each time: the store is opened (read) anew, as at a start.
        platform::HeadlessPlatform hp(1280, 800, folder);
        FakeTrainerHost app;
        GameEngine engine(app);
        benchmark::DoNotOptimize(engine.mReportPlus.size());
    }
}
BENCHMARK(BM_EngineStartOnStore)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = bench_support::runBenchmarks(argc, argv);
    std::error_code ec;
    fs::remove_all(storeFolder(), ec);
    return result;
}
