// Resident memory (RSS) of the program under a storm of pointer events on the game screen, each run
// in a fresh child process through the real SDL backend and its real loop (real clock, 60 frames a
// second, the recognition module of the build). A feeder thread pushes mouse events into SDL's queue
// at PONDREL_STORM_RATE events a second (10,000 by default) for PONDREL_STORM_SECONDS seconds (20 by
// default): presses each followed by a random walk of up to 30 moves and a release, every third one
// a tap, every 200th held for 5,000 moves; the pointer then rests for PONDREL_STORM_REST_SECONDS
// seconds (15 by default: the board's wait ends and the heap's free pages go back).
// - over the whole game screen (the writing half, the sling, the carts), but for its top corners,
//   where the back button and the store badge lie;
// - on one digit's place of the writing half, 60 pixels square: the strokes gather in one or two
//   areas, which the worker reads in full.
// Counters, in MB: RSS on the game screen before the storm (start), the largest seen during the
// storm (peak), at the middle and at the end of the storm (half, end: a storm whose memory levels
// off has end close to half), after the rest (after); the heap in use at the same moments; the
// frames the loop drew per second of storm, and the events SDL took and refused (its queue full).
// PONDREL_STORM_LOG prints RSS, heap and frames every second of the storm to standard error.
// The machine's load moves how many frames the loop draws, so the figures move with it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "BenchSupport.h"

#include "PondrelFree.h"
#include "platform/sdl/SdlPlatform.h"
#include "views/MainView.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;

constexpr int WINDOW_W = 1280;
constexpr int WINDOW_H = 800;

double envOr(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

double heapInUseMB()
{
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / (1 << 20);
}

// Where the storm falls, in window pixels.
struct Area {
    double x0, y0, x1, y1;
};
constexpr Area WHOLE_SCREEN{0.12 * WINDOW_W, 0.14 * WINDOW_H, 0.98 * WINDOW_W, 0.99 * WINDOW_H};
constexpr Area ONE_DIGIT{500, 200, 560, 260};

// What a child process measured.
struct Sample {
    double start = 0, peak = 0, half = 0, end = 0, after = 0;       // RSS, MB
    double heapStart = 0, heapHalf = 0, heapEnd = 0, heapAfter = 0;  // heap in use, MB
    double framesPerSecond = 0;  // frames drawn per second of storm
    double pushed = 0;           // events SDL took into its queue
    double refused = 0;          // events SDL refused (its queue full)
};

// Frames drawn, counted on the UI thread and read by the feeder.
struct FrameCounter {
    std::atomic<int> frames{0};
    void onFrame() { ++frames; }
};

// Pushes the storm into SDL's queue from its own thread (SDL_PushEvent is thread-safe) and takes
// the measurements at their moments.
class Storm {
public:
    Storm(uint32_t windowId, const Area& area, const FrameCounter& counter)
        : mWindowId(windowId), mArea(area), mCounter(counter)
    {
    }

    Sample run()
    {
        const double rate = envOr("PONDREL_STORM_RATE", 10000);
        const double seconds = envOr("PONDREL_STORM_SECONDS", 20);
        const double rest = envOr("PONDREL_STORM_REST_SECONDS", 15);
        const bool log = std::getenv("PONDREL_STORM_LOG") != nullptr;
        Sample s;
        s.start = rssMB();
        s.heapStart = heapInUseMB();
        const int frames0 = mCounter.frames;
        int framesLogged = frames0;
        const Clock::time_point t0 = Clock::now();
        double sent = 0;
        double nextLog = 1;
        bool halfTaken = false;
        for (double t = 0; t < seconds; t = std::chrono::duration<double>(Clock::now() - t0).count()) {
            for (const double due = t * rate; sent < due; ++sent)
                ++(nextEvent() ? s.pushed : s.refused);
            if (!halfTaken && t >= seconds / 2) {
                halfTaken = true;
                s.half = rssMB();
                s.heapHalf = heapInUseMB();
            }
            s.peak = std::max(s.peak, rssMB());
            if (log && t >= nextLog) {
                nextLog += 1;
                const int frames = mCounter.frames;
                std::fprintf(stderr, "storm %4.0f s: RSS %7.1f MB, heap %7.1f MB, %3d frames\n", t, rssMB(),
                             heapInUseMB(), frames - framesLogged);
                framesLogged = frames;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (mDown)
            push(SDL_MOUSEBUTTONUP, mX, mY);
        s.framesPerSecond = seconds > 0 ? (mCounter.frames - frames0) / seconds : 0;
        s.end = rssMB();
        s.heapEnd = heapInUseMB();
        s.peak = std::max(s.peak, s.end);
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        s.after = rssMB();
        s.heapAfter = heapInUseMB();
        return s;
    }

private:
    // The storm's next event; false when SDL's queue refused it.
    bool nextEvent()
    {
        std::uniform_real_distribution<double> ux(mArea.x0, mArea.x1), uy(mArea.y0, mArea.y1), step(-40, 40);
        if (!mDown) {
            mX = ux(mRandom);
            mY = uy(mRandom);
            mDown = true;
            ++mStrokes;
            mMovesLeft = mStrokes % 200 == 0 ? 5000
                         : mStrokes % 3 == 0 ? 0
                                             : std::uniform_int_distribution<int>(1, 30)(mRandom);
            return push(SDL_MOUSEBUTTONDOWN, mX, mY);
        }
        if (mMovesLeft-- > 0) {
            mX = std::clamp(mX + step(mRandom), mArea.x0, mArea.x1);
            mY = std::clamp(mY + step(mRandom), mArea.y0, mArea.y1);
            return push(SDL_MOUSEMOTION, mX, mY);
        }
        mDown = false;
        return push(SDL_MOUSEBUTTONUP, mX, mY);
    }

    bool push(Uint32 type, double x, double y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = mWindowId;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<Sint32>(x);
            e.motion.y = static_cast<Sint32>(y);
        } else {
            e.button.windowID = mWindowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(x);
            e.button.y = static_cast<Sint32>(y);
        }
        return SDL_PushEvent(&e) == 1;
    }

    uint32_t mWindowId;
    Area mArea;
    const FrameCounter& mCounter;
    std::mt19937 mRandom{23};
    bool mDown = false;
    int mMovesLeft = 0;
    int mStrokes = 0;
    double mX = 0, mY = 0;
};

Sample stormOn(const Area& area)
{
    Sample s;
    platform::SdlPlatform sdl(WINDOW_W, WINDOW_H);
    sdl.setModuleFolder(PONDREL_BINARY_DIR);
    auto app = std::make_shared<PondrelFree>();
    sdl.stage().addChild(app);
    FrameCounter counter;
    sdl.listen(platform::EventType::EnterFrame, &counter, &FrameCounter::onFrame);
    // The main screen while the module loads; then the level-0 slot, as the child presses it, and
    // two seconds of the game's start.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            sdl.step();
            SDL_Delay(16);
        }
    };
    frames(60);
    platform::PointerEvent click(platform::EventType::Click);
    app->mMainView->mZorvelBtn_1->dispatch(click);
    frames(120);
    std::thread feeder([&] {
        s = Storm(sdl.windowId(), area, counter).run();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        while (SDL_PushEvent(&quit) != 1)  // SDL's queue may still be full of the storm
            SDL_Delay(5);
    });
    sdl.run();  // the program's own loop, until the feeder's quit
    feeder.join();
    sdl.unlisten(platform::EventType::EnterFrame, &counter, &FrameCounter::onFrame);
    sdl.stage().removeChildren();
    app.reset();
    return s;
}

void BM_PointerStorm(benchmark::State& state, const Area& area)
{
    useDummyDrivers();
    for (auto _ : state) {
        const std::optional<Sample> s = inChild<Sample>([&] { return stormOn(area); });
        if (!s) {
            state.SkipWithError("the storm failed in the child process");
            break;
        }
        state.counters["start_MB"] = s->start;
        state.counters["peak_MB"] = s->peak;
        state.counters["half_MB"] = s->half;
        state.counters["end_MB"] = s->end;
        state.counters["after_MB"] = s->after;
        state.counters["heap_start_MB"] = s->heapStart;
        state.counters["heap_half_MB"] = s->heapHalf;
        state.counters["heap_end_MB"] = s->heapEnd;
        state.counters["heap_after_MB"] = s->heapAfter;
        state.counters["frames_per_s"] = s->framesPerSecond;
        state.counters["events_k"] = s->pushed / 1000;
        state.counters["refused_k"] = s->refused / 1000;
    }
    std::filesystem::remove_all(dataHome());
}
BENCHMARK_CAPTURE(BM_PointerStorm, WholeGameScreen, WHOLE_SCREEN)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PointerStorm, OneDigitsPlace, ONE_DIGIT)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
