// Mission checks: a player's mission script or levels file explained line by line, with its problems.
#pragma once

#include <ostream>
#include <string>

#include "resources/font_glyph_table.h"

// What a script is checked against.
struct ScriptCheckRules {
    static const int stationCount = 10;  // a pier target's one digit names stations 0 to 9
    bool stations[stationCount] = {};    // the station numbers some pier or buoy has
    // The small font the panels print with, to see that it has every character and that each line
    // fits its panel; null when the font could not be read, and then neither is checked.
    const GlyphTable* font = nullptr;
};

// The game's own rules: the stations of the built-in placements and the font data/fonts/font.ttf,
// looked up as the game looks it up (common/data_files.h), read into font, which must outlive the
// rules. When the font cannot be read, rules.font stays null.
ScriptCheckRules gameCheckRules(GlyphTable& font);

// Reads the script at path exactly as a mission load does and writes to out, one line each,
// "<path>:<line>: " and what each command means (a panel, a goal, a station to dock at) or
// "problem: " and what is wrong: a block of more than six lines (the rest is dropped), goal lines
// past the third (never shown), a pier target without a station digit or with a station no pier
// or buoy has, a line outside a block that is no command, a command line read as text of the
// block above, bytes that are not Windows-1250, a UTF-8 line, characters the font cannot draw,
// text longer than is drawn or wider than its panel, and a script without commands. A last line
// sums up. Returns the number of problems; a script the game does not read (no such file, not a
// regular file, larger than textFileCap) is one, printed with the reason. A data name is looked up
// as the game looks it up, and a file found in a data folder is first named with its folder:
// "<path>: from the player's data folder, <file>" or "...: from the installed data, <file>",
// after "<path>: the player's <file> is passed over (<why>)" for a player's file the game does not
// take. From the build tree, where every file is read as named, there are no such lines.
int checkMissionScript(const std::string& path, const ScriptCheckRules& rules, std::ostream& out);

// Reads the levels file at path as the game reads it and writes what each line means: line 1 is
// never read, each later line names the script of its mission, checked as above (looked up as
// the game looks it up) or ends the game with a line beginning with "c". A script is checked
// once, at the first line naming it; a later line naming the same file (by any path or link) says
// at which line it was checked, so the report stays in proportion to the files read. Problems: a
// line naming no script in the data folders, a line that is no data name (outside the data
// folders, which the game does not read), a line after the end (never read), and a file with no
// end line (the game then ends after its last line by the missing-line rule). Returns the number
// of problems, those of the scripts included (each script's once); a levels file the game does not
// read is one, printed with the reason.
int checkLevelsFile(const std::string& path, const ScriptCheckRules& rules, std::ostream& out);

// The command-line check of a mission script (levels false) or a levels file at path, against the
// game's rules; the report goes to out, after a line saying so when the font cannot be read.
// Returns the exit status: 0 when no problem was printed, 1 otherwise.
int runScriptCheck(bool levels, const std::string& path, std::ostream& out);
