// Start-ups of the learning engine on hostile "appData" files, each through the real store: none may
// crash, hang or lose the bytes of what the child earned, and each says what it did in the trace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/EngineFixture.h"
#include "fakes/GameEngineProbe.h"
#include "support/OpenFaults.h"

using platform::KeyValueStore;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// A whole store as the engine writes it, with progress and one report entry earned.
std::string storeText(const std::string& progress = "[3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0]",
                      const std::string& layout = "2")
{
    return "{\"gameProgress\": " + progress +
           ", \"reportPlus\": [[2, 3, 5, 0, 0, 1]], \"reportMinus\": [], \"reportMultiply\": [], "
           "\"reportDivide\": [], \"taskViewButtonLayout\": " +
           layout + ", \"mathLocalization\": 1}";
}

const std::vector<int> EARNED = {3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0};
const std::vector<int> NOTHING(12, 0);

// What is left beside the store after the start-up.
enum class Aside { None, Bytes, Fifo };

class GameEngineHostileStore : public EngineFixture {
protected:
    std::string aside() const { return storePath() + ".broken"; }
    bool traced(const std::string& part) const
    {
        for (const std::string& line : mPlatform->traces())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    int temporaryFiles(const std::string& in) const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(in))
            n += e.path().filename().string().find(".tmp-") != std::string::npos;
        return n;
    }
};

} // namespace

TEST_F(GameEngineHostileStore, NoFileCrashesHangsOrLosesWhatWasEarned)
{
    const std::string elsewhere = folder + "-target";
    struct Case {
        const char* what;
        // Puts the file in place; returns the bytes that must survive somewhere.
        std::function<std::string()> make;
        bool openFails;  // the open of an existing file fails (file modes do not bind root)
        const char* trace;  // a trace line holds this ("": no line at all)
        Aside aside;
        std::vector<int> progress;  // what the engine starts with
        // Where the original bytes are after the start-up ("" for none: a FIFO holds none).
        std::function<std::string()> survivor;
        // Extra checks after a passed series was written (skipped where the open failed).
        std::function<void()> afterWrite;
    };
    const std::string store = storePath();
    const auto atStore = [&] { return store; };
    const auto atAside = [&] { return aside(); };
    const Case cases[] = {
        {"100,000 nested arrays",
         [&] {
             const std::string text = "{\"gameProgress\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
             writeFile(store, text);
             return text;
         },
         false, "nested deeper than 64", Aside::Bytes, NOTHING, atAside, nullptr},
        {"an existing file that cannot be opened",
         [&] {
             writeFile(store, storeText());
             return storeText();
         },
         true, "cannot be read", Aside::None, NOTHING, atStore,
         [&] {
             EXPECT_TRUE(traced("writes skipped"));
             EXPECT_EQ(readFile(store), storeText()) << "never written in this run";
         }},
        {"a FIFO",
         [&] {
             EXPECT_EQ(mkfifo(store.c_str(), 0600), 0);
             return std::string();
         },
         false, "not a regular file", Aside::Fifo, NOTHING, nullptr, nullptr},
        {"a symlink to a store in another folder",
         [&] {
             fs::create_directory(elsewhere);
             writeFile(elsewhere + "/real.json", storeText());
             fs::create_symlink(elsewhere + "/real.json", store);
             return storeText();
         },
         false, "", Aside::None, EARNED, [&] { return elsewhere + "/real.json"; },
         [&] {
             EXPECT_TRUE(fs::is_symlink(store)) << "the link stays a link";
             EXPECT_EQ(*KeyValueStore("real", elsewhere).get("gameProgress"), Value::ints({4, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0}));
             EXPECT_EQ(temporaryFiles(elsewhere), 0);
         }},
        {"a read-only file",
         [&] {
             writeFile(store, storeText());
             chmod(store.c_str(), 0444);
             return storeText();
         },
         false, "", Aside::None, EARNED, atStore,
         [&] {
             struct stat st {};
             ASSERT_EQ(stat(store.c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 0777, 0444u) << "the file keeps its mode";
         }},
        {"a key of the wrong shape",
         [&] {
             writeFile(store, storeText("[3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0]", "\"2\""));
             return storeText("[3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0]", "\"2\"");
         },
         false, "taskViewButtonLayout is not 1 or 2", Aside::Bytes, EARNED, atAside, nullptr},
        {"one bad progress count",
         [&] {
             writeFile(store, storeText("[3, 0, 0, 1, 0, -7, 0, 0, 0, 12, 0, 0]"));
             return storeText("[3, 0, 0, 1, 0, -7, 0, 0, 0, 12, 0, 0]");
         },
         false, "gameProgress held damaged counts", Aside::Bytes, EARNED, atAside, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wipeFolder();
        fs::remove_all(elsewhere);
        const std::string original = c.make();
        std::optional<openfaults::FailingReads> failing;
        if (c.openFails)
            failing.emplace(storePath(), EACCES);
        alarm(20);  // a start-up that blocks ends the test program instead of hanging it
        GameEngine& e = boot();
        alarm(0);
        if (failing) {
            EXPECT_GT(failing->failed(), 0) << "the store's open went through the failing one";
        }
        failing.reset();

        if (*c.trace)
            EXPECT_TRUE(traced(c.trace)) << c.trace;
        else
            EXPECT_EQ(mPlatform->traces(), std::vector<std::string>{}) << "nothing to say";
        for (int t = 0; t < 12; ++t)
            EXPECT_EQ(e.getProgress(t), c.progress[static_cast<size_t>(t)]) << t;
        switch (c.aside) {
        case Aside::None: EXPECT_FALSE(fs::exists(fs::symlink_status(aside()))); break;
        case Aside::Bytes: EXPECT_TRUE(fs::is_regular_file(aside())); break;
        case Aside::Fifo: EXPECT_TRUE(fs::is_fifo(aside())); break;
        }
        if (c.survivor) {
            EXPECT_EQ(readFile(c.survivor()), original);
        }

        // A passed series writes (or skips) the store; the start-up's copy is not taken twice.
        GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_PLUS_1, 2, 3, 5);
        e.updateGameProgress();
        EXPECT_FALSE(fs::exists(aside() + "-2"));
        EXPECT_EQ(temporaryFiles(folder), 0);
        if (!c.openFails) {
            std::vector<int> written = c.progress;
            ++written[0];
            EXPECT_EQ(*onDisk().get("gameProgress"), Value::ints(written));
        }
        if (c.afterWrite)
            c.afterWrite();
    }
    fs::remove_all(elsewhere);
}
