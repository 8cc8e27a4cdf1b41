// Regular files: opening files named by content without blocking on a device or a pipe, and
// reading them whole within a size cap of their kind.
#pragma once

#include <cstdio>
#include <string>

#include "common/file_result.h"

// The largest file of each kind the game reads, generous against the largest it generates: a
// bigger file is no game file, and refusing it keeps a damaged or planted one from taking the
// memory or the time of the startup. Pictures and the heightmap have their own header check.
constexpr long long textFileCap = 1LL << 20;    // scripts, levels files, data.txt, save.dat, settings.ini
constexpr long long modelFileCap = 16LL << 20;  // an ASE model
constexpr long long soundFileCap = 64LL << 20;  // a sound or a tune
constexpr long long fontFileCap = 64LL << 20;   // the TrueType font

// Opens path for reading as a descriptor when it names a regular file (or a link to one) of at
// most cap bytes (a negative cap: any size); descriptor is then the open descriptor, which the
// caller closes, and -1 otherwise. Missing for no such name (or a null or empty path); Failed,
// with the reason "not a regular file" (a directory, a device such as /dev/zero, a FIFO or a
// socket), "larger than <cap>" or "unreadable (<system's reason>)", for anything else. The open
// itself never waits for a writer, so a path read from a data file cannot hang the game.
FileResult openRegularDescriptor(const char* path, long long cap, int& descriptor);

// Opens path for reading in byte mode when it names a regular file (or a link to one), of any
// size. Null for a missing or unreadable path and for anything that is not a regular file: the
// stream's readers (the BMP reader) say in their own words what they could not read.
std::FILE* openRegularFile(const char* path);

// Reads the whole of a file that openRegularDescriptor accepts into bytes; at most cap bytes are
// read even when the file grows meanwhile. Anything but Done (as openRegularDescriptor says, or
// "unreadable (...)" for a read that fails, "larger than <cap>" for a file grown past the cap)
// leaves bytes empty.
FileResult readRegularFile(const char* path, long long cap, std::string& bytes);

// As readRegularFile, and a Failed read is written to the diagnostic log as one line, "<kind>
// <path> refused: <reason>" (kind names the reader, such as "Levels file"); a missing file is not.
FileResult readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes);

// The same, for a file read again and again (the New game question reads the saved game in every
// frame): the line is written only when refusalLogged is false, which is then set to whether this
// read failed, so a refusal is one line until the file reads again or goes missing.
FileResult readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes,
                                 bool& refusalLogged);

// Removes a UTF-8 byte-order mark at the start of text, which some editors put before the first
// line of a text file.
void dropByteOrderMark(std::string& text);

// Whether path names a regular file (or a link to one), for readers that open their file as a
// stream; they check it right before opening.
bool isRegularFile(const char* path);
