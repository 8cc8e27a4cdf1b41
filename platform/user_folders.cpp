// User folders: the freedesktop base directories, the installed layout and folder creation.
#include "platform/user_folders.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works out from the executable's place and the environment where the game's data and the player's
// files belong, and creates folders on request. findGameFolders tests for installed data relative
// to the executable, then builds the per-user paths through baseFolder, which turns to homeFolder
// when its variable gives no absolute path. An empty string stands for a folder that could not be
// determined. Only createFolders changes the disk.
const char gameFolderName[] = "baycourier";

bool isFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* account = getpwuid(getuid());
    if (account && account->pw_dir && account->pw_dir[0] == '/') return account->pw_dir;
    return "";
}

// A lone "/" is kept, so the root never becomes an empty path: "/srv/x//" gives "/srv/x".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string baseFolder(const char* variable, const char* fallbackUnderHome) {
    // The conventions say a relative value is invalid and must be ignored.
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return withoutTrailingSlashes(value);
    const std::string home = homeFolder();
    if (home.empty()) return "";
    return withoutTrailingSlashes(home) + "/" + fallbackUnderHome;
}

GameFolders findGameFolders(const std::string& executableFolder, const char* installedDataFolder) {
    GameFolders folders;
    const std::string dataRoot = withoutTrailingSlashes(executableFolder) + "/" + installedDataFolder;
    // Without the empty test, an unknown executable folder would make the search start at the
    // root.
    folders.installed = !executableFolder.empty() && isFolder(dataRoot + "/data");
    if (folders.installed) {
        // realpath allocates its result, hence the free, which accepts null; on failure the
        // unresolved path serves.
        char* resolved = realpath(dataRoot.c_str(), nullptr);
        folders.dataRoot = resolved ? resolved : dataRoot;
        std::free(resolved);
    }
    const std::string dataHome = baseFolder("XDG_DATA_HOME", ".local/share");
    const std::string configHome = baseFolder("XDG_CONFIG_HOME", ".config");
    if (!dataHome.empty()) folders.userData = dataHome + "/" + gameFolderName;
    if (!configHome.empty()) folders.userConfig = configHome + "/" + gameFolderName;
    return folders;
}

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = withoutTrailingSlashes(base);
    SDL_free(base);
    return folder;
}

bool createFolders(const std::string& path) {
    if (path.empty()) return false;
    // Starts past the leading slash: "/a/b/c" makes "/a", then "/a/b". Failures are ignored here,
    // since existing parents also fail; the last mkdir tells.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST also comes back for a plain file of that name, so the type decides.
    return isFolder(path);
}
