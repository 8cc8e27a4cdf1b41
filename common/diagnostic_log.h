// Diagnostic log: the plain text log "out.out" that loaders, missions and the boat write to.
#pragma once

#include <fstream>

// The log stream; each writer ends its line with a flush. Until openDiagnosticLog has run it is
// closed and whatever is written to it is dropped, so tests and tools that never open it leave a
// player's log alone.
extern std::ofstream diagnosticLog;

// Opens (and truncates) the log at the given path; the game opens "out.out" in its run folder
// before anything else. False when the file cannot be created, or when the name is a FIFO or a
// socket (which would wait for a reader, or end the game when its reader goes); the game then
// runs without a log. Opening never blocks.
bool openDiagnosticLog(const char* path);
