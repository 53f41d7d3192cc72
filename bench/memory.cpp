// Resident memory (RSS) of the program, each run in a fresh child process through the real SDL
// backend, with a script that plays as a child does: mode tabs and task types on the main screen,
// every answer written with a finger, recognized and accepted (now and then a wrong one first, which
// fills the mistake report), and every other series a visit to the info and report screens.
// - after start-up: the main screen after two seconds of its animations;
// - after ten series, and the growth since the warm-up (the first four series: every mode, and the
//   info and report screens twice);
// - a soak: the warm-up, then scripted play for PONDREL_SOAK_MINUTES minutes of the program's clock
//   (20 by default), with the growth since the warm-up and the largest RSS seen.
// The program loads its recognition worker as the real one does (from the build's module folder),
// so that every figure holds the worker.
// Beside RSS, the heap's memory in use (glibc's count of blocks handed out) tells a growth of what
// is kept from free pages the allocator still holds; the platform gives those back every ten
// seconds, so RSS moves by a few MB between two such moments.
// The loop's clock moves one frame per step, so a run takes as long as its drawing and reading.
// The video driver is SDL_VIDEODRIVER's (dummy when unset; x11 under Xvfb measures a real window);
// the label names the drawer that drew the window.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "PondrelFree.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/SteppedSdlPlatform.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/GameEngine.h"
#include "utils/fakes/GameEngineProbe.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/ReportView.h"
#include "views/TaskView.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::PushButtonPtr;
using bench_support::rssMB;

constexpr int WINDOW_W = 1280;
constexpr int WINDOW_H = 800;
// The first four series play every mode and visit the info and report screens twice.
constexpr int WARM_UP_SERIES = 4;

double heapInUseMB()
{
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / (1 << 20);
}

// What a child process measured.
struct Sample {
    double startUp = 0;  // MB after start-up
    double warm = 0;     // MB after the warm-up
    double end = 0;      // MB at the end
    double peak = 0;     // MB, the largest RSS of the run
    double heapWarm = 0;  // MB of heap in use after the warm-up
    double heapEnd = 0;   // MB of heap in use at the end
    double series = 0;   // series played
    double seconds = 0;  // real time of the run
    bool worker = false;  // the recognition worker loaded
    char renderer[32] = {};
};

class Player {
public:
    explicit Player(SteppedSdlPlatform& sdl) : mSdl(sdl)
    {
        mApp = std::make_shared<PondrelFree>();
        sdl.stage().addChild(mApp);
    }
    ~Player()
    {
        mSdl.stage().removeChildren();
        mApp.reset();
    }

    // Whether the game's recognition worker has loaded (it loads on a thread of its own).
    bool workerLoaded() const { return mApp->mZVGameView->mBoard->mainToWorker() != nullptr; }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            mSdl.frame();
    }
    bool until(const std::function<bool()>& done, int limit = 900)
    {
        for (int i = 0; i < limit && !done(); ++i)
            mSdl.frame();
        return done();
    }

    // One series of a live task type from the main screen, back to the main screen.
    bool playSeries(int taskType, int seriesIndex)
    {
        MainView& main = *mApp->mMainView;
        const int mode = taskType / 3;
        const PushButtonPtr tabs[4][2] = {{main.mBtnPlusMode, nullptr},
                                          {main.mBtnMinusMode, nullptr},
                                          {main.mBtnMultiplyMode, main.mBtnMultiplyMode_EN},
                                          {main.mBtnDivideMode, main.mBtnDivideMode_EN}};
        const PushButtonPtr types[12][2] = {
            {main.mBtnPlus1, nullptr},       {main.mBtnPlus2, nullptr},       {main.mBtnPlus3, nullptr},
            {main.mBtnMinus1, nullptr},      {main.mBtnMinus2, nullptr},      {main.mBtnMinus3, nullptr},
            {main.mBtnMultiply1, main.mBtnMultiply1_EN}, {main.mBtnMultiply2, main.mBtnMultiply2_EN},
            {main.mBtnMultiply3, main.mBtnMultiply3_EN}, {main.mBtnDivide1, main.mBtnDivide1_EN},
            {main.mBtnDivide2, main.mBtnDivide2_EN},     {main.mBtnDivide3, main.mBtnDivide3_EN}};
        if (mApp->mGameEngine->mCurrentTaskMode != mode && !clickLive({tabs[mode][0], tabs[mode][1]})) {
            std::fprintf(stderr, "memory bench: the tab of mode %d never came up\n", mode);
            return false;
        }
        if (!clickLive({types[taskType][0], types[taskType][1]}) || mApp->mCurrentView != PondrelFree::VIEW_TASK) {
            std::fprintf(stderr, "memory bench: task type %d did not open the task screen\n", taskType);
            return false;
        }

        TaskView& task = *mApp->mTaskView;
        GameEngine& engine = *mApp->mGameEngine;
        const int questions = GameEngineProbe::numberOfQuestions(engine);
        for (int q = 0; q < questions; ++q) {
            if (!until([&] { return task.mBoard->hasListener(platform::EventType::PointerDown); }))
                return false;
            const int answer = GameEngineProbe::expectedNumber(engine);
            if ((q + seriesIndex) % 7 == 3) {
                // A wrong answer first: crossed out, cleared, then the right one.
                if (!answerWith(answer + 1) || !clickLive({task.mBtnClear, task.mBtnClear2})) {
                    std::fprintf(stderr, "memory bench: the wrong answer %d to question %d ended in board state %d\n",
                                 answer + 1, q + 1, engine.mBoardState);
                    return false;
                }
                if (!until([&] { return task.mBoard->hasListener(platform::EventType::PointerDown); }))
                    return false;
            }
            if (!answerWith(answer) || engine.mBoardState != GameEngine::BOARD_STATE_ANSWER_IS_RIGHT) {
                std::fprintf(stderr, "memory bench: the answer %d to question %d ended in board state %d\n", answer,
                             q + 1, engine.mBoardState);
                return false;
            }
        }
        return until([&] { return mApp->mCurrentView == PondrelFree::VIEW_MAIN; });
    }

    // Main screen -> info -> report (every mode tab) -> info -> main.
    bool visitInfoAndReport()
    {
        MainView& main = *mApp->mMainView;
        if (!clickLive({main.mBtnInfo}) || mApp->mCurrentView != PondrelFree::VIEW_INFO)
            return false;
        InfoView& info = *mApp->mInfoView;
        if (clickLive({info.mBtnReport}) && mApp->mCurrentView == PondrelFree::VIEW_REPORT) {
            ReportView& report = *mApp->mReportView;
            for (const PushButtonPtr& b : {report.mBtnMinusMode, report.mBtnMultiplyMode, report.mBtnDivideMode,
                                           report.mBtnPlusMode}) {
                clickLive({b});
                frames(30);
            }
            clickLive({report.mBtnScrollDown});
            frames(30);
            if (!clickLive({report.mBtnBack}))
                return false;
        }
        InfoView& again = *mApp->mInfoView;
        return clickLive({again.mBtnBack}) && until([&] { return mApp->mCurrentView == PondrelFree::VIEW_MAIN; });
    }

private:
    static bool live(const PushButtonPtr& b)
    {
        if (!b || !b->enabled())
            return false;
        for (const platform::DisplayObject* o = b.get(); o; o = o->parent())
            if (!o->visible)
                return false;
        return true;
    }
    // Waits for the first of the buttons to be shown and enabled and clicks its centre.
    bool clickLive(std::initializer_list<PushButtonPtr> buttons)
    {
        PushButtonPtr target;
        const bool found = until([&] {
            for (const PushButtonPtr& b : buttons)
                if (live(b)) {
                    target = b;
                    return true;
                }
            return false;
        });
        if (!found)
            return false;
        const platform::Rect r = target->bounds();
        const platform::Point p = target->parent()->localToGlobal({r.x + r.w / 2, r.y + r.h / 2});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = mSdl.windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            SDL_PushEvent(&e);
            mSdl.frame();
        }
        return true;
    }
    // Writes a number at the board's lower left, recognizes and accepts it.
    bool answerWith(int number)
    {
        TaskView& task = *mApp->mTaskView;
        for (const fixtures::Polyline& stroke : digitpaths::number(number, 160, 620, 80, 0.3))
            mSdl.touchStroke(*mApp->mTaskView->mBoard, stroke);
        if (!clickLive({task.mBtnRecognize, task.mBtnRecognize2}))
            return false;
        if (mApp->mGameEngine->mBoardState != GameEngine::BOARD_STATE_RECOGNITION_SUCCESS)
            return false;
        return clickLive({task.mBtnAccept, task.mBtnAccept2});
    }

    SteppedSdlPlatform& mSdl;
    std::shared_ptr<PondrelFree> mApp;
};

// The start-up and the script; `series` series at most, or until `minutes` of the program's clock
// after the warm-up.
Sample play(int series, double minutes)
{
    const Clock::time_point t0 = Clock::now();
    Sample s;
    SteppedSdlPlatform sdl(WINDOW_W, WINDOW_H);
    // Where the program finds its worker module: beside the executable, in the build's folder.
    sdl.setModuleFolder(PONDREL_BINARY_DIR);
    std::snprintf(s.renderer, sizeof s.renderer, "%s", sdl.renderer().drawer().name());
    Player player(sdl);
    player.frames(120);
    s.worker = player.until([&] { return player.workerLoaded(); });
    s.startUp = rssMB();
    s.warm = s.startUp;
    s.heapWarm = heapInUseMB();
    double endMs = minutes * 60000;
    for (int n = 0; n < series && (minutes <= 0 || n < WARM_UP_SERIES || sdl.clock() < endMs); ++n) {
        // The task types this edition opens, in turn: every mode comes round.
        constexpr int LIVE_TYPES[] = {GameEngine::TASK_TYPE_PLUS_1, GameEngine::TASK_TYPE_MINUS_3,
                                      GameEngine::TASK_TYPE_MULTIPLY_2, GameEngine::TASK_TYPE_DIVIDE_3,
                                      GameEngine::TASK_TYPE_PLUS_2};
        const int type = LIVE_TYPES[n % 5];
        if (!player.playSeries(type, n)) {
            std::fprintf(stderr, "memory bench: the script lost its way in series %d\n", n + 1);
            break;
        }
        if (n % 2 == 1 && !player.visitInfoAndReport()) {
            std::fprintf(stderr, "memory bench: the script lost its way on the info screens after series %d\n", n + 1);
            break;
        }
        s.series = n + 1;
        if (n + 1 == WARM_UP_SERIES) {
            s.warm = rssMB();
            s.heapWarm = heapInUseMB();
            endMs += sdl.clock();
        }
    }
    s.end = rssMB();
    s.heapEnd = heapInUseMB();
    s.peak = rssMB("VmHWM:");
    s.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return s;
}

// Runs play in a child process with its own store folder.
bool playInChild(int series, double minutes, Sample& out)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string home = (fs::temp_directory_path() / ("pondrel-memory-" + std::to_string(::getpid()))).string();
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        const Sample s = play(series, minutes);
        std::error_code ec;
        fs::remove_all(home, ec);
        const ssize_t n = write(fds[1], &s, sizeof s);
        _exit(n == sizeof s ? 0 : 1);
    }
    close(fds[1]);
    const ssize_t n = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return n == sizeof out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void report(benchmark::State& state, const Sample& s, bool withSeries)
{
    state.counters["startup_MB"] = s.startUp;
    if (withSeries) {
        state.counters["warm_MB"] = s.warm;
        state.counters["end_MB"] = s.end;
        state.counters["growth_MB"] = s.end - s.warm;
        state.counters["peak_MB"] = s.peak;
        state.counters["heap_growth_MB"] = s.heapEnd - s.heapWarm;
        state.counters["series"] = s.series;
    }
    state.SetLabel(s.renderer);
    state.SetIterationTime(s.seconds);
}

void BM_RssAfterStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        Sample s;
        if (!playInChild(0, 0, s)) {
            state.SkipWithError("the start-up failed in the child process");
            return;
        }
        if (!s.worker) {
            state.SkipWithError("the recognition worker did not load");
            return;
        }
        report(state, s, false);
    }
}
BENCHMARK(BM_RssAfterStartUp)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);

void BM_RssAfterTenSeries(benchmark::State& state)
{
    for (auto _ : state) {
        Sample s;
        if (!playInChild(10, 0, s) || s.series < 10) {
            state.SkipWithError("the script did not play ten series");
            return;
        }
        if (!s.worker) {
            state.SkipWithError("the recognition worker did not load");
            return;
        }
        report(state, s, true);
    }
}
BENCHMARK(BM_RssAfterTenSeries)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

void BM_RssSoak(benchmark::State& state)
{
    const char* minutesEnv = std::getenv("PONDREL_SOAK_MINUTES");
    const double minutes = minutesEnv ? std::atof(minutesEnv) : 20;
    for (auto _ : state) {
        Sample s;
        // The warm-up and at least one series after it.
        if (!playInChild(1000000, minutes, s) || s.series < WARM_UP_SERIES + 1) {
            state.SkipWithError("the soak script stopped early");
            return;
        }
        if (!s.worker) {
            state.SkipWithError("the recognition worker did not load");
            return;
        }
        report(state, s, true);
        state.counters["minutes"] = minutes;
    }
}
BENCHMARK(BM_RssSoak)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
