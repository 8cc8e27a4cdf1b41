// Command line: the options the game takes, read as Linux programs read theirs, and its usage.
#pragma once

#include <string>

// What the command line asks the program to do.
enum class CommandAction {
    Play,          // start the game (in a window with --windowed)
    Help,          // print usageText to standard output, exit 0
    Version,       // print the version to standard output, exit 0
    CheckMission,  // check the mission script in file
    CheckLevels,   // check the levels file in file
    UsageError,    // print problem and usageText to standard error, exit usageErrorStatus
};

// The exit status of a command line the program cannot follow, as Linux programs give it.
constexpr int usageErrorStatus = 2;

struct CommandLine {
    CommandAction action = CommandAction::Play;
    bool windowed = false;  // --windowed: play in a window on the desktop
    std::string file;       // the file a check reads
    std::string problem;    // for a usage error: one line naming what is wrong, without a line end
};

// Reads the arguments in order with the system's long-option reader: --help (or -h) and
// --version end the reading where they stand, so a problem before them is reported and anything
// after them is not looked at; --windowed, and --check-mission FILE or --check-levels FILE (also
// "--check-levels=FILE", and any option shortened to a prefix that is only its own). Unknown,
// ambiguous or misused options, a check without its file, a second check and any argument that
// is no option give a UsageError whose problem names the argument. Prints nothing; the order of
// argv may change.
CommandLine readCommandLine(int argc, char** argv);

// The synopsis, each option and the exit statuses, ending with a line end.
extern const char usageText[];
