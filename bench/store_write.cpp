// One write of "appData" as a child's play leaves it (progress, a few dozen report entries, the two
// settings: about 2 KB), the write a passed series, a changed setting or the end of a series makes:
// the temporary file written and synced, renamed over the store, the folder synced. The folder is
// on the same file system as the per-user data folder would be (the system's temporary folder).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <string>

#include "platform/HeadlessPlatform.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "utils/GameEngine.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

void BM_StoreWrite(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("pondrel-store-write-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        platform::HeadlessPlatform hp(1280, 800, folder.string());
        platform::KeyValueStore& store = hp.store("appData");
        store.set("gameProgress", Value::ints({3, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
        const char* keys[] = {"reportPlus", "reportMinus", "reportMultiply", "reportDivide"};
        for (int k = 0; k < 4; ++k) {
            Value::List list;
            for (int i = 1; i <= 12; ++i)
                list.push_back(Value::ints({i, 7, i + 7, GameEngine::TASK_TYPE_PLUS_1 + 3 * k, i % 3, 1 + i % 4}));
            store.set(keys[k], Value(list));
        }
        store.set("taskViewButtonLayout", 1);
        store.set("mathLocalization", 1);
        int round = 0;
        for (auto _ : state) {
            // A changed setting each time, as the info screen's toggles make one.
            store.set("taskViewButtonLayout", 1 + (++round & 1));
            if (!store.write())
                state.SkipWithError("the store was not written");
        }
        state.counters["file_KB"] = static_cast<double>(fs::file_size(store.path())) / 1024;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_StoreWrite)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
