// Data files: the two data folders, the data names and the lookup that reads the player's file first.
#include "common/data_files.h"

#include "common/diagnostic_log.h"
#include "common/regular_file.h"

namespace {

// Two folder strings, set through setDataFolders, steer every lookup here. Opening and reading
// differ only in the callable they pass to lookUp, which picks the path, runs the callable on it
// and falls back from the player's copy to the installed one. The folders are plain globals with
// no lock, so they must be set before the first lookup.
std::string installedData;
std::string playerData;

// One try of a path: the open (openDataFile) or the whole read (readDataFile), with what it came to.
template <typename Attempt>
FileResult lookUp(const char* kind, const std::string& name, DataFile* found, Attempt attempt) {
    DataFile file;
    file.path = name;
    if (isDataName(name)) {
        if (!playerData.empty()) {
            file.path = playerData + "/" + name;
            file.source = DataSource::Player;
            const FileResult mine = attempt(file.path);
            if (mine.done()) {
                diagnosticLog << kind << ' ' << file.path << " is the player's own" << std::endl;
                if (found) *found = file;
                return mine;
            }
            if (mine.failed()) {
                file.passedOverPath = file.path;
                file.passedOverWhy = mine.reason;
                diagnosticLog << kind << ' ' << file.path << " refused: " << mine.reason << ", the installed one is read"
                              << std::endl;
            }
        }
        // Overwrites the path and source of the player's try, so found describes the last path
        // tried.
        file.path = installedData.empty() ? name : installedData + "/" + name;
        file.source = installedData.empty() ? DataSource::Named : DataSource::Installed;
    }
    FileResult result = attempt(file.path);
    if (found) *found = file;
    return result;
}

}  // namespace

void setDataFolders(const std::string& installedFolder, const std::string& playerFolder) {
    installedData = installedFolder;
    playerData = playerFolder;
}

bool isDataName(const std::string& name) {
    if (name.compare(0, 5, "data/") != 0) return false;
    // A trailing or doubled slash yields an empty part: "data/a//b" gives "a", then "", and is
    // refused. For "data/" alone, start equals the length, which substr accepts, returning "".
    std::size_t start = 5;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string dataSourceFolder(DataSource source) {
    switch (source) {
    case DataSource::Player: return playerData;
    case DataSource::Installed: return installedData;
    case DataSource::Named: break;
    }
    return "";
}

FileResult openDataFile(const char* kind, const std::string& name, long long cap, int& descriptor, DataFile* found) {
    return lookUp(kind, name, found,
                  [&](const std::string& path) { return openRegularDescriptor(path.c_str(), cap, descriptor); });
}

FileResult readDataFile(const char* kind, const std::string& name, long long cap, std::string& bytes,
                        DataFile* found) {
    return lookUp(kind, name, found, [&](const std::string& path) { return readRegularFile(path.c_str(), cap, bytes); });
}

FileResult readDataFileLogged(const char* kind, const std::string& name, long long cap, std::string& bytes,
                              DataFile* found) {
    // A local record, so the log line has the tried path even when the caller passes no found.
    DataFile file;
    FileResult result = readDataFile(kind, name, cap, bytes, &file);
    if (result.failed()) diagnosticLog << kind << ' ' << file.path << " refused: " << result.reason << std::endl;
    if (found) *found = file;
    return result;
}
