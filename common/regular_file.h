// Regular files: opening files named by content without blocking on a device or a pipe, and
// reading them whole within a size cap of their kind.
#pragma once

#include <cstdio>
#include <string>

// The largest file of each kind the game reads, generous against the largest it generates: a
// bigger file is no game file, and refusing it keeps a damaged or planted one from taking the
// memory or the time of the startup. Pictures and the heightmap have their own header check.
constexpr long long textFileCap = 1LL << 20;    // scripts, levels files, data.txt, save.dat, settings.ini
constexpr long long modelFileCap = 16LL << 20;  // an ASE model
constexpr long long soundFileCap = 64LL << 20;  // a sound or a tune
constexpr long long fontFileCap = 64LL << 20;   // the TrueType font

// Opens path for reading as a descriptor when it names a regular file (or a link to one) of at
// most cap bytes (a negative cap: any size). Returns -1 otherwise, with refusal set to why: null
// for a missing file (no such name), else "not a regular file" (a directory, a device such as
// /dev/zero, a FIFO or a socket), "larger than <cap>" or "unreadable (<system's reason>)". The open
// itself never waits for a writer, so a path read from a data file cannot hang the game. The
// caller closes the descriptor.
int openRegularDescriptor(const char* path, long long cap, const char*& refusal);

// The same as a byte-mode stream; null when refused.
std::FILE* openRegularFile(const char* path, long long cap, const char*& refusal);

// Opens path for reading in byte mode when it names a regular file (or a link to one), of any
// size. Null for a missing or unreadable path and for anything that is not a regular file.
std::FILE* openRegularFile(const char* path);

// Reads the whole of a file that openRegularDescriptor accepts into bytes; at most cap bytes are
// read even when the file grows meanwhile. False, with bytes empty and refusal as above, when it
// is refused or cannot be read.
bool readRegularFile(const char* path, long long cap, std::string& bytes, const char*& refusal);

// As readRegularFile, and a refusal other than a missing file is written to the diagnostic log as
// one line, "<kind> <path> refused: <why>" (kind names the reader, such as "Saved game").
bool readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes);

// Removes a UTF-8 byte-order mark at the start of text, which some editors put before the first
// line of a text file.
void dropByteOrderMark(std::string& text);

// Whether path names a regular file (or a link to one), for readers that open their file as a
// stream; they check it right before opening.
bool isRegularFile(const char* path);
