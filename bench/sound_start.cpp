// How soon a sound is heard after its play call, on the SDL platform: the time from the call to the
// mixer's first buffer that holds the sound, on the dummy driver (which throws the buffers away) and on
// the disk driver (which writes them to a file; here /dev/null). After silence the device is closed
// and the play opens it; while another sound plays the device is open and the sound waits for the
// next buffer (at most 1024 frames, 23 ms). Each start is timed on its own; the counters give the
// median and the largest in milliseconds. A real device adds its own opening time to the first case
// and its output latency to both.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSoundBackend.h"

namespace {

using bench_support::percentile;
using Clock = std::chrono::steady_clock;

// Set by the mixer's thread at the first buffer with a sample that is not silence.
std::atomic<bool> gHeard{false};
std::atomic<int64_t> gHeardAt{0};

void onMixed(void*, Uint8* stream, int len)
{
    if (gHeard.load()) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i) {
        if (samples[i] != 0) {
            gHeardAt.store(Clock::now().time_since_epoch().count());
            gHeard.store(true);
            return;
        }
    }
}

std::shared_ptr<platform::SoundData> sound(int16_t value, int ms)
{
    auto s = std::make_shared<platform::SoundData>();
    s->samples.assign(static_cast<size_t>(44100 * ms / 1000 * 2), value);
    return s;
}

// Argument 0: after silence; 1: while a silent-valued sound keeps the device open.
void startDelay(benchmark::State& state, const char* driver)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // Kept by the mixer across openings; set before the first, as the device closes on a thread of
    // its own.
    Mix_SetPostMix(&onMixed, nullptr);
    platform::SdlPlatform app;
    platform::SdlSoundBackend& backend = app.soundBackend();
    if (backend.driver() != driver) {
        state.SkipWithError("the driver did not open");
        return;
    }
    const bool afterSilence = state.range(0) == 0;
    const auto beep = sound(1000, 10);
    const auto quiet = sound(0, 60000);
    platform::SoundChannelPtr holder;
    if (!afterSilence) holder = app.sound().play(quiet, -1);

    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        // After silence: until the device has closed; else until the last beep (10 ms) has ended.
        for (int i = 0; i < 200 && (afterSilence ? backend.deviceOpen() : i < 12); ++i) {
            app.step();
            SDL_Delay(5);
        }
        // The call lands at every phase of the buffer cycle in turn; after silence, once the close
        // (two buffers drained, on its own thread) has ended too.
        SDL_Delay(static_cast<Uint32>((afterSilence ? 100 : 30) + (ms.size() * 7) % 23));
        app.step();
        if (afterSilence == backend.deviceOpen()) {
            state.SkipWithError("the device is not in the state asked for");
            return;
        }
        gHeard.store(false);
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        platform::SoundChannelPtr beeping = app.sound().play(beep);
        while (!gHeard.load()) std::this_thread::yield();
        const auto heard = Clock::time_point(Clock::duration(gHeardAt.load()));
        ms.push_back(std::chrono::duration<double, std::milli>(heard - t0).count());
    }
    if (holder) holder->stop();
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["max_ms"] = percentile(ms, 1.0);
}

void BM_SoundStartDummy(benchmark::State& state) { startDelay(state, "dummy"); }
void BM_SoundStartDisk(benchmark::State& state) { startDelay(state, "disk"); }
BENCHMARK(BM_SoundStartDummy)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundStartDisk)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
