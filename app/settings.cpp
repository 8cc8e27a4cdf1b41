// Settings: the settings file's reading, its whole-file writing and its link to the game's switches.
#include "app/settings.h"

#include <ini.h>

#include <cstdio>
#include <strings.h>

#include "common/game_flags.h"
#include "platform/user_folders.h"

namespace {

std::string settingsPath;
Settings settingsOnFile;

int readOption(void* user, const char* section, const char* name, const char* value) {
    Settings& settings = *static_cast<Settings*>(user);
    if (strcasecmp(section, "options") != 0) return 1;
    if (strcasecmp(name, "language") == 0) {
        if (strcasecmp(value, "czech") == 0) settings.language = 0;
        if (strcasecmp(value, "english") == 0) settings.language = 1;
    } else if (strcasecmp(name, "reflections") == 0) {
        if (strcasecmp(value, "on") == 0) settings.reflections = true;
        if (strcasecmp(value, "off") == 0) settings.reflections = false;
    } else if (strcasecmp(name, "fullscreen") == 0) {
        if (strcasecmp(value, "mode") == 0) settings.fullscreen = FullscreenKind::Mode;
        if (strcasecmp(value, "desktop") == 0) settings.fullscreen = FullscreenKind::Desktop;
    }
    return 1;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

Settings currentSettings() {
    Settings settings = settingsOnFile;
    settings.language = language;
    settings.reflections = reflectionsEnabled;
    return settings;
}

}  // namespace

Settings readSettings(const std::string& path) {
    Settings settings;
    if (ini_parse(path.c_str(), readOption, &settings) != 0) return Settings();
    return settings;
}

bool writeSettings(const std::string& path, const Settings& settings) {
    const std::string folder = folderOf(path);
    if (!folder.empty() && !createFolders(folder)) return false;
    const std::string partial = path + ".new";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (!file) return false;
    std::fprintf(file,
                 "; Bay Courier settings, written by the game.\n[options]\nlanguage = %s\nreflections = %s\n"
                 "fullscreen = %s\n",
                 settings.language == 1 ? "english" : "czech", settings.reflections ? "on" : "off",
                 settings.fullscreen == FullscreenKind::Desktop ? "desktop" : "mode");
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

void setSettingsPath(const std::string& path) { settingsPath = path; }

Settings restoreSettings() {
    if (settingsPath.empty()) return Settings();
    const Settings settings = readSettings(settingsPath);
    language = settings.language;
    reflectionsEnabled = settings.reflections;
    settingsOnFile = settings;
    return settings;
}

void keepSettings() {
    if (settingsPath.empty()) return;
    const Settings settings = currentSettings();
    if (settings.language == settingsOnFile.language && settings.reflections == settingsOnFile.reflections) return;
    // A file that cannot be written is tried again only after the next change, not every frame.
    writeSettings(settingsPath, settings);
    settingsOnFile = settings;
}
