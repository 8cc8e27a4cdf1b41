// Settings: the options a player chose (language, water reflections, the kind of full screen),
// kept in a small file between runs.
#pragma once

#include <string>

// What full screen means: the display switched to the game's 800 x 600 mode, or the desktop
// kept at its own resolution with the picture letterboxed into it.
enum class FullscreenKind { Mode, Desktop };

struct Settings {
    // 0 Czech, 1 English; -1 where no language is on file, which the locale then chooses.
    int language = -1;
    bool reflections = true;
    FullscreenKind fullscreen = FullscreenKind::Mode;
};

// The language of a locale's value, such as "cs_CZ.UTF-8": Czech (0) when its language part (the
// text before "_", "." or "@") is "cs", English (1) otherwise, also for an empty or null value.
int languageOfLocale(const char* locale);

// The language the player's locale asks for: that of the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty (the order in which the C library picks the language of messages);
// English when none is.
int localeLanguage();

// Reads a settings file. A missing or unreadable file, or one that does not parse, gives the
// defaults (no language on file, reflections on, full screen by a mode change); so does, option
// by option, a value the game does not know. The file reads, in its [options] section, "language
// = czech" or "english", "reflections = on" or "off" and "fullscreen = mode" or "desktop", in any
// letter case; other sections and names are ignored. A file that is not a regular file (nothing
// blocks on a pipe) or is over textFileCap gives the defaults, with one log line "Settings <path>
// refused: ...".
Settings readSettings(const std::string& path);

// Writes the settings file (a language of -1 as Czech), creating its folder, through replaceFile: a new file beside it (beside
// its final target when it is a link, which stays a link), synced and renamed over it, so a write
// broken off half way leaves the previous settings. False when it could not be written, with one
// log line "SETTINGS : <path> failed (<why>), the previous settings are kept".
bool writeSettings(const std::string& path, const Settings& settings);

// The settings file the game keeps; empty (as at start) means none, and nothing is remembered.
void setSettingsPath(const std::string& path);

// Removes the temporary files killed writes left beside the settings file (and its link target),
// then puts the file's settings into the game's language and reflections switch, without a file
// the defaults; and remembers them as the ones on file. Where the file names no language (no
// file, no settings path, no language line, a broken file), the language is localeLanguage(), and
// that counts as the one on file: nothing is written until the player changes an option. Returns
// the settings, with that language, for the choices made before the window opens (the
// full-screen kind).
Settings restoreSettings();

// Writes the settings file when the language or the reflections switch differ from the ones on
// file; called after every frame, so a change in the options (or the HUD's reflection key) is
// kept at once. Without a change it neither touches nor creates the file. The full-screen kind,
// which nothing in the game changes, is written as it was read. A write that fails puts up the
// menu's line for SettingsWriteFailure (common/write_failures.h).
void keepSettings();
