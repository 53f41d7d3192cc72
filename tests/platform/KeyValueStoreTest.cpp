// The key-value stores: round trip, atomic writes, damaged files and what is no regular file kept
// aside, files that cannot be opened, failed writes (also under a file-size limit), links, modes,
// stale temporary files, the writes on going to the background and on quit, and the keys whose
// values a store cannot hold, written back as they were read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "support/Files.h"
#include "support/HeadlessFixture.h"
#include "support/OpenFaults.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Lets writes of at most `bytes` through for the life of the object (a full disk, even for root).
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Stores = HeadlessFixture;

TEST_F(Stores, RoundTrip)
{
    std::string folder = hp().dataFolder();
    KeyValueStore& s = hp().store("appData");
    EXPECT_EQ(&s, &hp().store("appData")) << "one store per name";
    EXPECT_FALSE(s.has("gameProgress"));
    EXPECT_EQ(s.get("gameProgress"), nullptr);
    s.set("gameProgress", Value::ints({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    s.set("mathLocalization", 2);
    s.set("half", 0.5);
    s.set("flag", true);
    s.set("name", "Zoë");
    s.set("nested", Value(Value::List{Value::ints({1, 2}), Value("x"), Value()}));
    s.set("gone", 1);
    s.remove("gone");
    EXPECT_TRUE(s.hasPendingChanges());
    ASSERT_TRUE(s.write());
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(s.path(), folder + "/appData.json");

    // Only the store file is left in the folder: the temporary file was renamed over it.
    int files = 0;
    for (auto& e : fs::directory_iterator(folder))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);

    KeyValueStore r("appData", folder);  // what the next start reads
    std::vector<int> progress;
    ASSERT_TRUE(r.get("gameProgress")->asInts(progress));
    EXPECT_EQ(progress.size(), 12u);
    EXPECT_EQ(progress[11], 11);
    EXPECT_TRUE(r.get("mathLocalization")->isInt());
    EXPECT_EQ(r.get("mathLocalization")->toInt(), 2);
    EXPECT_DOUBLE_EQ(r.get("half")->number(), 0.5);
    EXPECT_TRUE(r.get("flag")->boolean());
    EXPECT_EQ(r.get("name")->string(), "Zoë");
    EXPECT_EQ(*r.get("nested"), Value(Value::List{Value::ints({1, 2}), Value("x"), Value()}));
    EXPECT_FALSE(r.has("gone"));
    EXPECT_FALSE(r.hasPendingChanges());
}

TEST_F(Stores, AnUnreadableFileIsKeptAsideByteForByte)
{
    fs::path folder = hp().dataFolder();
    // The last: a whole store followed by what a power cut can leave, a NUL and more.
    const std::string broken[] = {std::string("{\"gameProgress\": [1, 2,\0\xff", 26), "[1, 2, 3]", "",
                                  std::string("{\"gameProgress\": [1, 2]}\n\0\0\x17junk", 33)};
    const std::string names[] = {"s0", "s1", "s2", "s3"};
    for (int i = 0; i < 4; ++i) {
        const std::string& bytes = broken[i];
        const std::string& name = names[i];
        writeFile(folder / (name + ".json"), bytes);
        hp().clearTraces();
        KeyValueStore& s = hp().store(name);
        EXPECT_FALSE(s.has("gameProgress"));
        EXPECT_FALSE(fs::exists(folder / (name + ".json"))) << name;
        EXPECT_EQ(readFile(folder / (name + ".json.broken")), bytes) << name;
        ASSERT_EQ(hp().traces().size(), 1u);
        EXPECT_EQ(hp().traces()[0], "store " + name + ": damaged file (does not parse) kept as " +
                                        (folder / (name + ".json.broken")).string() + ", starting empty");
        EXPECT_EQ(hp().notices(), hp().traces()) << "the user is told";
        s.set("k", 1);
        ASSERT_TRUE(s.write());
    }
    // A second unreadable file does not replace the first one kept.
    writeFile(folder / "s0.json", "nope");
    KeyValueStore again("s0", folder.string());
    EXPECT_EQ(readFile(folder / "s0.json.broken-2"), "nope");
    EXPECT_EQ(readFile(folder / "s0.json.broken"), broken[0]);
}

TEST_F(Stores, AFileRepairedByAnEngineIsKeptAsItWasAndTheUserIsTold)
{
    fs::path folder = hp().dataFolder();
    writeFile(folder / "appData.json", "{\"mathLocalization\": 7}");
    KeyValueStore& s = hp().store("appData");
    s.keepOriginal();
    s.set("mathLocalization", 1);
    ASSERT_TRUE(s.write());
    EXPECT_EQ(readFile(folder / "appData.json.broken"), "{\"mathLocalization\": 7}");
    EXPECT_EQ(hp().notices(), std::vector<std::string>{"store appData: the file as it was before its repair is kept as " +
                                                        (folder / "appData.json.broken").string()});
    s.set("mathLocalization", 2);
    ASSERT_TRUE(s.write());
    EXPECT_EQ(hp().notices().size(), 1u) << "kept once";
}

TEST_F(Stores, AFailedWriteLeavesTheOldFileAndKeepsTheChangesPending)
{
    fs::path folder = hp().dataFolder();
    KeyValueStore& s = hp().store("appData");
    s.set("a", 1);
    ASSERT_TRUE(s.write());
    std::string before = readFile(s.path());

    s.set("a", Value(std::string(4096, 'x')));
    {
        FileSizeLimit fullDisk(64);
        EXPECT_FALSE(s.write());
    }
    ASSERT_EQ(hp().notices().size(), 1u) << "the user is told";
    EXPECT_EQ(hp().notices()[0].rfind("store appData: write failed (", 0), 0u) << hp().notices()[0];
    EXPECT_EQ(readFile(s.path()), before);
    EXPECT_TRUE(s.hasPendingChanges());
    int files = 0;
    for (auto& e : fs::directory_iterator(folder))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";

    if (geteuid() != 0) {  // permissions do not bind root
        chmod(folder.c_str(), 0555);
        EXPECT_FALSE(s.write());
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(readFile(s.path()), before);
    }
    // Every write retries and fails again: the user is told once a run, the trace has each one.
    {
        FileSizeLimit fullDisk(64);
        EXPECT_FALSE(s.write());
        hp().store("other").set("b", Value(std::string(4096, 'y')));
        EXPECT_FALSE(hp().store("other").write());
    }
    EXPECT_EQ(hp().notices().size(), 2u) << "one line per store";
    EXPECT_EQ(hp().notices().back().rfind("store other: write failed (", 0), 0u) << hp().notices().back();
    const std::vector<std::string> lines = hp().traces();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("store appData: write failed (", 0) == 0; }),
              geteuid() != 0 ? 3 : 2);

    // Retried at the next write (here: going to the background).
    hp().goToBackground();
    EXPECT_FALSE(s.hasPendingChanges());
    KeyValueStore fresh("appData", folder.string());
    EXPECT_EQ(fresh.get("a")->string().size(), 4096u);
}

TEST_F(Stores, PendingChangesAreWrittenOnBackgroundAndOnQuit)
{
    fs::path folder = hp().dataFolder();
    hp().store("appData").set("reportPlus", Value(Value::List{}));
    hp().store("zorvelEmbedData").set("totalNumberOfStars", 7);
    bool sawFileInDeactivate = false;
    hp().listenFunction(EventType::Deactivate, [&](Event&) { sawFileInDeactivate = fs::exists(folder / "appData.json"); });
    hp().goToBackground();
    EXPECT_TRUE(sawFileInDeactivate) << "written before the app's own handler runs";
    EXPECT_TRUE(KeyValueStore("zorvelEmbedData", folder.string()).has("totalNumberOfStars"));

    hp().comeToForeground();
    hp().store("appData").set("mathLocalization", 1);
    hp().pressKey(KeyEvent::BACK_KEY);  // unprevented: the app quits
    EXPECT_TRUE(hp().quitRequested());
    EXPECT_TRUE(KeyValueStore("appData", folder.string()).has("mathLocalization"));
}

} // namespace

namespace {

TEST_F(Stores, NestingUpToTheLimitIsReadAndDeeperIsKeptAside)
{
    fs::path folder = hp().dataFolder();
    // The document's object is the first level.
    const auto nested = [](int lists) {
        return "{\"k\": " + std::string(static_cast<size_t>(lists), '[') + std::string(static_cast<size_t>(lists), ']') +
               ", \"o\": [{\"a\": [1]}, 2]}";
    };
    writeFile(folder / "deep.json", nested(KeyValueStore::MAX_DEPTH - 1));
    KeyValueStore deep("deep", folder.string());
    ASSERT_TRUE(deep.has("k"));
    EXPECT_TRUE(deep.get("k")->isList());
    EXPECT_EQ(*deep.get("o"), Value(Value::List{Value(), Value(2)})) << "an object inside reads as null";
    EXPECT_FALSE(fs::exists(folder / "deep.json.broken"));

    const std::string tooDeep = nested(KeyValueStore::MAX_DEPTH);
    writeFile(folder / "deeper.json", tooDeep);
    KeyValueStore deeper("deeper", folder.string());
    EXPECT_FALSE(deeper.has("k"));
    EXPECT_FALSE(deeper.has("o"));
    EXPECT_EQ(readFile(folder / "deeper.json.broken"), tooDeep);
}

TEST_F(Stores, WhatIsNoRegularFileIsKeptAsideAndALinkIsFollowed)
{
    fs::path folder = hp().dataFolder();
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        bool keptAside;
    };
    const Case cases[] = {
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, true},
        {"loopOfLinks", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, true},
        {"linkToAFileNotMadeYet", [](const fs::path& f) { fs::create_symlink("sub/real.json", f); }, false},
    };
    fs::create_directory(folder / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const fs::path file = folder / (name + ".json");
        c.make(file);
        hp().clearTraces();
        KeyValueStore s(name, folder.string());
        EXPECT_EQ(hp().traces().size(), c.keptAside ? 1u : 0u);
        EXPECT_EQ(fs::exists(fs::symlink_status(folder / (name + ".json.broken"))), c.keptAside);
        s.set("k", 1);
        ASSERT_TRUE(s.write());
        EXPECT_EQ(KeyValueStore(name, folder.string()).get("k")->toInt(), 1);
        EXPECT_EQ(fs::is_symlink(file), !c.keptAside) << "a link stays a link";
    }
    EXPECT_TRUE(fs::is_regular_file(folder / "sub/real.json")) << "written through the link";
}

TEST_F(Stores, AFileThatCannotBeOpenedIsLeftAloneAndNeverWrittenInThatRun)
{
    fs::path folder = hp().dataFolder();
    writeFile(folder / "appData.json", "{\"a\": 1}");
    {
        openfaults::FailingReads failing((folder / "appData.json").string(), EIO);
        hp().clearTraces();
        KeyValueStore& s = hp().store("appData");
        EXPECT_FALSE(s.has("a"));
        EXPECT_FALSE(s.writable());
        s.set("a", 2);
        EXPECT_FALSE(s.write());
        EXPECT_FALSE(s.write());
        hp().goToBackground();
        EXPECT_TRUE(s.hasPendingChanges());
        ASSERT_EQ(hp().traces().size(), 2u) << "one line for the open, one for all the skipped writes";
        EXPECT_NE(hp().traces()[0].find("Input/output error"), std::string::npos) << hp().traces()[0];
        EXPECT_EQ(hp().notices(), hp().traces()) << "the user is told of both";
    }
    EXPECT_EQ(readFile(folder / "appData.json"), "{\"a\": 1}");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"appData.json"});

    {
        openfaults::FailingReads interrupted((folder / "appData.json").string(), EINTR, 3);
        KeyValueStore again("appData", folder.string());  // an interrupted open is tried again
        EXPECT_EQ(interrupted.failed(), 3);
        ASSERT_TRUE(again.has("a"));
        EXPECT_EQ(again.get("a")->toInt(), 1);
        EXPECT_TRUE(again.writable());
    }
    if (geteuid() != 0) {  // file modes do not bind root
        chmod((folder / "appData.json").c_str(), 0);
        KeyValueStore locked("appData", folder.string());
        EXPECT_FALSE(locked.writable());
        EXPECT_FALSE(locked.write());
        chmod((folder / "appData.json").c_str(), 0600);
        EXPECT_EQ(readFile(folder / "appData.json"), "{\"a\": 1}");
    }
}

TEST_F(Stores, AWriteUnderAFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    fs::path folder = hp().dataFolder();
    KeyValueStore& s = hp().store("appData");
    s.set("a", 1);
    ASSERT_TRUE(s.write());
    const std::string before = readFile(s.path());

    // The child runs with the signal's default action, as a program started under `ulimit -f` does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &lim);
        s.set("a", Value(std::string(4096, 'x')));
        const bool failed = !s.write() && !s.write() && s.hasPendingChanges();
        bool traced = false;
        for (const std::string& line : hp().traces())
            traced |= line.find("File too large") != std::string::npos;
        _exit(failed && traced ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "both writes fail, with the reason in the trace";
    EXPECT_EQ(readFile(s.path()), before);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"appData.json"}) << "no temporary file is left";
}

TEST_F(Stores, ARewriteKeepsTheFilesModeAndANewFileIsTheOwnersOnly)
{
    KeyValueStore& s = hp().store("appData");
    const auto mode = [&] {
        struct stat st {};
        stat(s.path().c_str(), &st);
        return st.st_mode & 07777;
    };
    s.set("a", 1);
    ASSERT_TRUE(s.write());
    EXPECT_EQ(mode(), 0600u);
    chmod(s.path().c_str(), 0644);
    s.set("a", 2);
    ASSERT_TRUE(s.write());
    EXPECT_EQ(mode(), 0644u);
}

TEST_F(Stores, StaleTemporaryFilesOfTheStoreAreRemovedAtStartAndOthersAreLeftAlone)
{
    fs::path folder = hp().dataFolder();
    const std::vector<std::string> others = {
        "appData.json",         "appData.json.broken",    "appData.json.tmp-ab12", "appData.json.tmp-abc12!",
        "appData.json.tmp-dir", "other.json.tmp-Q2w3E4", "notes.txt",
    };
    for (const std::string& name : others)
        writeFile(folder / name, "{}");
    writeFile(folder / "appData.json.tmp-Q2w3E4", "{\"half\": ");
    writeFile(folder / "appData.json.tmp-000000", "");
    fs::create_directory(folder / "appData.json.tmp-Dir001");
    fs::create_symlink("notes.txt", folder / "appData.json.tmp-Lnk001");

    KeyValueStore s("appData", folder.string());
    std::vector<std::string> left = others;
    left.push_back("appData.json.tmp-Dir001");
    left.push_back("appData.json.tmp-Lnk001");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(namesIn(folder), left);
    EXPECT_TRUE(hp().hasTrace("store appData: removed 2 stale temporary files of earlier writes"));
    EXPECT_TRUE(hp().notices().empty()) << "housekeeping is for the developers' trace";
}

// Keys whose values a store cannot hold (objects, whole numbers beyond 2^53), as a later version or
// a hand edit leaves them: they read as null in that place, as before, and are written back as
// they were read until they are set or removed.

// A store file as a later version could leave it: an object whose keys are not in sorted order,
// nested lists and objects, a list of objects, whole numbers no double holds, and one key this
// version writes. Compact, on one line.
const char* const kLater =
    R"({"mathLocalization":1,"future":{"zeta":[1,{"z":null,"y":[]}],"alpha":"x\u00e9","e":{}},)"
    R"("history":[{"k":1},{"k":2.5}],"big":12345678901234567891,"neg":-9007199254740993})";

// The same after a write that set mathLocalization to 2: every other key as it was read, in the
// layout of the store's writes.
const char* const kRewritten = R"({
 "big": 12345678901234567891,
 "future": {
  "zeta": [
   1,
   {
    "z": null,
    "y": []
   }
  ],
  "alpha": "xé",
  "e": {}
 },
 "history": [
  {
   "k": 1
  },
  {
   "k": 2.5
  }
 ],
 "mathLocalization": 2,
 "neg": -9007199254740993
}
)";

TEST_F(Stores, AnObjectAndAListOfObjectsSurviveRewritesUnchanged)
{
    const fs::path folder = hp().dataFolder();
    writeFile(folder / "appData.json", kLater);
    {
        KeyValueStore s("appData", folder.string());
        // What the engines see is as before: an object is null, a list of objects a list of nulls.
        ASSERT_TRUE(s.has("future"));
        EXPECT_TRUE(s.get("future")->isNull());
        EXPECT_EQ(*s.get("history"), Value(Value::List{Value(), Value()}));
        EXPECT_EQ(s.get("mathLocalization")->toInt(), 1);
        s.set("mathLocalization", 2);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "appData.json"), kRewritten);
    EXPECT_FALSE(fs::exists(folder / "appData.json.broken")) << "nothing was repaired";

    // The next run's write keeps them as well, byte for byte.
    {
        KeyValueStore s("appData", folder.string());
        s.set("mathLocalization", 2);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "appData.json"), kRewritten);
}

TEST_F(Stores, NumbersTheStoreWouldWriteInAnotherFormComeBackAsTheirText)
{
    const fs::path folder = hp().dataFolder();
    writeFile(folder / "appData.json",
              R"({"forty": 1234567890123456789012345678901234567890, "exp": 1E5, "three": 3.0, "minusZero": -0.0,)"
              R"( "list": [1, 2.50, 3000000000, [0.1e1]], "tiny": 5e-324, "mathLocalization": 1})");
    {
        KeyValueStore s("appData", folder.string());
        ASSERT_TRUE(s.has("exp") && s.has("three")) << "the file was read";
        EXPECT_EQ(*s.get("exp"), Value(100000.0)) << "the engines read the number";
        EXPECT_EQ(s.get("three")->toInt(), 3);
        s.set("mathLocalization", 2);
        ASSERT_TRUE(s.write());
    }
    const char* const rewritten = R"({
 "exp": 1E5,
 "forty": 1234567890123456789012345678901234567890,
 "list": [
  1,
  2.50,
  3000000000,
  [
   0.1e1
  ]
 ],
 "mathLocalization": 2,
 "minusZero": -0.0,
 "three": 3.0,
 "tiny": 5e-324
}
)";
    EXPECT_EQ(readFile(folder / "appData.json"), rewritten);
    {
        KeyValueStore s("appData", folder.string());
        s.set("three", 3.0);
        s.set("list", Value::ints({1}));
        ASSERT_TRUE(s.write());
    }
    const std::string again = readFile(folder / "appData.json");
    EXPECT_NE(again.find("\n \"three\": 3,\n"), std::string::npos) << "a key set is written as the store holds it:\n" << again;
    EXPECT_NE(again.find("\n \"list\": [\n  1\n ],\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\n \"exp\": 1E5,\n"), std::string::npos) << again;
}

TEST_F(Stores, AKeySetOrRemovedIsWrittenAsTheStoreHoldsIt)
{
    const fs::path folder = hp().dataFolder();
    writeFile(folder / "zorvelEmbedData.json", kLater);
    {
        KeyValueStore s("zorvelEmbedData", folder.string());
        s.set("future", Value::ints({1, 2}));
        s.remove("history");
        s.set("big", 3);
        ASSERT_TRUE(s.write());
    }
    const std::string written = readFile(folder / "zorvelEmbedData.json");
    EXPECT_EQ(written, "{\n \"big\": 3,\n \"future\": [\n  1,\n  2\n ],\n \"mathLocalization\": 1,\n"
                       " \"neg\": -9007199254740993\n}\n");
    // A key given twice holds its last value, also when only the first was of a kept shape.
    writeFile(folder / "twice.json", R"({"k": {"a": 1}, "k": [1], "m": 1, "m": {"b": 2}})");
    {
        KeyValueStore s("twice", folder.string());
        s.set("n", 0);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "twice.json"), "{\n \"k\": [\n  1\n ],\n \"m\": {\n  \"b\": 2\n },\n \"n\": 0\n}\n");
}

} // namespace
