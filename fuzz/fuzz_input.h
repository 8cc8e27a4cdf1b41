// Fuzz input: the loaders read files, so each input is written to a file of its own first.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the input to this process's input file and returns the file's absolute path. On first
// use the process moves into a fresh empty folder under TMPDIR (removed again at exit), so that
// the relative paths an input names find nothing and nothing outside that folder is written.
const char* writeFuzzInput(const std::uint8_t* data, std::size_t size);

// Writes the input to the named file inside that folder (its folders made as needed), for
// loaders that read a fixed path such as "data/levels/save.dat". Returns the name.
const char* writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size);

// The folder the process works in, absolute, with a trailing slash.
const char* fuzzFolder();

// Stops the process with a report when a loader broke one of its promises.
void fuzzCheck(bool holds, const char* promise);
