// Mission scripts: the line kinds of a script, the levels file, advancing, and the message panel.
#include "game/mission_script.h"

#include <GL/gl.h>

#include <cstdlib>
#include <sstream>
#include <utility>

#include "common/data_files.h"
#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "common/regular_file.h"
#include "game/hud.h"
#include "game/overlay_picture.h"
#include "physics/boat.h"
#include "resources/glyph_font.h"

namespace {

// A line as text mode reads it on the game's first platform: a carriage return before the line
// feed is not part of it.
bool readLine(std::istream& file, std::string& line) {
    if (!std::getline(file, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The lines after a command line, up to an empty line (consumed) or the end of the file; the
// first blockLineCount go to the command, and every one to the block's list.
void readBlock(std::istream& file, ScriptBlock& block) {
    std::string line;
    while (readLine(file, line) && !line.empty()) {
        if (block.lines.size() < block.command.text.size()) block.command.text[block.lines.size()] = line;
        block.lines.push_back(line);
    }
}

}  // namespace

const char* levelsFilePath() {
    return language == 0 ? "data/levels/levels_czech.dat" : "data/levels/levels_eng.dat";
}

const char* tutorialScriptPath() {
    return language == 0 ? "data/levels/czech/tutorial.dat" : "data/levels/english/tutorial.dat";
}

std::vector<std::string> levelsLines(std::string text) {
    dropByteOrderMark(text);
    std::istringstream file(std::move(text));
    std::vector<std::string> lines;
    for (std::string line; readLine(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> readLevelsLines(const std::string& path) {
    std::string text;
    readDataFileLogged("Levels file", path, textFileCap, text);
    return levelsLines(std::move(text));
}

std::string missionScriptPath(int number) {
    if (number < 0) return "c";
    const std::vector<std::string> lines = readLevelsLines(levelsFilePath());
    if (static_cast<std::size_t>(number) < lines.size()) {
        const std::string& line = lines[number];
        if (line.empty() || line[0] == 'c' || isDataName(line)) return line;
        // A line may only name a script in the data folders: "../" or an absolute path would let
        // a levels file that came with someone's mission read any file of the player's.
        diagnosticLog << "LEVELS : " << levelsFilePath() << " line " << number + 1 << " names " << line
                      << ", which is outside the data folders: an empty mission" << std::endl;
        return "";
    }
    // Without a script there is no mission to play; ending the game here keeps the flow from
    // advancing (and saving) again on every frame.
    diagnosticLog << "LEVELS : " << levelsFilePath() << " has no line " << number << ", the game ends" << std::endl;
    return "c";
}

std::string pierDigitText(const std::string& commandLine) {
    return commandLine.size() > 4 ? commandLine.substr(4, 1) : std::string();
}

ScriptText readMissionScript(const std::string& path) {
    ScriptText script;
    // The path comes from the levels file; one naming a device or a pipe could block the read for
    // ever and a huge file fill the memory, so only a regular file within the cap is read, and
    // anything else fails like a missing script.
    std::string text;
    script.read = readDataFile("Mission script", path, textFileCap, text, &script.file);
    dropByteOrderMark(text);
    std::istringstream file(text);
    std::string line;
    int lineNumber = 0;
    while (readLine(file, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        ScriptBlock block;
        if (line[0] == '*') {
            block.command.code = CommandMessage;
        } else if (line[0] == 'M') {
            block.command.code = std::atoi(pierDigitText(line).c_str());
        } else if (line[0] == 'G') {
            block.command.code = CommandGoal;
        } else {
            script.skippedLines.emplace_back(lineNumber, line);
            continue;
        }
        block.lineNumber = lineNumber;
        block.commandLine = line;
        readBlock(file, block);
        // The block's lines and the empty line that ended it, if any, were read too.
        lineNumber += static_cast<int>(block.lines.size()) + 1;
        script.blocks.push_back(std::move(block));
    }
    return script;
}

void loadMissionScript(const std::string& path) {
    missionQueue.commands.clear();
    messagePanels.clear();
    playerBoat.boatCondition = 100;
    if (!path.empty() && path[0] == 'c') {
        MissionCommand end;
        end.code = CommandEnd;
        missionQueue.commands.push_back(end);
        return;
    }
    ScriptText script = readMissionScript(path);
    if (!script.read.done()) diagnosticLog << "FILE : " << path << " failed !" << std::flush;
    missionQueue.timeLeft = missionTimeLimit;
    for (ScriptBlock& block : script.blocks) {
        if (block.command.code != CommandMessage && block.command.code != CommandGoal)
            diagnosticLog << "MOLO : " << block.command.code << "   " << pierDigitText(block.commandLine) << std::endl;
        missionQueue.commands.push_back(std::move(block.command));
    }
}

void drawMessagePanel(const MessagePanel& panel) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    drawUprightPicture(hud.panelSlot, messagePanelLeft, messagePanelTop, messagePanelRight, messagePanelBottom);
    printText("Varnok Transport", smallFont, messageHeaderX, messageHeaderY, 0, 0, 0);
    for (int i = 0; i < blockLineCount; ++i)
        printText(panel.text[i].c_str(), smallFont, messageLineLeft, messageLineY + messageLineSpacing * i, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
}
