// Saved game: writing it whole or not at all, and reading it back with the C library's converters.
#include "game/saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "common/diagnostic_log.h"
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

bool writeAll(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(descriptor, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<size_t>(step);
    }
    return true;
}

// Replaces the file at path by text through a fresh file beside it; false when any step fails,
// with the file at path untouched and the fresh file removed.
bool replaceFile(const std::string& path, const std::string& text, std::string& failure) {
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) {
        failure = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the saved game gets the permissions any new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(descriptor, 0666 & ~mask) == 0 && writeAll(descriptor, text) && fsync(descriptor) == 0;
    if (!ok) failure = std::strerror(errno);
    if (close(descriptor) != 0 && ok) {
        failure = std::strerror(errno);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        failure = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename lives in the folder: syncing it too keeps the new name after a power cut.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return true;
}

}  // namespace

void writeSavedGame() {
    const std::string text = savedGameText(missionQueue.missionNumber, playerBoat.position, playerBoat.orientation);
    std::string failure;
    if (!replaceFile(runFilePath(savedGamePath), text, failure))
        diagnosticLog << "SAVE : " << savedGamePath << " failed (" << failure << "), the previous save is kept"
                      << std::endl;
}

int readSavedMissionNumber() {
    std::ifstream file(runFilePath(savedGamePath));
    std::string line;
    if (!std::getline(file, line)) return 0;
    return std::atoi(line.c_str());
}

bool readSavedGame(SavedGame& saved) {
    saved = SavedGame();
    std::ifstream file(runFilePath(savedGamePath));
    std::string line;
    if (!std::getline(file, line)) return false;
    saved.missionNumber = std::atoi(line.c_str());
    if (saved.missionNumber == 0) return false;
    float* values[6] = {&saved.position.x,    &saved.position.y,    &saved.position.z,
                        &saved.orientation.x, &saved.orientation.y, &saved.orientation.z};
    for (float* value : values) {
        line.clear();
        if (!std::getline(file, line)) line.clear();
        *value = static_cast<float>(std::atof(line.c_str()));
    }
    return true;
}
