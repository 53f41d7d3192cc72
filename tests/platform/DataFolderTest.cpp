// The per-user data folder by the XDG rules (a table of the two variables), its making, and the
// lock that keeps one running copy per data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DataFolder.h"

using platform::DataFolderLock;
namespace fs = std::filesystem;

namespace {

// Every test gets its own new directory under the system's temporary folder, removed with its
// contents when the test ends, so no test meets the folders, links or locks of another.
class DataFolder : public ::testing::Test {
protected:
    DataFolder()
    {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer,
        // and the string holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "pondrel-datafolder-XXXXXX").string();
        // With an empty root the tests would work on relative paths, in whatever folder the run
        // was started from, so the run stops here.
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
    }
    ~DataFolder() override
    {
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST(DataFolderPath, FollowsTheXdgRulesAndNeverARelativePath)
{
    struct Case {
        const char* name;
        const char* xdgDataHome;  // null: unset
        const char* home;
        const char* folder;  // empty: no data folder
    };
    // An XDG_DATA_HOME that is unset, empty or relative gives way to HOME plus .local/share, while
    // an absolute one is used whatever HOME holds. When neither gives an absolute path, as with
    // "relative" and "kid", the result is empty rather than a path below the working folder.
    const Case cases[] = {
        {"XDG_DATA_HOME unset", nullptr, "/home/kid", "/home/kid/.local/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME empty", "", "/home/kid", "/home/kid/.local/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME relative", "data", "/home/kid", "/home/kid/.local/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME relative to here", "./share", "/home/kid", "/home/kid/.local/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME absolute", "/srv/share", "/home/kid", "/srv/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME with trailing slashes", "/srv/share//", "/home/kid", "/srv/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME the root", "/", "/home/kid", "/Pondrel/PondrelFree"},
        {"HOME with a trailing slash", nullptr, "/home/kid/", "/home/kid/.local/share/Pondrel/PondrelFree"},
        {"XDG_DATA_HOME absolute, HOME unset", "/srv/share", nullptr, "/srv/share/Pondrel/PondrelFree"},
        {"both unset", nullptr, nullptr, ""},
        {"HOME empty", "", "", ""},
        {"HOME relative", "relative", "kid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::dataFolderPath(c.xdgDataHome, c.home, "Pondrel", "PondrelFree"), c.folder);
    }
}

TEST_F(DataFolder, MissingPartsAreMadeTheOwnersOnlyAndAFileInTheWayIsNoFolder)
{
    const fs::path folder = root / "share" / "Pondrel" / "PondrelFree";
    std::string error;
    ASSERT_TRUE(platform::makeFolders(folder.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    struct stat st {};
    // The mode is checked on the topmost part that was missing, not on the last one, so parents
    // made on the way must be closed to others too.
    ASSERT_EQ(stat((root / "share").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(platform::makeFolders(folder.string(), error)) << "an existing folder is fine";

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next call meets it.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(platform::makeFolders((root / "file" / "Pondrel").string(), error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(platform::makeFolders((root / "file").string(), error));
    EXPECT_NE(error.find((root / "file").string()), std::string::npos) << error;
}

TEST_F(DataFolder, APathInsideTheFolderIsSeenThroughLinksAndDots)
{
    const fs::path folder = root / "Pondrel" / "PondrelFree";
    fs::create_directories(folder);
    fs::create_directories(root / "elsewhere");
    std::ofstream(folder / "appData.json") << "{}";
    fs::create_directory_symlink(folder, root / "link-to-folder");
    fs::create_symlink(folder / "appData.json", root / "elsewhere" / "link-to-store");
    // Some of these paths name files, or even folders, that do not exist yet, and they still have
    // to resolve. PondrelFree2 begins with the folder's whole name, so a plain comparison of
    // string prefixes would wrongly take it as inside.
    const struct {
        fs::path path;
        bool inside;
    } cases[] = {
        {folder / "appData.json", true},
        {folder, true},
        {folder / "new" / "shot.png", true},
        {root / "elsewhere" / ".." / "Pondrel" / "PondrelFree" / "zorvelEmbedData.json", true},
        {root / "link-to-folder" / "appData.json", true},
        {root / "elsewhere" / "link-to-store", true},
        {root / "Pondrel" / "PondrelFree2" / "shot.png", false},
        {root / "Pondrel" / "shot.png", false},
        {root / "elsewhere" / "shot.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::pathIsInside(c.path.string(), folder.string()), c.inside) << c.path;
    EXPECT_FALSE(platform::pathIsInside((folder / "appData.json").string(), "")) << "no data folder";
    // The working folder belongs to the whole process, so it is put back before the fixture
    // removes the directory and other tests run.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    EXPECT_TRUE(platform::pathIsInside("appData.json", folder.string())) << "relative to the working folder";
    fs::current_path(before);
}

TEST_F(DataFolder, OneLockPerFolderReleasedWhenItsHolderEndsHoweverItEnds)
{
    {
        DataFolderLock first(root.string());
        EXPECT_EQ(first.state(), DataFolderLock::State::Held);
        // Both objects live in one process, so the lock must tell holders apart within it; classic
        // fcntl record locks, owned by the process, would grant the second as well.
        DataFolderLock second(root.string());
        EXPECT_EQ(second.state(), DataFolderLock::State::HeldElsewhere);
        EXPECT_EQ(DataFolderLock((root / "other").string()).state(), DataFolderLock::State::Unavailable)
            << "a folder that does not exist";
    }
    // The temporary lock is gone at the end of the statement, which leaves the folder free for the
    // child below.
    EXPECT_EQ(DataFolderLock(root.string()).state(), DataFolderLock::State::Held) << "released with its holder";
    EXPECT_EQ(fs::file_size(root / DataFolderLock::FILE_NAME), 0u) << "the lock file stays empty";

    // A process that holds the lock and is killed leaves the folder free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        DataFolderLock held(root.string());
        const char c = held.state() == DataFolderLock::State::Held ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        // The child keeps its lock until the signal ends it, so no destructor gets to release it.
        pause();
        _exit(0);
    }
    char c = 0;
    // This read blocks until the child has tried for the lock, so the check of the parent below
    // cannot run too early.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DataFolderLock(root.string()).state(), DataFolderLock::State::HeldElsewhere) << "held by the child";
    kill(child, SIGKILL);
    // Waiting makes sure the child has really ended, and its descriptors are closed, before the
    // lock is tried again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataFolderLock(root.string()).state(), DataFolderLock::State::Held);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
