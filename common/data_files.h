// Data files: every file of the game's data read from the player's own data folder where it is
// there, and from the installed data otherwise.
#pragma once

#include <string>

#include "common/file_result.h"

// Sets the folders a data name is looked for in. installedFolder holds the installed data/
// (empty: the working directory, which holds data/ when the game runs from the build tree);
// playerFolder may hold a data/ of the player's own that stands over it (empty: none, as in a
// build tree). Set once at the start, before anything is read; the loaders only read them.
void setDataFolders(const std::string& installedFolder, const std::string& playerFolder);

// Whether name is a data name: "data/" and a path below it whose parts are none of "", "." or
// "..". Only such a name is looked for in the data folders, and it can reach no file outside
// them. A path that a data file names (a levels file's line, a model of the scenery file, a
// model's picture) must be one; the readers refuse any other.
bool isDataName(const std::string& name);

// Where a file was read from: the path as named (a name that is no data name, such as a file
// named on the command line; and every name while no installed folder is set, the working
// directory holding data/), the player's data folder or the installed data.
enum class DataSource { Named, Player, Installed };

// What a lookup found: the path it opened (when nothing opened: the last one tried) and its
// source, and, when the player had a file of that name that was passed over, that file's path
// and why it was not read (empty otherwise).
struct DataFile {
    std::string path;
    DataSource source = DataSource::Named;
    std::string passedOverPath;
    std::string passedOverWhy;
};

// The folder a source stands for, the one holding data/: the player's folder, the installed
// folder, or empty for Named.
std::string dataSourceFolder(DataSource source);

// Opens the data file name for reading as openRegularDescriptor does (a regular file of at most
// cap bytes; a negative cap: any size): Done with descriptor open, which the caller closes, or
// Missing or Failed with descriptor -1 as openRegularDescriptor says. A data name is tried in the
// player's folder first: a file there that opens is the one read. One that is there but refused
// (not a regular file, over the cap, unreadable) is passed over with one log line "<kind> <path>
// refused: <reason>, the installed one is read", and the installed file is opened instead; a
// missing one is passed over in silence. A player's file that is read says so in the log too,
// "<kind> <path> is the player's own", so a player sees which of their files the game took. Any
// other name is opened as it stands. found, when given, says what was opened.
FileResult openDataFile(const char* kind, const std::string& name, long long cap, int& descriptor,
                        DataFile* found = nullptr);

// Reads the data file name whole, as readRegularFile does, from the folder openDataFile would
// open it from (each file tried is read in one go, so the one looked at is the one read).
FileResult readDataFile(const char* kind, const std::string& name, long long cap, std::string& bytes,
                        DataFile* found = nullptr);

// As readDataFile, and a Failed read of the file finally tried is written to the log as
// readRegularFileLogged writes it, "<kind> <path> refused: <reason>" (the path being the name
// itself from the build tree); a missing file is not.
FileResult readDataFileLogged(const char* kind, const std::string& name, long long cap, std::string& bytes,
                              DataFile* found = nullptr);
