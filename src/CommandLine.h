#pragma once
// The program's command line. With no arguments the program starts; --help and --version print
// their text and end it at once, without a window; any other argument is refused in one line.
#include <string>
#include <vector>

struct CommandLine {
    // The exit code of a refused argument (0 ends --help and --version).
    static constexpr int USAGE_ERROR = 2;

    // True when the program starts; false when it ends at once with exitCode.
    bool start = true;
    // The exit code when the program does not start.
    int exitCode = 0;
    // Whole lines for standard output (help, version) and standard error (a refused argument).
    std::string out;
    std::string err;

    // Reads the arguments that follow the program's name. Every argument is checked first, so that
    // a mistyped one is never skipped; then --help goes before --version.
    static CommandLine parse(const std::vector<std::string>& args);
    // The same for main's arguments (argv[0] is the program's name).
    static CommandLine parse(int argc, const char* const* argv);

    // The build's version, the project's version number ("1.0").
    static const char* version();
    // What --help prints: what the program is, its keys, where progress is kept and the
    // environment variables it reads.
    static std::string helpText();
};
