// Mission checks: the reading of a script or levels file, explained and checked for what goes wrong.
#include "game/mission_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "common/data_files.h"
#include "common/regular_file.h"
#include "game/built_in_placements.h"
#include "game/hud.h"
#include "game/mission_script.h"
#include "resources/glyph_font.h"
#include "resources/text_encoding.h"

namespace {

constexpr int messageLineRoom = messageLineRight - messageLineLeft;
constexpr int goalLineRoom = goalLineRight - goalLineLeft;

// Writes one to three bytes, enough for codes below 0x10000. For example 0x10D takes the two-byte
// branch: 0xC0 | 4 and 0x80 | 0x0D give the bytes C4 8D.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A Windows-1250 text as a terminal shows it: in UTF-8, quoted, "?" for a byte the code page lacks.
std::string quoted(const std::string& text) {
    std::string shown = "\"";
    for (char ch : text) {
        // The cast matters where char is signed: without it a byte such as 0xE1 would arrive as a
        // negative number.
        const int character = windows1250Character(static_cast<unsigned char>(ch));
        appendUtf8(shown, character < 0 ? '?' : static_cast<std::uint32_t>(character));
    }
    return shown + "\"";
}

std::string hexByte(unsigned char byte) {
    char text[8];
    // Two digits at least, so byte 7 reads "0x07"; with the closing null that takes five of the
    // eight places.
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string countedLines(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// A small count as a word, as the reports say how many lines a block keeps or a goal shows.
std::string countWord(int count) {
    static const char* const words[] = {"no",  "one",   "two",   "three", "four", "five",
                                        "six", "seven", "eight", "nine",  "ten"};
    return count >= 0 && count <= 10 ? words[count] : std::to_string(count);
}

// The problem of a file the game does not read, by what its read came to.
std::string unreadable(const FileResult& read) {
    return "the file cannot be read: " + (read.failed() ? read.reason : std::string("there is no such file"));
}

// Where a data file came from, for a file looked up in the data folders: a player's file passed
// over and why, then, when there is a file (read, or refused below), its folder and path.
// Nothing for a file read as named.
void sayWhereFrom(std::ostream& out, const std::string& indent, const std::string& shownPath, const DataFile& file,
                  bool there) {
    if (!file.passedOverPath.empty())
        out << indent << shownPath << ": the player's " << file.passedOverPath << " is passed over ("
            << file.passedOverWhy << ")\n";
    if (!there) return;
    if (file.source == DataSource::Player)
        out << indent << shownPath << ": from the player's data folder, " << file.path << "\n";
    else if (file.source == DataSource::Installed)
        out << indent << shownPath << ": from the installed data, " << file.path << "\n";
}

// The folders a data name is looked for in, for a script that is in none of them.
std::string dataFoldersText() {
    const std::string player = dataSourceFolder(DataSource::Player);
    const std::string installed = dataSourceFolder(DataSource::Installed);
    const std::string game = installed.empty() ? std::string(".") : installed;
    return player.empty() ? game : player + " or " + game;
}

// What one line of a file says, kept until the file is read so that everything comes out in
// the order of the lines.
struct Remark {
    int line;
    std::string text;
};

// The remarks about one file and how many of them are problems.
struct Remarks {
    // Kept in the order they were found until write sorts them. Problems lie in the same list as
    // plain remarks and differ only by their prefix and by being counted.
    std::vector<Remark> lines;
    int problems = 0;

    void say(int line, const std::string& text) { lines.push_back({line, text}); }
    void problem(int line, const std::string& text) {
        lines.push_back({line, "problem: " + text});
        ++problems;
    }
    void write(std::ostream& out, const std::string& shownPath, const std::string& indent) {
        // The sort has to be stable: a command's meaning is said before its problems, and remarks
        // on the same line must keep that order.
        std::stable_sort(lines.begin(), lines.end(), [](const Remark& a, const Remark& b) { return a.line < b.line; });
        for (const Remark& remark : lines) out << indent << shownPath << ":" << remark.line << ": " << remark.text << "\n";
    }
};

// A line of the file as UTF-8 writes it, which shows in the game as other letters: true when it
// holds a character of more than one byte and nothing UTF-8 could not hold.
bool isUtf8WithLetters(const std::string& text) {
    // Stays false for a line of plain ASCII, which reads the same in both encodings and so goes on
    // to the ordinary checks.
    bool multibyte = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        std::uint32_t code = 0;
        // decodeUtf8 moves at past the character it read, so at - start is that character's length
        // in bytes. One sequence that does not decode settles that the line is not UTF-8.
        if (!decodeUtf8(text, at, code)) return false;
        multibyte = multibyte || at - start > 1;
    }
    return multibyte;
}

// The problems of one line that a panel prints: its bytes, its characters and its width.
void checkShownText(Remarks& remarks, int line, const std::string& text, int room, const ScriptCheckRules& rules) {
    // Comes first and ends the check: taken as Windows-1250, each multibyte letter would set off
    // misleading remarks about its separate bytes, and the measured width would be wrong too.
    if (isUtf8WithLetters(text)) {
        remarks.problem(line, "the line is written in UTF-8, but the game reads Windows-1250 and shows " +
                                  quoted(text) + " (the content generator converts UTF-8 sources)");
        return;
    }
    // One flag for each byte value, so a character that occurs ten times in a line is reported
    // once.
    bool seen[256] = {};
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (seen[byte]) continue;
        seen[byte] = true;
        // The tests run from the most basic to the most particular and stop at the first that
        // applies, so a byte gets one remark at most. The font is asked last, only about bytes the
        // game can draw at all.
        const int character = windows1250Character(byte);
        if (character < 0) {
            remarks.problem(line, "byte " + hexByte(byte) + " is not Windows-1250");
        } else if (character < 0x20 || character == 0x7F) {
            remarks.problem(line, "a control character (byte " + hexByte(byte) + ") cannot be drawn");
        } else if (!drawsWindows1250Character(byte)) {
            remarks.problem(line, quoted(std::string(1, ch)) + " (byte " + hexByte(byte) +
                                      ") cannot be drawn: beyond Latin-1 the game draws only the Czech letters");
        } else if (rules.font && !rules.font->hasGlyph[textCodePoint(byte)]) {
            remarks.problem(line, "the font has no " + quoted(std::string(1, ch)) + " (byte " + hexByte(byte) + ")");
        }
    }
    // Bytes are characters here, since Windows-1250 uses one byte for each.
    if (text.size() > static_cast<std::size_t>(longestDrawnText)) {
        remarks.problem(line, "the line has " + std::to_string(text.size()) + " characters; only the first " +
                                  std::to_string(longestDrawnText) + " are drawn");
    }
    // Without a font there is nothing to measure with, so the width goes unchecked. A line exactly
    // as wide as the room still passes.
    if (rules.font) {
        const int width = textAdvance(*rules.font, text.c_str());
        if (width > room) {
            remarks.problem(line, "the line is " + std::to_string(width) + " pixels wide and runs out of its panel (room for " +
                                      std::to_string(room) + ")");
        }
    }
}

// A line of a block that is a command line on its own: an empty line was forgotten before it.
bool looksLikeCommand(const std::string& text) {
    // Matches only whole lines of a command's shape: "*", "G", or five characters such as "M0003"
    // with a digit in the fifth place. A longer sentence that merely begins with M is left alone.
    if (text == "*" || text == "G") return true;
    return text.size() == 5 && text[0] == 'M' && std::isdigit(static_cast<unsigned char>(text[4]));
}

// The first placement with this station number decides the answer. The text is only for the
// remark; whether the station counts as known is taken from rules.stations in explainCommand.
const char* stationKind(int station) {
    for (const BuiltInPlacement& placement : builtInPlacements)
        if (placement.pierId == station) return placement.footprintKind == 1 ? "a buoy" : "a pier";
    return "no pier or buoy";
}

// The meaning of a command line, and the problems of the command line itself.
void explainCommand(Remarks& remarks, const ScriptBlock& block, const ScriptCheckRules& rules) {
    const MissionCommand& command = block.command;
    const std::size_t panelLines = std::min<std::size_t>(block.lines.size(), blockLineCount);
    const std::string panel = panelLines == 0 ? "an empty panel" : "a panel of " + countedLines(panelLines);
    if (command.code == CommandMessage) {
        remarks.say(block.lineNumber, "message: " + panel);
    } else if (command.code == CommandGoal) {
        std::string goal;
        for (std::size_t i = 0; i < std::min<std::size_t>(block.lines.size(), goalLineCount); ++i)
            goal += (i ? " / " : "") + quoted(block.lines[i]);
        remarks.say(block.lineNumber, "goal: " + (goal.empty() ? "none (the goal text is cleared)" : goal));
    } else {
        const int station = command.code;
        remarks.say(block.lineNumber, "dock at station " + std::to_string(station) + " (" + stationKind(station) +
                                          "), then " + (panelLines == 0 ? "no panel" : panel));
        const std::string digit = pierDigitText(block.commandLine);
        if (digit.empty()) {
            remarks.problem(block.lineNumber,
                            "the line ends before column 5, where the station digit belongs; the game waits for station 0");
        } else if (!std::isdigit(static_cast<unsigned char>(digit[0]))) {
            remarks.problem(block.lineNumber, "column 5 holds " + quoted(digit) +
                                                  ", not a station digit; the game waits for station 0");
        }
        const bool known = station >= 0 && station < ScriptCheckRules::stationCount && rules.stations[station];
        if (!known) {
            remarks.problem(block.lineNumber, "no pier or buoy has station " + std::to_string(station) +
                                                  ", so the mission can never go on");
        }
    }
}

// The lines of a block: dropped and unseen lines, stray command lines, and each shown line's text.
void checkBlockLines(Remarks& remarks, const ScriptBlock& block, const ScriptCheckRules& rules) {
    const bool goal = block.command.code == CommandGoal;
    const std::size_t count = block.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int line = block.lineNumber + 1 + static_cast<int>(i);
        const std::string& text = block.lines[i];
        if (i == blockLineCount) {
            const std::size_t after = count - i - 1;
            remarks.problem(line, "a block keeps " + countWord(blockLineCount) + " lines: this line " +
                                      (after ? "and the " + countedLines(after) + " after it are" : std::string("is")) +
                                      " dropped");
        }
        if (i >= blockLineCount) continue;
        if (goal && i == goalLineCount) {
            const std::size_t after = std::min<std::size_t>(count, blockLineCount) - i - 1;
            remarks.problem(line, "a goal shows " + countWord(goalLineCount) + " lines: this line " +
                                      (after ? "and the " + countedLines(after) + " after it are" : std::string("is")) +
                                      " never shown");
        }
        if (looksLikeCommand(text)) {
            remarks.problem(line, quoted(text) + " is read as text of the block at line " +
                                      std::to_string(block.lineNumber) +
                                      ": an empty line must end a block before the next command");
        }
        if (goal && i >= goalLineCount) continue;
        checkShownText(remarks, line, text, goal ? goalLineRoom : messageLineRoom, rules);
    }
}

// The report of a script read as readMissionScript reads it, its lines shown as shownPath.
int checkScriptAs(const ScriptText& script, const std::string& shownPath, const std::string& indent,
                  const ScriptCheckRules& rules, std::ostream& out) {
    sayWhereFrom(out, indent, shownPath, script.file, !script.read.missing());
    if (!script.read.done()) {
        out << indent << shownPath << ": problem: " << unreadable(script.read) << "\n";
        return 1;
    }
    Remarks remarks;
    bool docks = false;
    for (const ScriptBlock& block : script.blocks) {
        explainCommand(remarks, block, rules);
        checkBlockLines(remarks, block, rules);
        docks = docks || (block.command.code != CommandMessage && block.command.code != CommandGoal);
    }
    for (const auto& skipped : script.skippedLines) {
        // A line beginning with "#" is the scripts' comment; the game skips it like any other.
        if (skipped.second[0] == '#') continue;
        remarks.problem(skipped.first, quoted(skipped.second) +
                                           " is no command: outside a block a line begins with *, M or G "
                                           "(or # for a comment); the game skips it");
    }
    remarks.write(out, shownPath, indent);
    out << indent << shownPath << ": ";
    if (script.blocks.empty()) {
        ++remarks.problems;
        out << "problem: no commands; the mission is over at once and the game goes on to the next\n";
    } else {
        out << script.blocks.size() << (script.blocks.size() == 1 ? " command" : " commands");
        if (!docks) out << ", no station to dock at (the mission ends when its last panel is closed)";
        if (remarks.problems == 0) out << ", no problems\n";
        else out << ", " << remarks.problems << (remarks.problems == 1 ? " problem\n" : " problems\n");
    }
    return remarks.problems;
}

}  // namespace

ScriptCheckRules gameCheckRules(GlyphTable& font) {
    ScriptCheckRules rules;
    for (const BuiltInPlacement& placement : builtInPlacements)
        if (placement.pierId >= 0 && placement.pierId < ScriptCheckRules::stationCount)
            rules.stations[placement.pierId] = true;
    if (readGlyphTable(gameFontPath, smallFontSize, font)) rules.font = &font;
    return rules;
}

int checkMissionScript(const std::string& path, const ScriptCheckRules& rules, std::ostream& out) {
    return checkScriptAs(readMissionScript(path), path, "", rules, out);
}

int checkLevelsFile(const std::string& path, const ScriptCheckRules& rules, std::ostream& out) {
    // The game reads a levels file only within the size of a text file; say why one is refused.
    std::string text;
    DataFile file;
    const FileResult read = readDataFile("Levels file", path, textFileCap, text, &file);
    sayWhereFrom(out, "", path, file, !read.missing());
    if (!read.done()) {
        out << path << ": problem: " << unreadable(read) << "\n";
        return 1;
    }
    const std::vector<std::string> lines = levelsLines(std::move(text));
    // Each script is checked once, at the first line that names it (by whatever path), so that
    // the report grows with the files and not with how often a list names the same one.
    std::map<std::pair<dev_t, ino_t>, int> checkedAt;
    int problems = 0;
    int endLine = 0;
    int missions = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int line = static_cast<int>(k) + 1;
        const std::string& entry = lines[k];
        const std::string where = path + ":" + std::to_string(line) + ": ";
        const std::string mission = "mission " + std::to_string(k) + ": ";
        if (endLine) {
            out << where << "problem: never read, the game has ended at line " << endLine << "\n";
            ++problems;
        } else if (k == 0) {
            out << where << "not read: mission 0 is always the tutorial of the language\n";
        } else if (!entry.empty() && entry[0] == 'c') {
            out << where << "the end of the game: the credits\n";
            endLine = line;
        } else if (entry.empty()) {
            out << where << "problem: " << mission
                << "the line names no script; the game finds no commands and goes on to the next mission\n";
            ++problems;
        } else if (!isDataName(entry)) {
            out << where << "problem: " << mission << quoted(entry)
                << " is outside the data folders (a script's path begins with data/ and has no . or .. part); "
                   "the game does not read it and goes on to the next mission\n";
            ++problems;
        } else {
            // The game looks the line up as every data file: the player's data folder first.
            int descriptor = -1;
            DataFile file;
            const FileResult found = openDataFile("Mission script", entry, textFileCap, descriptor, &file);
            struct stat info;
            const bool known = found.done() && fstat(descriptor, &info) == 0;
            if (descriptor >= 0) close(descriptor);
            if (found.missing()) {
                out << where << "problem: " << mission << "there is no script " << quoted(entry) << " in "
                    << dataFoldersText() << "; the game finds no commands and goes on to the next mission\n";
                sayWhereFrom(out, "  ", entry, file, false);
                ++problems;
                continue;
            }
            ++missions;
            // A script that is there but refused has no identity to check once by; its refusal is
            // one line for each line naming it.
            if (known) {
                const auto first = checkedAt.emplace(std::make_pair(info.st_dev, info.st_ino), line);
                if (!first.second) {
                    out << where << mission << entry << ", the script checked at line " << first.first->second << "\n";
                    continue;
                }
            }
            out << where << mission << entry << "\n";
            problems += checkScriptAs(readMissionScript(entry), entry, "  ", rules, out);
        }
    }
    if (!endLine) {
        out << path << ":" << std::max<std::size_t>(lines.size(), 1) << ": problem: no line begins with \"c\"; "
            << "after the last mission the game finds no line and ends by the missing-line rule\n";
        ++problems;
    }
    out << path << ": " << missions << (missions == 1 ? " mission, " : " missions, ");
    if (problems == 0) out << "no problems\n";
    else out << problems << (problems == 1 ? " problem\n" : " problems\n");
    return problems;
}

int runScriptCheck(bool levels, const std::string& path, std::ostream& out) {
    GlyphTable font;
    const ScriptCheckRules rules = gameCheckRules(font);
    if (!rules.font) {
        out << "The font " << gameFontPath << " cannot be read in " << dataFoldersText()
            << ": the letters it has and the widths of lines are not checked.\n";
    }
    const int problems = levels ? checkLevelsFile(path, rules, out) : checkMissionScript(path, rules, out);
    return problems == 0 ? 0 : 1;
}
