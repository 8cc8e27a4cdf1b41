// Content generator: the steps that build every file of data/ from code and content/ sources.
#pragma once

#include <string>

// Where a step reads its text sources and writes its files.
struct GeneratorPaths {
    std::string contentDir;  // the committed sources, content/
    std::string dataDir;     // the data/ folder the game reads
};

// Each step writes its part of data/ deterministically and returns false after printing why
// on standard error. Steps create the folders they write into.
bool generateWorld(const GeneratorPaths& paths);      // heightmap, terrain pictures, sky, models, data.txt
bool generatePictures(const GeneratorPaths& paths);   // HUD, menu, credits, cursor, loading pictures
bool generateFont(const GeneratorPaths& paths);       // data/fonts/font.ttf
bool generateSounds(const GeneratorPaths& paths);     // the effects, as WAV
bool generateMusic(const GeneratorPaths& paths);      // the menu, credits and game tunes, as MP3
bool generateMissions(const GeneratorPaths& paths);   // levels lists and mission scripts, Windows-1250

// Creates a folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path);
