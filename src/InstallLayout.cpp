#include "InstallLayout.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string workerModuleFolder(const std::string& executableFolder, const std::string& installedFolder,
                               const std::string& module)
{
    // The loader's file name: the path with the module extension.
    auto holds = [&](const fs::path& folder) {
        std::error_code ec;
        return fs::is_regular_file(folder / (module + ".so"), ec);
    };
    if (holds(executableFolder) || installedFolder.empty())
        return executableFolder;
    // The executable's folder is the real one (symbolic links resolved), so ".." is its parent.
    const fs::path installed = (fs::path(executableFolder) / installedFolder).lexically_normal();
    return holds(installed) ? installed.string() : executableFolder;
}
