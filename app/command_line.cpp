// Command line: the game's options read with getopt_long, each misuse named in one line.
#include "app/command_line.h"

#include <getopt.h>


const char usageText[] =
    "Usage: baycourier [--windowed]\n"
    "       baycourier --check-mission FILE\n"
    "       baycourier --check-levels FILE\n"
    "       baycourier --help | --version\n"
    "\n"
    "Bay Courier, a powerboat delivery game on a bay around an island. Without options it starts\n"
    "full screen.\n"
    "\n"
    "  --windowed            play in a window on the desktop instead of full screen\n"
    "  --check-mission FILE  check a mission script as the game reads it; no window opens\n"
    "  --check-levels FILE   check a levels file and every script it names; no window opens\n"
    "  -h, --help            print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "Exit status: 0 when the game ended normally or a check found no problem, 1 when the game\n"
    "could not run or a check found problems, 2 for a command line it cannot follow.\n";

namespace {

// The values getopt_long gives for the long options; above any character, so that a short
// option the game does not have is never taken for one of them.
enum OptionValue { HelpOption = 256, VersionOption, WindowedOption, CheckMissionOption, CheckLevelsOption };

const option longOptions[] = {
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {"windowed", no_argument, nullptr, WindowedOption},
    {"check-mission", required_argument, nullptr, CheckMissionOption},
    {"check-levels", required_argument, nullptr, CheckLevelsOption},
    {nullptr, 0, nullptr, 0},
};

std::string optionName(int value) {
    for (const option* o = longOptions; o->name; ++o)
        if (o->val == value) return std::string("--") + o->name;
    return std::string();
}

// The problem of an option getopt_long refused: value is its optopt, argument the argument it
// read last. A short option is unknown; a long one is given a value it does not take (its own
// value), or is unknown or a prefix of several (no value).
std::string refusedOption(int value, const std::string& argument) {
    if (value >= HelpOption) return "option '" + optionName(value) + "' takes no value";
    if (value > 0) return "unknown option '-" + std::string(1, static_cast<char>(value)) + "'";
    const std::string name = argument.substr(0, argument.find('='));
    std::string matches;
    int count = 0;
    for (const option* o = longOptions; o->name; ++o) {
        const std::string candidate = optionName(o->val);
        if (candidate.compare(0, name.size(), name) == 0) matches += (count++ ? " or " : "") + candidate;
    }
    if (count > 1) return "ambiguous option '" + argument + "' (" + matches + ")";
    return "unknown option '" + argument + "'";
}

CommandLine usageError(const std::string& problem) {
    CommandLine line;
    line.action = CommandAction::UsageError;
    line.problem = problem;
    return line;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    // 0 starts the reader afresh; the game names every problem itself.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading ':' tells a missing value apart from an unknown option.
        const int value = getopt_long(argc, argv, ":h", longOptions, nullptr);
        if (value == -1) break;
        switch (value) {
        case 'h':
        case HelpOption:
            line.action = CommandAction::Help;
            return line;
        case VersionOption:
            line.action = CommandAction::Version;
            return line;
        case WindowedOption:
            line.windowed = true;
            break;
        case CheckMissionOption:
        case CheckLevelsOption:
            if (line.action != CommandAction::Play) return usageError("one check at a time");
            line.action = value == CheckLevelsOption ? CommandAction::CheckLevels : CommandAction::CheckMission;
            line.file = optarg;
            break;
        case ':':
            return usageError("option '" + optionName(optopt) + "' needs a FILE");
        default:
            // A long option's argument is the one just read; a short one names itself by optopt.
            return usageError(refusedOption(optopt, argv[optind - 1]));
        }
    }
    if (optind < argc) return usageError("unexpected argument '" + std::string(argv[optind]) + "'");
    return line;
}
