// Data files: the two data folders, the data names and the lookup that reads the player's file first.
#include "common/data_files.h"

#include "common/diagnostic_log.h"
#include "common/regular_file.h"

namespace {

std::string installedData;
std::string playerData;

// One try of a path: a descriptor or -1 (openDataFile), or the whole read (readDataFile), with
// the refusal openRegularDescriptor gives; true when the file was taken.
template <typename Attempt>
bool lookUp(const char* kind, const std::string& name, const char*& refusal, DataFile* found, Attempt attempt) {
    DataFile file;
    file.path = name;
    if (isDataName(name)) {
        if (!playerData.empty()) {
            file.path = playerData + "/" + name;
            file.source = DataSource::Player;
            if (attempt(file.path, refusal)) {
                diagnosticLog << kind << ' ' << file.path << " is the player's own" << std::endl;
                if (found) *found = file;
                return true;
            }
            if (refusal) {
                file.passedOverPath = file.path;
                file.passedOverWhy = refusal;
                diagnosticLog << kind << ' ' << file.path << " refused: " << refusal << ", the installed one is read"
                              << std::endl;
            }
        }
        file.path = installedData.empty() ? name : installedData + "/" + name;
        file.source = installedData.empty() ? DataSource::Named : DataSource::Installed;
    }
    const bool taken = attempt(file.path, refusal);
    if (found) *found = file;
    return taken;
}

}  // namespace

void setDataFolders(const std::string& installedFolder, const std::string& playerFolder) {
    installedData = installedFolder;
    playerData = playerFolder;
}

bool isDataName(const std::string& name) {
    if (name.compare(0, 5, "data/") != 0) return false;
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

int openDataFile(const char* kind, const std::string& name, long long cap, const char*& refusal, DataFile* found) {
    int descriptor = -1;
    lookUp(kind, name, refusal, found, [&](const std::string& path, const char*& why) {
        descriptor = openRegularDescriptor(path.c_str(), cap, why);
        return descriptor >= 0;
    });
    return descriptor;
}

bool readDataFile(const char* kind, const std::string& name, long long cap, std::string& bytes, const char*& refusal,
                  DataFile* found) {
    return lookUp(kind, name, refusal, found, [&](const std::string& path, const char*& why) {
        return readRegularFile(path.c_str(), cap, bytes, why);
    });
}

bool readDataFileLogged(const char* kind, const std::string& name, long long cap, std::string& bytes,
                        DataFile* found) {
    const char* refusal = nullptr;
    DataFile file;
    const bool read = readDataFile(kind, name, cap, bytes, refusal, &file);
    if (!read && refusal) diagnosticLog << kind << ' ' << file.path << " refused: " << refusal << std::endl;
    if (found) *found = file;
    return read;
}
