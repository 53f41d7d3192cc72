// Where the program looks for its worker module: beside the executable (a build folder), else under
// the install's library folder relative to the executable's; a folder that holds no module file is
// passed over. (The window test of the installed program runs an install staged away from its
// prefix.)
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "InstallLayout.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* MODULE = "zorvel/workers/VectorCollector";

class InstallLayout : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "pondrel-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "bin");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Puts the module file in a folder under the root.
    void plant(const std::string& folder)
    {
        const fs::path file = root / folder / (std::string(MODULE) + ".so");
        fs::create_directories(file.parent_path());
        writeFile(file, "module");
    }
    std::string found(const std::string& installed = "../lib/pondrel")
    {
        return workerModuleFolder((root / "bin").string(), installed, MODULE);
    }
};

} // namespace

TEST_F(InstallLayout, TheBuildFolderAnInstallAndNeither)
{
    // Neither holds it: the executable's folder, where the load error then points.
    EXPECT_EQ(found(), (root / "bin").string());
    // A folder of that name is not enough, nor a folder where the file should be.
    fs::create_directories(root / "lib/pondrel/zorvel/workers/VectorCollector.so");
    EXPECT_EQ(found(), (root / "bin").string());
    fs::remove_all(root / "lib");

    // Installed: the library folder, without the "..".
    plant("lib/pondrel");
    EXPECT_EQ(found(), (root / "lib/pondrel").string());
    // Another layout's relative folder (a multiarch library folder) is followed as given.
    plant("lib/x86_64-linux-gnu/pondrel");
    EXPECT_EQ(found("../lib/x86_64-linux-gnu/pondrel"), (root / "lib/x86_64-linux-gnu/pondrel").string());
    // No install folder given: the executable's own.
    EXPECT_EQ(found(""), (root / "bin").string());

    // A build folder: the module beside the executable wins over an install's.
    plant("bin");
    EXPECT_EQ(found(), (root / "bin").string());
}
