// File replace: writing a file the game keeps (the saved game, the settings) whole or not at all.
#pragma once

#include <string>

#include "common/file_result.h"

// The file a write to path lands on: path itself, or, when path is a symbolic link, the file at
// the end of its chain of links (a relative link read from the link's own folder), whether or not
// that file exists yet. Empty when the chain does not end (a loop, or more than 40 links).
std::string finalLinkTarget(const std::string& path);

// Replaces the file at path by bytes. The bytes go to a new file "<name>.partial-XXXXXX" beside
// the final link target (name being that target's own name, XXXXXX letters and digits unique to
// this write, so two running games never share it; where that would be longer than a name the
// folder takes, name is the target's name cut short so that it fits); it is written, synced and
// closed, then renamed over the target and the target's folder synced. The new file is locked by
// the write from before it has its name until it has the target's, so a game starting meanwhile
// never takes it for a leftover. A link at path stays a link and goes on pointing at the new
// file. The new file has the permissions any new file of the user gets.
// A target that exists and is not a regular file (a folder, a device, a pipe) is left alone and
// the write fails ("not a regular file"), so no link can make the game replace /dev/zero.
// An empty path fails at once, with nothing written.
// Done, or Failed when any step fails, with the system's reason, the file at the target as it
// was and the new file removed (never Missing); a write killed part way leaves the target whole
// and at most one temporary file, which removeStaleTemporaries takes away.
[[nodiscard]] FileResult replaceFile(const std::string& path, const std::string& bytes);

// Removes what killed writes of path left: the regular files named "<name>.partial-XXXXXX" in
// path's own folder (name being path's own name, cut short as replaceFile cuts it) and, when path
// is a link, those of its final target in the target's folder. A temporary that a running write
// holds (replaceFile locks it until it is renamed; a kill releases the lock) is another game's
// write in progress and stays.
// The file a write to path lands on (its final link target, or path itself) is never removed,
// whatever its name: a player's save.dat may be a link to "save.dat.partial-SAVEME". Nothing else
// is touched, so a player's "save.dat.backup" or "save.dat.partial-old" stays.
// Returns how many were removed.
int removeStaleTemporaries(const std::string& path);
