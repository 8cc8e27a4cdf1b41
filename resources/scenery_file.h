// Scenery file: "data/data.txt", one quoted model path and six numbers per placement line.
#pragma once

#include <string>
#include <vector>

// One line of the file, as read. An empty path means "the model of the previous line".
struct SceneryLine {
    std::string path;  // backslashes already turned into forward slashes
    float x = 0, z = 0;
    bool yOnGround = false;  // y was a word starting with "a": ground height plus yOffset
    float y = 0;             // the height, or the offset above the ground when yOnGround
    float rotationX = 0, rotationZ = 0, rotationY = 0;
};

// Reads one line. False for a comment (first character "/"), and for lines outside the format:
// no pair of double quotes, or fewer than six values after the path (blank lines included).
bool parseSceneryLine(const std::string& line, SceneryLine& out);

// Reads the whole file (a data name looked up as readDataFile does, the player's file first): its
// placement lines in file order, comments and lines outside the format left out. A missing file reads as no lines; so does one that is not a regular file or is over
// textFileCap, with one log line "Scenery file <path> refused: ...". Nothing blocks on a pipe.
std::vector<SceneryLine> readSceneryFile(const char* path);
