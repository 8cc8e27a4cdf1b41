// Mission scripts: the line kinds of a script, the levels file, advancing, and the message panel.
#include "game/mission_script.h"

#include <GL/gl.h>

#include <cstdlib>
#include <sstream>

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
// first six go to the command.
void readBlock(std::istream& file, MissionCommand& command) {
    std::string line;
    int filled = 0;
    while (readLine(file, line) && !line.empty()) {
        if (filled < 6) command.line(filled++) = line;
    }
}

}  // namespace

const char* levelsFilePath() {
    return language == 0 ? "data/levels/levels_czech.dat" : "data/levels/levels_eng.dat";
}

const char* tutorialScriptPath() {
    return language == 0 ? "data/levels/czech/tutorial.dat" : "data/levels/english/tutorial.dat";
}

std::string missionScriptPath(int number) {
    std::string text;
    readRegularFileLogged("Levels file", levelsFilePath(), textFileCap, text);
    dropByteOrderMark(text);
    std::istringstream file(text);
    std::string line;
    for (int index = 0; index <= number; ++index) {
        if (!readLine(file, line)) {
            // Without a script there is no mission to play; ending the game here keeps the flow
            // from advancing (and saving) again on every frame.
            diagnosticLog << "LEVELS : " << levelsFilePath() << " has no line " << number << ", the game ends"
                          << std::endl;
            return "c";
        }
    }
    return number < 0 ? "c" : line;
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
    // The path comes from the levels file; one naming a device or a pipe could block the read for
    // ever and a huge file fill the memory, so only a regular file within the cap is read, and
    // anything else fails like a missing script.
    std::string text;
    const char* refusal = nullptr;
    if (!readRegularFile(path.c_str(), textFileCap, text, refusal))
        diagnosticLog << "FILE : " << path << " failed !" << std::flush;
    dropByteOrderMark(text);
    std::istringstream file(text);
    missionQueue.timeLeft = missionTimeLimit;
    std::string line;
    while (readLine(file, line)) {
        if (line.empty()) continue;
        MissionCommand command;
        if (line[0] == '*') {
            command.code = CommandMessage;
        } else if (line[0] == 'M') {
            const std::string digit = line.size() > 4 ? line.substr(4, 1) : std::string();
            command.code = std::atoi(digit.c_str());
            diagnosticLog << "MOLO : " << command.code << "   " << digit << std::endl;
        } else if (line[0] == 'G') {
            command.code = CommandGoal;
        } else {
            continue;
        }
        readBlock(file, command);
        missionQueue.commands.push_back(command);
    }
}

void drawMessagePanel(const MessagePanel& panel) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    drawUprightPicture(hud.panelSlot, 250, 180, 560, 350);
    printText("Varnok Transport", smallFont, 263, 198, 0, 0, 0);
    const std::string* lines[6] = {&panel.text1, &panel.text2, &panel.text3,
                                   &panel.text4, &panel.text5, &panel.text6};
    for (int i = 0; i < 6; ++i) printText(lines[i]->c_str(), smallFont, 260, 230 + 20 * i, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
}
