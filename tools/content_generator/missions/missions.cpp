// Content generator, missions: the levels lists and mission scripts, converted to Windows-1250.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "missions/mission_encoding.h"

namespace {

namespace fs = std::filesystem;

// One language: where its scripts come from and go to, and its levels list.
struct MissionLanguage {
    const char* folder;       // content/missions/<folder>/*.txt -> data/levels/<folder>/*.dat
    const char* levelsSource; // content/missions/<levelsSource>
    const char* levelsFile;   // data/levels/<levelsFile>
};

const MissionLanguage languages[] = {
    {"czech", "levels_czech.txt", "levels_czech.dat"},
    {"english", "levels_eng.txt", "levels_eng.dat"},
};

bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Converts one source and writes it; prints the reason and returns false when it cannot.
bool convertFile(const std::string& source, const std::string& target) {
    std::string utf8;
    if (!readWhole(source, utf8)) {
        std::fprintf(stderr, "missions: cannot read %s\n", source.c_str());
        return false;
    }
    std::string bytes, error;
    if (!missionEncoding::convertMissionText(utf8, source, bytes, error)) {
        std::fprintf(stderr, "missions: %s\n", error.c_str());
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        std::fprintf(stderr, "missions: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

// The game opens a levels entry relative to its working directory, which holds data/, and ends
// the game at the first entry beginning with "c". So every entry between the unused line 0 and
// the last must name a script written here, and only the last may begin with "c".
bool checkLevels(const std::string& levelsPath, const std::string& levelsSource, const std::string& dataDir) {
    std::ifstream in(levelsPath, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 2 || lines.back().empty() || lines.back()[0] != 'c') {
        std::fprintf(stderr, "missions: %s: the last line must begin with \"c\" (the end of the game)\n",
                     levelsSource.c_str());
        return false;
    }
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
        const std::string& entry = lines[k];
        const std::string where = levelsSource + ":" + std::to_string(k + 1);
        if (entry.compare(0, 5, "data/") != 0 || entry.find("..") != std::string::npos) {
            std::fprintf(stderr, "missions: %s: \"%s\" is not a script under data/\n", where.c_str(),
                         entry.c_str());
            return false;
        }
        std::error_code status;
        if (!fs::is_regular_file(dataDir + "/" + entry.substr(5), status)) {
            std::fprintf(stderr, "missions: %s: no script \"%s\" was generated\n", where.c_str(), entry.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

bool generateMissions(const GeneratorPaths& paths) {
    const std::string sourceDir = paths.contentDir + "/missions";
    const std::string levelsDir = paths.dataDir + "/levels";
    for (const MissionLanguage& language : languages) {
        const std::string from = sourceDir + "/" + language.folder;
        const std::string to = levelsDir + "/" + language.folder;
        if (!makeFolders(to)) {
            std::fprintf(stderr, "missions: cannot create %s\n", to.c_str());
            return false;
        }
        std::error_code error;
        std::vector<fs::path> sources;
        for (const fs::directory_entry& entry : fs::directory_iterator(from, error))
            if (entry.path().extension() == ".txt") sources.push_back(entry.path());
        if (error || sources.empty()) {
            std::fprintf(stderr, "missions: no scripts in %s\n", from.c_str());
            return false;
        }
        std::sort(sources.begin(), sources.end());
        // A new game always starts from the language's tutorial, whatever the levels list says.
        if (std::find(sources.begin(), sources.end(), fs::path(from) / "tutorial.txt") == sources.end()) {
            std::fprintf(stderr, "missions: %s/tutorial.txt is missing\n", from.c_str());
            return false;
        }
        for (const fs::path& source : sources) {
            const std::string target = to + "/" + source.stem().string() + ".dat";
            if (!convertFile(source.string(), target)) return false;
        }
        const std::string levelsSource = sourceDir + "/" + language.levelsSource;
        const std::string levelsPath = levelsDir + "/" + language.levelsFile;
        if (!convertFile(levelsSource, levelsPath)) return false;
        if (!checkLevels(levelsPath, levelsSource, paths.dataDir)) return false;
    }
    return true;
}
