// Regular files: opening files named by content without blocking on a device or a pipe.
#pragma once

#include <cstdio>

// Opens path for reading in byte mode when it names a regular file (or a link to one). Null for
// a missing or unreadable path and for anything that is not a regular file: a directory, a
// device such as /dev/stdin, a FIFO or a socket. The open itself never waits for a writer, so a
// path read from a data file cannot hang the game. The caller closes the file.
std::FILE* openRegularFile(const char* path);

// Whether path names a regular file (or a link to one), for readers that open their file as a
// stream; they check it right before opening.
bool isRegularFile(const char* path);
