// Tests for the mission scripts and levels lists in data/levels/, read the way the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/hud.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "resources/font_sizes.h"
#include "support/font_metrics.h"
#include "support/footprints.h"
#include "support/mission_script_reader.h"
#include "support/temp_folder.h"
#include "support/windows1250.h"
#include "tools/content_generator/missions/mission_encoding.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The game's scripts as the levels lists name them.

// Every file the game reads text from for a language.
std::vector<std::string> textFiles(const ScriptLanguage& language) {
    std::vector<std::string> files = campaignScriptPaths(language);
    files.push_back(language.levelsFile);
    return files;
}

// ---------------------------------------------------------------------------------------------
// The converter from UTF-8 sources.

TEST(MissionEncodingTest, ConvertsWhatTheGameCanShowAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::string source;
        bool converts;
        std::string expected;  // the bytes, or a part of the error message
    };
    const Case cases[] = {
        {"Czech letters", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\n", true,
         "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\n"},
        {"capitals", "\xC4\x8C\xC4\x8E\xC4\x9A\xC5\x87\xC5\x98\xC5\xA0\xC5\xA4\xC5\xAE\xC5\xBD\xC3\x81\xC3\x9A\n", true,
         "\xC8\xCF\xCC\xD2\xD8\x8A\x8D\xD9\x8E\xC1\xDA\n"},
        {"line ends and mark", "\xEF\xBB\xBF*\r\nA\r\n\r\nG", true, "*\nA\n\nG\n"},
        {"empty source", "", true, ""},
        {"typographic quote", "ok\n\xE2\x80\x9E" "quoted\n", false, "src.txt:2: character U+201E is in Windows-1250"},
        {"L with stroke", "\xC5\x81" "od\n", false, "src.txt:1: character U+0141 is in Windows-1250"},
        {"o with double acute", "\xC5\x91\n", false, "U+0151"},
        {"euro sign", "\xE2\x82\xAC\n", false, "U+20AC"},
        {"Cyrillic", "\n\n\xD0\x96\n", false, "src.txt:3: character U+0416 is not in Windows-1250"},
        {"tab", "a\tb\n", false, "src.txt:1: character U+0009 is a control character"},
        {"broken UTF-8", "ab\xC5\n", false, "src.txt:1: malformed UTF-8"},
        {"overlong slash", "\xC0\xAF\n", false, "malformed UTF-8"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        const bool converted = missionEncoding::convertMissionText(c.source, "src.txt", out, error);
        EXPECT_EQ(converted, c.converts) << c.what << ": " << error;
        if (c.converts)
            EXPECT_EQ(out, c.expected) << c.what;
        else
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// ---------------------------------------------------------------------------------------------
// The generated content.

TEST(MissionContentTest, LevelsFilesAreWellFormed) {
    for (const ScriptLanguage& language : scriptLanguages) {
        SCOPED_TRACE(language.name);
        const std::vector<std::string> levels = readLevels(language);
        ASSERT_GE(levels.size(), 10u) << "line 0, at least eight missions and the end line";
        for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
            const std::string& entry = levels[k];
            // The game ends at the first entry beginning with "c", so a script there is unreachable.
            ASSERT_FALSE(entry.empty()) << "line " << k;
            EXPECT_NE(entry[0], 'c') << "line " << k << ": " << entry;
            if (k == 0) continue;  // never read: mission 0 is always the tutorial
            EXPECT_EQ(entry.compare(0, 12, "data/levels/"), 0) << entry;
            EXPECT_TRUE(readScript(entry).opened) << "line " << k << " names a missing script: " << entry;
        }
        EXPECT_EQ(levels.back().compare(0, 1, "c"), 0) << "the last line must end the game: " << levels.back();
        EXPECT_TRUE(readScript(language.tutorial).opened) << language.tutorial;
    }
}

std::string smallFontPath() { return "data/fonts/font.ttf"; }

TEST(MissionContentTest, EveryLineIsWindows1250TheGameDraws) {
    ASSERT_EQ(windows1250CodePoint(0xF8), 0x159) << "the C library cannot convert Windows-1250";
    MeasuredFont font;
    std::string error;
    ASSERT_TRUE(font.load(smallFontPath(), smallFontSize, error)) << error;
    int byteChecks[256];
    for (int b = 0; b < 256; ++b) {
        const int code = windows1250CodePoint(static_cast<unsigned char>(b));
        // A byte is fine when Windows-1250 defines it, it is no control character, the renderer
        // draws the very letter it stands for, and the font has that letter.
        byteChecks[b] = b == '\n' || (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) &&
                                      rendererCodePoint(static_cast<unsigned char>(b)) == code &&
                                      font.hasGlyph[code]);
    }
    for (const ScriptLanguage& language : scriptLanguages) {
        for (const std::string& path : textFiles(language)) {
            bool opened = false;
            const std::string text = readFile(path, opened);
            ASSERT_TRUE(opened) << path;
            EXPECT_TRUE(text.empty() || text.back() == '\n') << path << ": the last line has no line end";
            const std::vector<std::string> lines = splitLines(text);
            for (std::size_t n = 0; n < lines.size(); ++n) {
                EXPECT_LE(lines[n].size(), 255u) << path << ":" << n + 1;
                for (char ch : lines[n]) {
                    const unsigned char byte = static_cast<unsigned char>(ch);
                    EXPECT_TRUE(byteChecks[byte]) << path << ":" << n + 1 << ": byte " << int(byte);
                }
            }
        }
    }
}

TEST(MissionContentTest, ScriptsAreWellFormedAndBothLanguagesAgree) {
    const std::vector<std::string> czech = campaignScriptPaths(scriptLanguages[0]);
    const std::vector<std::string> english = campaignScriptPaths(scriptLanguages[1]);
    ASSERT_EQ(czech.size(), english.size()) << "both languages have the same missions";
    for (std::size_t k = 0; k < czech.size(); ++k) {
        const Script scripts[2] = {readScript(czech[k]), readScript(english[k])};
        const std::string* paths[2] = {&czech[k], &english[k]};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(*paths[i]);
            ASSERT_TRUE(scripts[i].opened);
            EXPECT_FALSE(scripts[i].hasCarriageReturn);
            for (const std::string& problem : scripts[i].suspicious) ADD_FAILURE() << problem;
            bool hasPier = false;
            for (const ScriptCommand& command : scripts[i].commands) {
                EXPECT_GT(command.blockLength, 0) << "an empty block at line " << command.lineNumber;
                const int limit = command.code == CommandGoal ? goalLineCount : blockLineCount;
                EXPECT_LE(command.blockLength, limit) << "lines the game never shows, block at line "
                                                      << command.lineNumber;
                hasPier = hasPier || command.code < 10;
            }
            EXPECT_TRUE(hasPier) << "a mission without a pier target ends at once";
            ASSERT_FALSE(scripts[i].commands.empty());
            EXPECT_EQ(scripts[i].commands.front().code, CommandMessage) << "a mission opens with a panel";
        }
        EXPECT_EQ(describeCodes(scripts[0]), describeCodes(scripts[1])) << czech[k] << " and " << english[k];
    }
}

// Whether word stands in text on its own: not glued to a letter before it, nor after it when it
// must be whole (a key's name), so "E" is not found in "Eva" and "mezerník" is in "mezerníkem".
bool containsWord(const std::string& text, const std::string& word, bool whole) {
    const auto isLetter = [](char ch) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        return std::isalnum(byte) || byte >= 0x80;
    };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if (at > 0 && isLetter(text[at - 1])) continue;
        if (whole && end < text.size() && isLetter(text[end])) continue;
        return true;
    }
    return false;
}

// A new game begins with the tutorial, so its panels must teach the controls before the player
// is sent to the first station.
TEST(MissionContentTest, TutorialTeachesTheControlsBeforeItsFirstStation) {
    struct Case {
        int language;
        const char* word;  // Windows-1250
        bool whole;
        const char* what;
    };
    const Case cases[] = {
        {0, "E", true, "the engine"},        {1, "E", true, "the engine"},
        {0, "W", true, "throttle"},          {1, "W", true, "throttle"},
        {0, "A", true, "steering"},          {1, "A", true, "steering"},
        {0, "Tab", true, "the map"},         {1, "Tab", true, "the map"},
        {0, "G", true, "the goal"},          {1, "G", true, "the goal"},
        {0, "mezern\xEDk", false, "Space closes a panel"}, {1, "Space", true, "Space closes a panel"},
        {0, "zpomalte", false, "docking slowly"},         {1, "slow down", true, "docking slowly"},
        {0, "Escape", true, "pause and the menu"},      {1, "Escape", true, "pause and the menu"},
        {0, "R", true, "the reflections"},              {1, "R", true, "the reflections"},
        {0, "stanovi\x9At\xEC", true, "the station numbers"}, {1, "stations", true, "the station numbers"},
    };
    std::string panels[2];
    for (int language = 0; language < 2; ++language) {
        const Script tutorial = readScript(scriptLanguages[language].tutorial);
        ASSERT_TRUE(tutorial.opened) << scriptLanguages[language].tutorial;
        for (const ScriptCommand& command : tutorial.commands) {
            if (command.code < 10) break;
            if (command.code != CommandMessage) continue;
            for (const std::string& line : command.lines) panels[language] += line + "\n";
        }
    }
    for (const Case& c : cases)
        EXPECT_TRUE(containsWord(panels[c.language], c.word, c.whole))
            << scriptLanguages[c.language].name << " tutorial does not teach " << c.what << " (\"" << c.word << "\")";
}

// A mission starts with the engine stopped, and until E is pressed the throttle does nothing, so
// the first panel of every mission says so, in the words a player looks for.
TEST(MissionContentTest, EveryMissionsFirstPanelSaysTheEngineIsOffAndEStartsIt) {
    struct Words {
        const char* engine;  // Windows-1250, the start of the word
        const char* off;
        const char* start;
    };
    const Words words[2] = {{"motor", "vypnut", "nastartuj"}, {"engine", "off", "start"}};
    for (int language = 0; language < 2; ++language) {
        for (const std::string& path : campaignScriptPaths(scriptLanguages[language])) {
            const Script script = readScript(path);
            ASSERT_TRUE(script.opened) << path;
            ASSERT_FALSE(script.commands.empty()) << path;
            ASSERT_EQ(script.commands.front().code, CommandMessage) << path;
            std::string panel;
            for (const std::string& line : script.commands.front().lines) {
                for (char ch : line) panel += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                panel += "\n";
            }
            const Words& w = words[language];
            for (const char* word : {w.engine, w.off, w.start})
                EXPECT_TRUE(containsWord(panel, word, false)) << path << ": the first panel lacks \"" << word << "\"";
            EXPECT_TRUE(containsWord(panel, "e", true)) << path << ": the first panel does not name the E key";
        }
    }
}

// The map shows the stations by number only, so a goal names the number of the station it sends
// the player to, and no other.
TEST(MissionContentTest, EveryGoalNamesTheNumberOfItsStation) {
    const char* const stationWords[] = {"stanovi\x9At\xEC ", "station "};
    for (int language = 0; language < 2; ++language) {
        const std::string word = stationWords[language];
        for (const std::string& path : campaignScriptPaths(scriptLanguages[language])) {
            const Script script = readScript(path);
            for (std::size_t k = 0; k < script.commands.size(); ++k) {
                const ScriptCommand& goal = script.commands[k];
                if (goal.code != CommandGoal) continue;
                int station = -1;
                for (std::size_t next = k + 1; next < script.commands.size() && station < 0; ++next)
                    if (script.commands[next].code < 10) station = script.commands[next].code;
                std::string shown;
                for (std::size_t n = 0; n < goal.lines.size() && n < std::size_t(goalLineCount); ++n)
                    shown += goal.lines[n] + " ";
                std::vector<int> named;
                for (std::size_t at = shown.find(word); at != std::string::npos; at = shown.find(word, at + 1)) {
                    const char digit = at + word.size() < shown.size() ? shown[at + word.size()] : ' ';
                    named.push_back(digit >= '0' && digit <= '9' ? digit - '0' : -1);
                }
                ASSERT_GE(station, 0) << path << ": the goal at line " << goal.lineNumber << " leads to no station";
                EXPECT_EQ(named, std::vector<int>{station})
                    << path << ": the goal at line " << goal.lineNumber << " must name station " << station
                    << ": \"" << shown << "\"";
            }
        }
    }
}

TEST(MissionContentTest, EveryLineFitsItsPanel) {
    MeasuredFont font;
    std::string error;
    ASSERT_TRUE(font.load(smallFontPath(), smallFontSize, error)) << error;
    for (const ScriptLanguage& language : scriptLanguages) {
        for (const std::string& path : campaignScriptPaths(language)) {
            const Script script = readScript(path);
            for (const ScriptCommand& command : script.commands) {
                const bool goal = command.code == CommandGoal;
                const int x = goal ? goalLineLeft : messageLineLeft;
                const int end = goal ? goalLineRight : messageLineRight;
                for (std::size_t n = 0; n < command.lines.size(); ++n) {
                    const int right = x + font.measure(command.lines[n]).right();
                    EXPECT_LE(right, end) << path << ":" << command.lineNumber + 1 + n << " reaches x " << right
                                          << ": \"" << command.lines[n] << "\"";
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Stations and the time limit.

const float newGameX = 6420, newGameZ = 3272;
const float dockingRadius = 60;
const double missionTime = 600;

// A player who is not racing: half the boat's top speed, a way half again as long as the straight
// line because the island and the shore are in the way, time to slow down and come alongside at
// every station, and time to read every panel while the clock runs.
const double sensibleSpeed = 100;
const double detourFactor = 1.6;
const double dockingTime = 20;
const double readingTime = 8;

struct Point {
    float x, z;
};

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The record of a station nearest to p.
Point nearestRecord(int station, Point p) {
    Point best{0, 0};
    float bestDistance = 1e9f;
    for (const StationRecord& record : builtInStations()) {
        if (record.pierId != station) continue;
        const Point at{record.x, record.z};
        if (distance(at, p) < bestDistance) {
            bestDistance = distance(at, p);
            best = at;
        }
    }
    return best;
}

// One stop of a mission's way: the station, the command line that asks for it, and the panels
// read since the stop before.
struct Stop {
    int station;
    int lineNumber;
    int panels;
};

std::vector<Stop> stopsOf(const Script& script) {
    std::vector<Stop> stops;
    int panels = 0;
    for (const ScriptCommand& command : script.commands) {
        if (command.code == CommandMessage) ++panels;
        if (command.code >= 10) continue;
        stops.push_back(Stop{command.code, command.lineNumber, panels + 1});  // and the arrival panel
        panels = 0;
    }
    return stops;
}

TEST(MissionContentTest, StationsAreAllUsedAndEveryMissionFitsItsTime) {
    for (const ScriptLanguage& language : scriptLanguages) {
        SCOPED_TRACE(language.name);
        const std::vector<std::string> paths = campaignScriptPaths(language);
        std::set<int> used;
        // The boat starts a mission where it docked last: a new game beside pier 6, every later
        // mission at the last station of the one before, and a loaded game at the same place.
        Point boat{newGameX, newGameZ};
        for (std::size_t k = 0; k < paths.size(); ++k) {
            double seconds = 0;
            double way = 0;
            for (const Stop& stop : stopsOf(readScript(paths[k]))) {
                const Point target = nearestRecord(stop.station, boat);
                // A station the boat already lies at would be reached before the player moves.
                EXPECT_GE(distance(target, boat), dockingRadius)
                    << paths[k] << ": station " << stop.station << " at line " << stop.lineNumber;
                way += distance(target, boat) * detourFactor;
                seconds += dockingTime + stop.panels * readingTime;
                boat = target;
                if (k > 0) used.insert(stop.station);
            }
            seconds += way / sensibleSpeed;
            EXPECT_LE(seconds, missionTime) << paths[k] << " needs about " << seconds << " s";
        }
        for (int station = 0; station <= 9; ++station)
            EXPECT_EQ(used.count(station), 1u) << "no mission after the tutorial uses station " << station;
    }
}

// The sea of the generated island on the terrain's grid: grid point (c, r) stands at (64c, 64r)
// and its height comes from the first byte of stored pixel r * width + c, the pixels past the end
// reading zero, as the terrain reads its heightmap. A point is open water where a boat there does
// not run aground (ground at -3 or lower).
struct WaterGrid {
    static const int points = 129;
    std::vector<bool> open;

    bool load(const std::string& path) {
        bool opened = false;
        const std::string file = readFile(path, opened);
        if (!opened || file.size() < 54) return false;
        const auto number = [&](int at) {
            return int(std::uint8_t(file[at])) | int(std::uint8_t(file[at + 1])) << 8 |
                   int(std::uint8_t(file[at + 2])) << 16 | int(std::uint8_t(file[at + 3])) << 24;
        };
        const int offset = number(10), width = number(18), height = number(22);
        if (width != 128 || height != 128 || file.size() < std::size_t(offset) + 128 * 128 * 3) return false;
        open.assign(points * points, false);
        for (int r = 0; r < points; ++r)
            for (int c = 0; c < points; ++c) {
                const int pixel = r * width + c;
                const int byte = pixel < width * height ? std::uint8_t(file[offset + 3 * pixel]) : 0;
                open[r * points + c] = byte * 2.0f - 90.12f <= -3.0f;
            }
        return true;
    }
    bool isOpen(int c, int r) const {
        return c >= 0 && r >= 0 && c < points && r < points && open[r * points + c];
    }

    // The length of the shortest way over open grid points from a point near `from` to a point
    // near `to`: the boat reaches a grid point within a cell of its start, and arrives when it is
    // within a cell of the docking circle. Diagonal steps need the whole cell open. -1 when the sea
    // does not connect them.
    double wayLength(Point from, Point to) const {
        const float cell = 64;
        std::vector<double> cost(points * points, 1e18);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        for (int r = 0; r < points; ++r)
            for (int c = 0; c < points; ++c) {
                const float d = distance(Point{c * cell, r * cell}, from);
                if (isOpen(c, r) && d <= cell * 1.5f) {
                    cost[r * points + c] = d;
                    queue.push({d, r * points + c});
                }
            }
        while (!queue.empty()) {
            const auto [here, index] = queue.top();
            queue.pop();
            if (here > cost[index]) continue;
            const int c = index % points, r = index / points;
            const float left = distance(Point{c * cell, r * cell}, to);
            if (left <= dockingRadius + cell) return here + std::max(0.0f, left - dockingRadius);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dc == 0 && dr == 0) || !isOpen(c + dc, r + dr)) continue;
                    if (dc != 0 && dr != 0 && !(isOpen(c + dc, r) && isOpen(c, r + dr))) continue;
                    const double next = here + cell * std::sqrt(double(dc * dc + dr * dr));
                    const int neighbour = (r + dr) * points + c + dc;
                    if (next < cost[neighbour]) {
                        cost[neighbour] = next;
                        queue.push({next, neighbour});
                    }
                }
        }
        return -1;
    }
};

TEST(MissionContentTest, EveryMissionFitsItsTimeOnTheWaterWays) {
    WaterGrid sea;
    if (!sea.load("data/textures/heightmap4.bmp")) GTEST_SKIP() << "no 128 x 128 heightmap generated";
    const ScriptLanguage& language = scriptLanguages[1];  // both languages have the same stops
    const std::vector<std::string> paths = campaignScriptPaths(language);
    Point boat{newGameX, newGameZ};
    for (const std::string& path : paths) {
        double seconds = 0;
        for (const Stop& stop : stopsOf(readScript(path))) {
            const Point target = nearestRecord(stop.station, boat);
            const double way = sea.wayLength(boat, target);
            EXPECT_GE(way, 0) << path << ": no way by water to station " << stop.station;
            seconds += std::max(way, 0.0) / sensibleSpeed + dockingTime + stop.panels * readingTime;
            boat = target;
        }
        EXPECT_LE(seconds, missionTime) << path << " needs about " << seconds << " s";
    }
}

}  // namespace
