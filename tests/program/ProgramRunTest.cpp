// The real program as a child process with the dummy video driver, its standard streams read back:
// by default it prints only what the user must know (here a damaged store set aside and a missing
// sound device), with PONDREL_TRACE=1 the developers' traces as well; its options print and end it
// before any window is opened; a second copy on the same data folder says so and ends without
// touching a store; with no display it says so and ends; its screenshot never takes a store's
// place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "support/Files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct ChildRun {
    bool exited = false;  // ended with an exit code (not by a signal)
    int exitCode = -1;
    std::string out;
    std::string err;
    double heldAtMs = -1;  // when `until` first held, in milliseconds after the start
};

class ProgramRun : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "pondrel-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The folder where the program keeps its stores when XDG_DATA_HOME is dataHome.
    static fs::path storeFolder(const fs::path& dataHome) { return dataHome / "Pondrel" / "PondrelFree"; }

    // Runs the program with the arguments and these environment variables set (an empty value
    // removes one). Once until(standard error so far) holds, or maxMs passed, a program still running
    // is asked to quit with SIGTERM, as a desktop's session does, and waited for.
    ChildRun run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::function<bool(const std::string&)>& until, double maxMs)
    {
        ChildRun result;
        const fs::path outFile = folder / "out.txt";
        const fs::path errFile = folder / "err.txt";
        // Gone before the child starts, so that `until` never reads what an earlier run said.
        fs::remove(outFile);
        fs::remove(errFile);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = spawn(args, env, outFile, errFile);
        EXPECT_GT(pid, 0);
        if (pid <= 0)
            return result;
        auto elapsed = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        int status = 0;
        bool ended = false;
        while (!ended) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (ended)
                break;
            if (until && result.heldAtMs < 0 && until(readFile(errFile)))
                result.heldAtMs = elapsed();
            if (result.heldAtMs >= 0 || elapsed() > maxMs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(pid, SIGTERM);
            const double asked = elapsed();
            while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && elapsed() - asked < 30000)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!ended) {
                ADD_FAILURE() << "the program did not quit on SIGTERM";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        result.exited = WIFEXITED(status);
        result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
    }

    // Starts the program with the arguments and environment as run() does, its standard output and
    // error going to the two files; the child's pid, or -1.
    pid_t spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const fs::path& outFile, const fs::path& errFile)
    {
        std::vector<std::string> argStrings = {PONDREL_PROGRAM};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('='))))
                envStrings.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (!value.empty())
                envStrings.push_back(name + "=" + value);
        std::vector<char*> argv, envp;
        for (std::string& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = open("/dev/null", O_RDONLY);
            if (out < 0 || err < 0 || in < 0)
                _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return pid;
    }

    // A data folder whose trainer store does not parse.
    fs::path damagedDataHome(const std::string& name)
    {
        const fs::path home = folder / name;
        fs::create_directories(storeFolder(home));
        std::ofstream(storeFolder(home) / "appData.json") << "{\"gameProgress\": [1, 2,";
        return home;
    }
};

TEST_F(ProgramRun, ByDefaultOnlyTheUsersLinesArePrintedAndWithTheTraceSettingEveryTrace)
{
    // No sound device either: the driver asked for does not exist, so the program falls back to
    // silence and says so.
    const std::map<std::string, std::string> common = {
        {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "pondrel-no-such-driver"}, {"PONDREL_SCREENSHOT", ""}};

    // With the trace setting: every trace line, until the worker has loaded and a little after.
    const fs::path tracedHome = damagedDataHome("traced");
    auto env = common;
    env["XDG_DATA_HOME"] = tracedHome.string();
    env["PONDREL_TRACE"] = "1";
    const ChildRun traced = run(
        {}, env, [](const std::string& err) { return err.find("workerLoadComplete()\n") != std::string::npos; }, 60000);
    ASSERT_GE(traced.heldAtMs, 0) << "the worker never loaded:\n" << traced.err;
    EXPECT_TRUE(traced.exited && traced.exitCode == 0) << traced.err;
    const std::vector<std::string> traceLines = linesOf(traced.err);
    EXPECT_TRUE(contains(traceLines, "VC Worker LOADED")) << traced.err;
    EXPECT_TRUE(contains(traceLines, "workerLoadComplete()")) << traced.err;

    // By default, for twice as long as the load took there: the two lines the user must read.
    const fs::path quietHome = damagedDataHome("quiet");
    env = common;
    env["XDG_DATA_HOME"] = quietHome.string();
    env["PONDREL_TRACE"] = "";
    const ChildRun quiet = run({}, env, nullptr, std::max(1000.0, 2 * traced.heldAtMs + 500));
    EXPECT_TRUE(quiet.exited && quiet.exitCode == 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    std::vector<std::string> quietLines = linesOf(quiet.err);
    std::sort(quietLines.begin(), quietLines.end());
    ASSERT_EQ(quietLines.size(), 2u) << quiet.err;
    EXPECT_EQ(quietLines[0].rfind("sound: no sound device, running silent (", 0), 0u) << quietLines[0];
    EXPECT_EQ(quietLines[1], "store appData: damaged file (does not parse) kept as " +
                                 (storeFolder(quietHome) / "appData.json.broken").string() + ", starting empty");
    EXPECT_TRUE(fs::exists(storeFolder(quietHome) / "appData.json.broken"));

    // The trace run printed the same two (in its own folder) among the developers' lines.
    EXPECT_TRUE(contains(traceLines, quietLines[0])) << traced.err;
    EXPECT_TRUE(contains(traceLines, "store appData: damaged file (does not parse) kept as " +
                                         (storeFolder(tracedHome) / "appData.json.broken").string() +
                                         ", starting empty"))
        << traced.err;
}

TEST_F(ProgramRun, OptionsPrintAndEndBeforeAnyWindow)
{
    // A video driver that does not exist: a program that tried to open its window would fail.
    const std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "pondrel-no-such-driver"},
                                                    {"XDG_DATA_HOME", (folder / "data").string()}};
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, CommandLine::helpText(), ""},
        {{"--version"}, 0, std::string("pondrel ") + CommandLine::version() + "\n", ""},
        {{"--bogus"}, CommandLine::USAGE_ERROR, "", "pondrel: unknown option '--bogus' (pondrel --help lists the options)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ChildRun r = run(c.args, env, nullptr, 20000);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(fs::exists(folder / "data")) << "no data folder was made";
    EXPECT_EQ(run({}, env, nullptr, 20000).exitCode, 1) << "no options: the program does try to open its window";
}

TEST_F(ProgramRun, OneCopyPerDataFolderASecondSaysSoAndTouchesNoStore)
{
    const fs::path home = folder / "data";
    const fs::path stores = storeFolder(home);
    const std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                                                    {"PONDREL_SCREENSHOT", ""}, {"PONDREL_TRACE", "1"},
                                                    {"XDG_DATA_HOME", home.string()}};
    const fs::path firstErr = folder / "first-err.txt";
    const pid_t first = spawn({}, env, folder / "first-out.txt", firstErr);
    ASSERT_GT(first, 0);
    bool loaded = false;
    for (int i = 0; i < 6000 && !loaded; ++i) {
        loaded = readFile(firstErr).find("workerLoadComplete()\n") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(loaded) << readFile(firstErr);

    // A damaged store planted under the running copy: a copy that read the stores would set it aside.
    const std::string damaged = "{\"gameProgress\": [1, 2,";
    writeFile(stores / "appData.json", damaged);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(stores))
        before[e.path().filename().string()] = readFile(e.path());

    const ChildRun second = run({}, env, nullptr, 20000);
    EXPECT_TRUE(second.exited && second.exitCode == 0) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "pondrel: already running with this data folder (" + stores.string() + ")\n");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(stores))
        after[e.path().filename().string()] = readFile(e.path());
    EXPECT_EQ(after, before) << "no store read, set aside or written";

    // A killed copy leaves the folder free at once: the next one starts and reads the stores.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    const ChildRun third = run(
        {}, env, [](const std::string& err) { return err.find("workerLoadComplete()\n") != std::string::npos; }, 60000);
    EXPECT_TRUE(third.exited && third.exitCode == 0) << third.err;
    EXPECT_EQ(third.err.find("already running"), std::string::npos) << third.err;
    EXPECT_EQ(readFile(stores / "appData.json.broken"), damaged) << "the stores were read";
}

TEST_F(ProgramRun, WithNoDisplayTheProgramSaysSoAndEnds)
{
    // No display of either kind, and no driver asked for: SDL would pick one that draws nowhere. The
    // runtime folder is set so that the display libraries have nothing of their own to say.
    fs::create_directories(folder / "runtime");
    const std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                                    {"SDL_AUDIODRIVER", "dummy"}, {"PONDREL_SCREENSHOT", ""},
                                                    {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
                                                    {"XDG_DATA_HOME", (folder / "data").string()}};
    const ChildRun r = run({}, env, nullptr, 20000);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = linesOf(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("pondrel: no display to show the window on (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].back(), ')') << lines[0];
    EXPECT_FALSE(fs::exists(folder / "data")) << "no store was opened";
}

TEST_F(ProgramRun, TheScreenshotNeverTakesAStoresPlaceAndAFailedOneIsSaidInOneLine)
{
    const fs::path home = folder / "data";
    const fs::path stores = storeFolder(home);
    const auto loaded = [](const std::string& err) { return err.find("workerLoadComplete()\n") != std::string::npos; };
    std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                                              {"PONDREL_TRACE", "1"}, {"XDG_DATA_HOME", home.string()}};
    // A first run makes the stores.
    env["PONDREL_SCREENSHOT"] = (folder / "first.png").string();
    ASSERT_TRUE(run({}, env, loaded, 60000).exited);
    ASSERT_TRUE(fs::exists(folder / "first.png"));
    const std::string store = readFile(stores / "appData.json");
    ASSERT_NE(store.find("\"gameProgress\""), std::string::npos);

    const struct {
        fs::path shot;
        std::string why;
    } cases[] = {
        {stores / "appData.json", "the path is inside the data folder"},
        {stores / "shot.png", "the path is inside the data folder"},
        {folder / "no-such-folder" / "shot.png", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot.string());
        env["PONDREL_SCREENSHOT"] = c.shot.string();
        const ChildRun r = run({}, env, loaded, 60000);
        EXPECT_TRUE(r.exited && r.exitCode == 0) << r.err;
        std::vector<std::string> said;
        for (const std::string& line : linesOf(r.err))
            if (line.rfind("screenshot", 0) == 0)
                said.push_back(line);
        EXPECT_EQ(said, std::vector<std::string>{"screenshot not written to " + c.shot.string() + " (" + c.why + ")"});
    }
    EXPECT_EQ(readFile(stores / "appData.json"), store) << "the store is whole";
    EXPECT_FALSE(fs::exists(stores / "shot.png"));
    EXPECT_FALSE(fs::exists(stores / "appData.json.broken"));
}

} // namespace
