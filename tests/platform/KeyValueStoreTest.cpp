// The key-value stores: round trip, atomic writes, the unreadable file kept aside, failed writes, and
// the writes on going to the background and on quit.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/KeyValueStore.h"
#include "support/HeadlessFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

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
    const std::string broken[] = {std::string("{\"gameProgress\": [1, 2,\0\xff", 26), "[1, 2, 3]", ""};
    const std::string names[] = {"s0", "s1", "s2"};
    for (int i = 0; i < 3; ++i) {
        const std::string& bytes = broken[i];
        const std::string& name = names[i];
        writeFile(folder / (name + ".json"), bytes);
        hp().clearTraces();
        KeyValueStore& s = hp().store(name);
        EXPECT_FALSE(s.has("gameProgress"));
        EXPECT_FALSE(fs::exists(folder / (name + ".json"))) << name;
        EXPECT_EQ(readFile(folder / (name + ".json.broken")), bytes) << name;
        ASSERT_EQ(hp().traces().size(), 1u);
        EXPECT_NE(hp().traces()[0].find(name + ".json.broken"), std::string::npos) << hp().traces()[0];
        s.set("k", 1);
        ASSERT_TRUE(s.write());
    }
    // A second unreadable file does not replace the first one kept.
    writeFile(folder / "s0.json", "nope");
    KeyValueStore again("s0", folder.string());
    EXPECT_EQ(readFile(folder / "s0.json.broken-2"), "nope");
    EXPECT_EQ(readFile(folder / "s0.json.broken"), broken[0]);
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
