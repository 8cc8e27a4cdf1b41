// Scenery file: parsing the placement lines of the file, without placing anything.
#include "resources/scenery_file.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/data_files.h"
#include "common/regular_file.h"

namespace {

bool isValueChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool isWordChar(char c) { return c == 'a' || c == 'u' || c == 't' || c == 'o'; }

// The longest leading part of text that reads as an optional minus, then digits with at most one
// decimal point among them and at least one digit; 0 when there is none.
float leadingNumber(const std::string& text) {
    size_t i = 0, best = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
            best = i + 1;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return 0;
    return std::strtof(text.substr(0, best).c_str(), nullptr);
}

// Finds the next value token from pos; the height token may also be a word of a, u, t, o.
bool nextToken(const std::string& line, size_t& pos, bool allowWord, std::string& token) {
    while (pos < line.size() && !isValueChar(line[pos]) && !(allowWord && line[pos] == 'a')) ++pos;
    if (pos >= line.size()) return false;
    const size_t start = pos;
    while (pos < line.size() && (isValueChar(line[pos]) || (allowWord && isWordChar(line[pos])))) ++pos;
    token = line.substr(start, pos - start);
    return true;
}

}  // namespace

bool parseSceneryLine(const std::string& line, SceneryLine& out) {
    if (!line.empty() && line[0] == '/') return false;
    const size_t open = line.find('"');
    if (open == std::string::npos) return false;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return false;
    out = SceneryLine();
    out.path = line.substr(open + 1, close - open - 1);
    for (char& c : out.path)
        if (c == '\\') c = '/';

    size_t pos = close + 1;
    std::string token;
    float values[6];
    for (int i = 0; i < 6; ++i) {
        const bool height = i == 2;
        if (!nextToken(line, pos, height, token)) return false;
        if (height && token[0] == 'a') {
            out.yOnGround = true;
            values[i] = token.size() > 4 ? leadingNumber(token.substr(4)) : 0;
        } else {
            values[i] = leadingNumber(token);
        }
    }
    out.x = values[0];
    out.z = values[1];
    out.y = values[2];
    out.rotationX = values[3];
    out.rotationZ = values[4];
    out.rotationY = values[5];
    return true;
}

std::vector<SceneryLine> readSceneryFile(const char* path) {
    std::vector<SceneryLine> lines;
    std::string text;
    readDataFileLogged("Scenery file", path, textFileCap, text);
    std::istringstream file(text);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        SceneryLine placement;
        if (parseSceneryLine(line, placement)) lines.push_back(placement);
    }
    return lines;
}
