// Path parts: a file's path split into the folder that holds it and its own name.
#pragma once

#include <string>

// The folder that holds the file at path: everything before the last slash, "/" for a file in the
// root folder and "." for a bare name (the working directory). Never empty, so it can be opened or
// made as it stands.
std::string folderOf(const std::string& path);

// The file's own name: everything after the last slash, the whole path when it has none.
std::string nameOf(const std::string& path);
