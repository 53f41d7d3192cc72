#pragma once
// Where the program's files are, found from the executable's own folder so that a build folder, an
// install and an install moved elsewhere all work with no fixed prefix compiled in.
#include <string>

// The folder to look up worker modules in: the executable's own when the module lies beside it (a
// build folder), else the install's module folder, given relative to the executable's folder
// ("../lib/pondrel"), when the module lies there; the executable's own when neither holds it, so
// that a missing module is reported where a build looks for it. module is the module's path below
// the folder, as the loader takes it (without the file extension).
std::string workerModuleFolder(const std::string& executableFolder, const std::string& installedFolder,
                               const std::string& module);
