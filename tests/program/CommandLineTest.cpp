// The command line: no argument starts the program; --help and --version print and end it with 0;
// anything else is refused with one line and 2, even beside a known option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// Counts newline characters, not lines as such: "a\nb" gives 1, and a last line without its
// newline is left out. The help test also checks that the text ends in a newline, so there the
// count is the number of lines.
int lineCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

} // namespace

TEST(CommandLine, EachArgumentListStartsPrintsOrRefuses)
{
    struct Case {
        std::vector<std::string> args;
        bool start;
        int exitCode;
        std::string out;  // "help" stands for the help text
        std::string err;
    };
    // Built from version() so that a new version number needs no change in the table.
    const std::string version = std::string("pondrel ") + CommandLine::version() + "\n";
    // Two rows fix the precedence: --help wins even after --version, and an unknown option after
    // --help leaves out empty, so parse cannot settle on its answer at the first known option.
    const std::vector<Case> cases = {
        {{}, true, 0, "", ""},
        {{"--help"}, false, 0, "help", ""},
        {{"--version"}, false, 0, version, ""},
        {{"--version", "--help"}, false, 0, "help", ""},
        {{"--help", "--help"}, false, 0, "help", ""},
        {{"-h"}, false, 2, "", "pondrel: unknown option '-h' (pondrel --help lists the options)\n"},
        {{"--help", "--fullscreen"}, false, 2, "", "pondrel: unknown option '--fullscreen' (pondrel --help lists the options)\n"},
        {{"--HELP"}, false, 2, "", "pondrel: unknown option '--HELP' (pondrel --help lists the options)\n"},
        {{"save.json"}, false, 2, "", "pondrel: unexpected argument 'save.json' (pondrel --help lists the options)\n"},
        {{""}, false, 2, "", "pondrel: unexpected argument '' (pondrel --help lists the options)\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets tell an empty argument, shown as [], from an empty list, which shows
        // nothing.
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const CommandLine got = CommandLine::parse(c.args);
        EXPECT_EQ(got.start, c.start);
        EXPECT_EQ(got.exitCode, c.exitCode);
        // The marker is swapped for the real text here; other rows are compared as they stand.
        EXPECT_EQ(got.out, c.out == "help" ? CommandLine::helpText() : c.out);
        EXPECT_EQ(got.err, c.err);
    }
}

TEST(CommandLine, MainsArgumentsSkipTheProgramsName)
{
    const char* argv[] = {"/usr/bin/pondrel", "--version", nullptr};
    EXPECT_FALSE(CommandLine::parse(2, argv).start);
    // Same array, but a count of 1: --version now lies beyond the count and must not be read, so
    // the program starts.
    EXPECT_TRUE(CommandLine::parse(1, argv).start);
}

TEST(CommandLine, TheHelpSaysWhatTheProgramIsItsKeysItsFolderAndItsVariables)
{
    const std::string help = CommandLine::helpText();
    for (const char* part : {"arithmetic trainer", "Escape", "~/.local/share/Pondrel/PondrelFree/",
                             "$XDG_DATA_HOME/Pondrel/PondrelFree/", "PONDREL_TRACE=1", "PONDREL_SCREENSHOT=FILE",
                             "--version"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_LE(lineCount(help), 10) << "a few lines";
    EXPECT_EQ(help.back(), '\n');
    // Compares the characters, not the pointers.
    EXPECT_STRNE(CommandLine::version(), "");
}
