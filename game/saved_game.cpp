// Saved game: writing it whole or not at all, and reading it back with the C library's converters.
#include "game/saved_game.h"

#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "common/diagnostic_log.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "common/run_folder.h"
#include "game/mission_queue.h"
#include "physics/boat.h"

namespace {

std::string savedGameText(int missionNumber, Vector3 position, Vector3 orientation) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << missionNumber << '\n';
    const float values[6] = {position.x, position.y, position.z, orientation.x, orientation.y, orientation.z};
    for (float value : values) text << value << '\n';
    return text.str();
}

// Whether the file's refusal is in the log already: the New game question reads the file in
// every frame, and a refusal is one line, not one a frame.
bool refusalLogged = false;

// The file's text, its byte-order mark dropped; empty when there is none or it is refused.
std::string savedGameFileText() {
    const std::string path = runFilePath(savedGamePath);
    std::string text;
    readRegularFileLogged("Saved game", path.c_str(), textFileCap, text, refusalLogged);
    dropByteOrderMark(text);
    return text;
}

// atoi's reading of a mission number, without its undefined overflow: a number beyond any line
// a levels file within its cap can have is held at that bound, where the game ends as it would
// at the number itself, and one more than it stays in range.
int missionNumberOf(const std::string& line) {
    const long long bound = 1000000000;
    const long long number = std::strtoll(line.c_str(), nullptr, 10);
    return static_cast<int>(number > bound ? bound : number < -bound ? -bound : number);
}

// atof's reading of a saved value, as a float; what is not a finite float (nan, inf, 1e39)
// reads as 0, as a line that is no number does.
float savedValueOf(const std::string& line) {
    const float value = static_cast<float>(std::atof(line.c_str()));
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

bool writeSavedGame() {
    const std::string text = savedGameText(missionQueue.missionNumber, playerBoat.position, playerBoat.orientation);
    const std::string path = runFilePath(savedGamePath);
    // Without a run folder there is nowhere to save: the write fails, as a full disk would.
    const FileResult written = path.empty() ? fileFailed("there is no folder of the player's") : replaceFile(path, text);
    if (written.done()) return true;
    diagnosticLog << "SAVE : " << savedGamePath << " failed (" << written.reason << "), the previous save is kept"
                  << std::endl;
    return false;
}

int readSavedMissionNumber() {
    std::istringstream file(savedGameFileText());
    std::string line;
    if (!std::getline(file, line)) return 0;
    return missionNumberOf(line);
}

bool readSavedGame(SavedGame& saved) {
    saved = SavedGame();
    std::istringstream file(savedGameFileText());
    std::string line;
    if (!std::getline(file, line)) return false;
    saved.missionNumber = missionNumberOf(line);
    if (saved.missionNumber == 0) return false;
    float* values[6] = {&saved.position.x,    &saved.position.y,    &saved.position.z,
                        &saved.orientation.x, &saved.orientation.y, &saved.orientation.z};
    for (float* value : values) {
        line.clear();
        if (!std::getline(file, line)) line.clear();
        *value = savedValueOf(line);
    }
    return true;
}

void removeStaleSavedGameTemporaries() {
    const std::string path = runFilePath(savedGamePath);
    if (!path.empty()) removeStaleTemporaries(path);
}
