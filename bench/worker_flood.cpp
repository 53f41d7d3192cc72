// A game worker that floods the program with replies without end (the tests' flood module in the
// recognition module's place), in a fresh child process: the SDL platform under the dummy video
// driver with the application object, its loop paced at 60 frames a second for the flood's length
// (PONDREL_FLOOD_SECONDS, 30 by default), then Escape and the program's teardown as main does it.
// The counters: the resident size when the flood has begun and its peak over the flood (sampled
// every frame), the growth between them, the frames a second the loop kept, the replies the module
// sent and the time from Escape to the end of the teardown (the worker, stuck in its flood, is
// waited for two seconds and left running).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BenchSupport.h"

#include "PondrelFree.h"
#include "platform/sdl/SdlPlatform.h"
#include "views/MainView.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

double floodSeconds()
{
    const char* s = std::getenv("PONDREL_FLOOD_SECONDS");
    const double v = s ? std::atof(s) : 30;
    return v > 0 ? v : 30;
}

// A module folder whose game worker is the flood test module.
const std::string& floodModuleFolder()
{
    namespace fs = std::filesystem;
    static const std::string folder = [] {
        const fs::path f = fs::path(dataHome()) / "flood-modules";
        const fs::path file = f / (std::string(ZV_GameEngine::WORKER_MODULE) + ".so");
        fs::create_directories(file.parent_path());
        fs::copy_file(std::string(PONDREL_BINARY_DIR) + "/test_modules/FloodWorkerModule.so", file,
                      fs::copy_options::overwrite_existing);
        return f.string();
    }();
    return folder;
}

// What the child measured; negative sizes when the flood never began or the program did not quit.
struct Flood {
    double startMB = -1;
    double peakMB = -1;
    double framesPerSecond = 0;
    double replies = 0;
    double quitMs = -1;
};

Flood runFlood(const std::string& folder, double seconds)
{
    Flood f;
    const std::string moduleFile = folder + "/" + ZV_GameEngine::WORKER_MODULE + ".so";
    platform::SdlPlatform sdl(1280, 800);
    sdl.setModuleFolder(folder);
    auto app = std::make_shared<PondrelFree>();
    sdl.stage().addChild(app);
    const double start = nowMs();
    long (*sent)() = nullptr;
    while (nowMs() - start < 5000 && !(sent && sent() > 0)) {
        sdl.step();
        if (!sent && app->mZVGameEngine->mVCWorker) {
            if (void* handle = dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_NOLOAD))
                sent = reinterpret_cast<long (*)()>(dlsym(handle, "flood_worker_sent"));
        }
    }
    if (!sent || sent() == 0)
        return f;
    f.startMB = rssMB();
    f.peakMB = f.startMB;

    // The flood, with the loop at its pace: a step a frame, sleeping what is left of it.
    const double frameMs = 1000.0 / platform::SdlPlatform::FRAME_RATE;
    const double floodStart = nowMs();
    double next = floodStart;
    int frames = 0;
    while (nowMs() - floodStart < seconds * 1000) {
        sdl.step();
        ++frames;
        f.peakMB = std::max(f.peakMB, rssMB());
        next += frameMs;
        const double now = nowMs();
        if (now < next)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(next - now));
        else if (now - next > frameMs)
            next = now;
    }
    f.framesPerSecond = frames / ((nowMs() - floodStart) / 1000);
    f.replies = static_cast<double>(sent());

    // The main screen has long faded in: Escape is the platform's quit.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.windowID = sdl.windowId();
    const double escape = nowMs();
    SDL_PushEvent(&e);
    sdl.run();
    sdl.stage().removeChildren();
    app.reset();
    f.quitMs = nowMs() - escape;
    return f;
}

void BM_FloodingWorker(benchmark::State& state)
{
    useDummyDrivers();
    const std::string& folder = floodModuleFolder();
    const double seconds = floodSeconds();
    for (auto _ : state) {
        const std::optional<Flood> f = inChild<Flood>([&] { return runFlood(folder, seconds); });
        if (!f || f->startMB < 0 || f->quitMs < 0) {
            state.SkipWithError("the flood did not begin or the program did not quit");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["rss_start_MB"] = f->startMB;
        state.counters["rss_peak_MB"] = f->peakMB;
        state.counters["growth_MB"] = f->peakMB - f->startMB;
        state.counters["frames_per_s"] = f->framesPerSecond;
        state.counters["replies_sent"] = f->replies;
        state.counters["quit_ms"] = f->quitMs;
    }
}
BENCHMARK(BM_FloodingWorker)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
