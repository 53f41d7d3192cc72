/*
 * Turns the arguments into a CommandLine value and prints nothing itself: the caller acts on
 * start, exitCode and the two texts. The argc/argv form only converts its input; the vector form
 * decides.
 */
#include "CommandLine.h"

#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

#ifndef PONDREL_VERSION
#error "the build defines PONDREL_VERSION, the project's version"
#endif

CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    CommandLine result;
    bool help = false;
    bool version = false;
    for (const std::string& arg : args) {
        if (arg == "--help") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else {
            // Leaving here drops any flag already seen: "--help --bad" yields only err and exit
            // code 2, with out still empty.
            result.start = false;
            result.exitCode = USAGE_ERROR;
            // rfind from position 0 can match only at the start, so "-x" is an unknown option,
            // while "x" or an empty argument is an unexpected one.
            result.err = std::string("pondrel: ") + (arg.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") +
                         arg + "' (pondrel --help lists the options)\n";
            return result;
        }
    }
    if (help || version) {
        result.start = false;
        // The qualified call is needed because the local bool hides version(). The newline joins
        // only the version text; the help text ends with its own.
        result.out = help ? helpText() : std::string("pondrel ") + CommandLine::version() + "\n";
    }
    return result;
}

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    // A null entry becomes an empty string, which parse then refuses.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

const char* CommandLine::version()
{
    return PONDREL_VERSION;
}

std::string CommandLine::helpText()
{
    return std::string("Pondrel ") + version() +
           ": an arithmetic trainer for children, for numbers up to 100, with a sling-shot game.\n"
           "Usage: pondrel [--help | --version]\n"
           "Write each answer with the mouse or a finger. Escape goes back; on the main screen it quits.\n"
           "Progress is kept in ~/.local/share/Pondrel/PondrelFree/ (or $XDG_DATA_HOME/Pondrel/PondrelFree/),\n"
           "by one running copy at a time.\n"
           "Environment:\n"
           "  " + platform::Platform::TRACE_ENV + "=1          print the developers' trace lines on standard error too (also yes, true, on)\n"
           "  " + platform::SdlPlatform::SCREENSHOT_ENV + "=FILE  save the last frame as a PNG file when the program quits\n";
}
