// Test support: the source tree's files, found from the folder the build was configured from.
#include "support/source_tree.h"

#include <fstream>
#include <sstream>

std::string sourceFile(const std::string& relative) { return std::string(SOURCE_DIR) + "/" + relative; }

std::string sourceText(const std::string& relative) {
    std::ifstream file(sourceFile(relative), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
