// What the benchmark programs share: a main whose run fails when a benchmark reports an error, the
// order statistics of their counters, the start-up measured in a fresh child process under SDL's
// dummy drivers, the program started as its main does, and the recognition worker started as the
// game starts it (header only: each bench/*.cpp is a program of its own).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "PondrelFree.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Worker.h"
#include "platform/sdl/SdlPlatform.h"

namespace bench_support {

// The console's report, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                ++errors;
                failed += failed.empty() ? run.benchmark_name() : ", " + run.benchmark_name();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
    std::string failed;
};

// Google Benchmark's main, except that a benchmark that could not measure what it should (an
// error reported with SkipWithError) fails the program.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%s: %d benchmark(s) failed: %s\n", argv[0], reporter.errors, reporter.failed.c_str());
        return 1;
    }
    return 0;
}

// A size of this process from /proc/self/status in megabytes: the resident size now (VmRSS:) or its
// peak so far (VmHWM:); 0 when it cannot be read.
inline double rssMB(const char* field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// The value at fraction p (0 to 1) of the sorted samples, the nearest rank; v must not be empty.
inline double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[i];
}

// A store folder of this process's own, so that no real progress is touched.
inline const std::string& dataHome()
{
    // Removed when the process ends; a child of inChild shares its parent's and leaves it be.
    struct Folder {
        std::string path =
            (std::filesystem::temp_directory_path() / ("pondrel-bench-" + std::to_string(::getpid()))).string();
        pid_t owner = ::getpid();
        Folder() { std::filesystem::create_directories(path); }
        ~Folder()
        {
            std::error_code error;
            if (::getpid() == owner)
                std::filesystem::remove_all(path, error);
        }
    };
    static const Folder folder;
    return folder.path;
}

// The SDL platform with no window and no sound device, and the stores in dataHome().
inline void useDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
}

// Runs fn in a fresh child process, so that everything it builds (libraries, fonts, pictures, the
// module) is made anew as at a real start, and returns what it measured; nothing when the child
// failed or did not hand a whole value back.
template <class T, class Fn>
std::optional<T> inChild(Fn fn)
{
    static_assert(std::is_trivially_copyable_v<T>, "the value crosses a pipe as bytes");
    dataHome();  // made here, so that the child uses its parent's
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const T value = fn();
        const ssize_t n = write(fds[1], &value, sizeof value);
        _exit(n == sizeof value ? 0 : 1);
    }
    close(fds[1]);
    T value{};
    const ssize_t n = read(fds[0], &value, sizeof value);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (n != sizeof value || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return value;
}

// The program as it starts: the SDL platform of 1280 x 800 (the recognition module looked up in
// moduleFolder when one is given), the application object on its stage, and the loop's first step,
// which draws the first frame. The application object leaves the stage before the platform ends.
struct StartedProgram {
    explicit StartedProgram(const char* moduleFolder = nullptr) : sdl(1280, 800)
    {
        if (moduleFolder)
            sdl.setModuleFolder(moduleFolder);
        app = std::make_shared<PondrelFree>();
        sdl.stage().addChild(app);
        sdl.step();
    }
    ~StartedProgram()
    {
        sdl.stage().removeChildren();
        app.reset();
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    platform::SdlPlatform sdl;
    std::shared_ptr<PondrelFree> app;
};

// The real recognition module loaded from the build and its worker started on its own thread, with
// the two channels the game gives it, on a headless platform whose loop steps deliver the replies.
class RecognitionWorker {
public:
    explicit RecognitionWorker(platform::HeadlessPlatform& hp) : mHp(hp)
    {
        hp.setModuleFolder(PONDREL_BINARY_DIR);
        platform::ModuleLoader loader;
        bool loaded = false;
        loader.listenFunction(platform::EventType::Complete, [&](platform::Event&) { loaded = true; });
        loader.load("zorvel/workers/VectorCollector");
        if (!hp.runUntil([&] { return loaded || !loader.error().empty(); }) || !loaded)
            return;
        mWorker = std::make_shared<platform::Worker>(loader.module());
        mWorker->setSharedProperty("workerToMain", mOut);
        mWorker->setSharedProperty("mainToWorker", mIn);
        mOut->listenFunction(platform::EventType::ChannelMessage, [this](platform::Event&) {
            mReply = mOut->receive();
            ++mReplies;
        });
        mWorker->start();
    }
    ~RecognitionWorker() { mWorker.reset(); }
    RecognitionWorker(const RecognitionWorker&) = delete;
    RecognitionWorker& operator=(const RecognitionWorker&) = delete;

    // The module loaded and its worker runs.
    bool started() const { return mWorker != nullptr; }
    // Sends a request and runs loop steps without pause until its reply has come; returns it.
    const platform::Value& roundTrip(const platform::Value& request)
    {
        const int before = mReplies;
        mIn->send(request);
        while (mReplies == before)
            mHp.runStep();
        return mReply;
    }

private:
    platform::HeadlessPlatform& mHp;
    std::shared_ptr<platform::MessageChannel> mIn = platform::MessageChannel::create();
    std::shared_ptr<platform::MessageChannel> mOut = platform::MessageChannel::create();
    std::shared_ptr<platform::Worker> mWorker;
    platform::Value mReply;
    int mReplies = 0;
};

} // namespace bench_support

// In place of BENCHMARK_MAIN(): the program fails when a benchmark reports an error.
#define PONDREL_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv) { return bench_support::runBenchmarks(argc, argv); }
