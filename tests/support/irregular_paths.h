// Test support: paths that name no regular file, and a watchdog for loads that might block on them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct IrregularPath {
    const char* kind;
    std::string path;
};

// A FIFO without a writer and a folder inside the given folder, and the character device
// /dev/null. Opening the FIFO for reading in the ordinary way waits for a writer for ever.
std::vector<IrregularPath> irregularPaths(const TempFolder& folder);

// Runs load on another thread and waits up to five seconds for it. A load still running then is
// blocked on one of the paths: every FIFO among them is opened and closed by a writer, and opened
// by a reader kept until the load ends, which lets a load that reads or writes go on; false is
// returned after it has ended.
bool finishesPromptly(const std::function<void()>& load, const std::vector<IrregularPath>& paths);

// The forms a file the game reads may take that no reader should swallow whole: a FIFO without a
// writer, a link to /dev/zero (endless bytes), a sparse file of 8 GB and a regular file one byte
// over a cap. makeUnboundedFile puts one at path (replacing what is there); overCap is the cap
// whose limit the last form passes, and the file holds original repeated up to that size.
enum class Unbounded { Fifo, DevZero, Sparse8G, OverCap };
const char* unboundedName(Unbounded form);
bool makeUnboundedFile(const std::string& path, Unbounded form, long long overCap = 0,
                       const std::string& original = std::string());
