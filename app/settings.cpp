// Settings: the settings file's reading, its whole-file writing and its link to the game's switches.
#include "app/settings.h"

#include <ini.h>

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "common/diagnostic_log.h"
#include "common/file_replace.h"
#include "common/game_flags.h"
#include "common/path_parts.h"
#include "common/regular_file.h"
#include "common/write_failures.h"
#include "platform/user_folders.h"

namespace {

std::string settingsPath;
// The baseline keepSettings compares the game's switches with. restoreSettings must fill it before
// the first keepSettings: until then its language is -1, which differs from both 0 and 1 and would
// cause a write.
Settings settingsOnFile;

// Called by the ini parser for each name and value pair, with user pointing at the Settings that
// readSettings fills. It returns 1 even for what it ignores, because 0 would count as a parse
// error and make readSettings drop the whole file. An unknown value leaves the field as it was,
// and of repeated lines the last valid one wins.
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

// Starts from the settings on file so that the full-screen kind, which has no switch in the game,
// is carried through to the next write.
Settings currentSettings() {
    Settings settings = settingsOnFile;
    settings.language = language;
    settings.reflections = reflectionsEnabled;
    return settings;
}

}  // namespace

int languageOfLocale(const char* locale) {
    if (!locale) return 1;
    const std::size_t length = std::strcspn(locale, "_.@");
    // The length test keeps longer codes out: "cs_CZ.UTF-8" gives length 2 and Czech, "csb_PL"
    // gives 3 and English.
    return length == 2 && std::strncmp(locale, "cs", 2) == 0 ? 0 : 1;
}

int localeLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first value that is not empty decides alone: LC_ALL=C with LANG=cs_CZ.UTF-8 gives
        // English.
        if (value && *value) return languageOfLocale(value);
    }
    return 1;
}

Settings readSettings(const std::string& path) {
    Settings settings;
    std::string text;
    if (!readRegularFileLogged("Settings", path.c_str(), textFileCap, text).done()) return Settings();
    // Options read before or after a faulty line are already in settings here, so fresh defaults
    // are returned instead of a mixture.
    if (ini_parse_string(text.c_str(), readOption, &settings) != 0) return Settings();
    return settings;
}

bool writeSettings(const std::string& path, const Settings& settings) {
    // This reason reaches the log only when createFolders fails; otherwise the result of
    // replaceFile takes its place.
    FileResult written = fileFailed("its folder cannot be made");
    if (createFolders(folderOf(path))) {
        const std::string text = std::string("; Bay Courier settings, written by the game.\n[options]\nlanguage = ") +
                                 (settings.language == 1 ? "english" : "czech") +
                                 "\nreflections = " + (settings.reflections ? "on" : "off") +
                                 "\nfullscreen = " + (settings.fullscreen == FullscreenKind::Desktop ? "desktop" : "mode") +
                                 "\n";
        written = replaceFile(path, text);
    }
    if (written.done()) return true;
    diagnosticLog << "SETTINGS : " << path << " failed (" << written.reason << "), the previous settings are kept"
                  << std::endl;
    return false;
}

void setSettingsPath(const std::string& path) { settingsPath = path; }

Settings restoreSettings() {
    Settings settings;
    if (!settingsPath.empty()) {
        removeStaleTemporaries(settingsPath);
        settings = readSettings(settingsPath);
    }
    // The locale's choice stands in for a language on file, so it is kept as the one on file and
    // nothing is written for it.
    if (settings.language < 0) settings.language = localeLanguage();
    language = settings.language;
    reflectionsEnabled = settings.reflections;
    // Stored after the locale has replaced -1; otherwise the first keepSettings would see a
    // difference and write a file.
    settingsOnFile = settings;
    return settings;
}

void keepSettings() {
    if (settingsPath.empty()) return;
    const Settings settings = currentSettings();
    // The full-screen kind needs no comparison, since currentSettings copies it from
    // settingsOnFile.
    if (settings.language == settingsOnFile.language && settings.reflections == settingsOnFile.reflections) return;
    // A file that cannot be written is tried again only after the next change, not every frame;
    // the menu tells the player.
    if (!writeSettings(settingsPath, settings)) showWriteFailure(SettingsWriteFailure);
    settingsOnFile = settings;
}
