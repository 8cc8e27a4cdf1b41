// Fuzz input: the private working folder and the input file in it.
#include "fuzz_input.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string folder;
std::string inputPath;

void removeFolder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// Only the first call does the work; a filled folder marks it done.
void enterFolder() {
    if (!folder.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "baycourier-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern, so chdir and the lines below use the
    // folder just made.
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("fuzz working folder");
        std::abort();
    }
    folder = pattern + "/";
    inputPath = folder + "input";
    // Registered once folder is set, so removeFolder never runs on an empty path; abort skips it,
    // so a broken promise leaves the folder and its input behind.
    std::atexit(removeFolder);
}

}  // namespace

const char* fuzzFolder() {
    enterFolder();
    return folder.c_str();
}

namespace {

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An empty input skips fwrite but still leaves an empty file; fclose is checked because
    // buffered bytes may fail only when flushed there.
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror("fuzz input file");
        std::abort();
    }
}

}  // namespace

const char* writeFuzzInput(const std::uint8_t* data, std::size_t size) {
    enterFolder();
    writeFile(inputPath, data, size);
    return inputPath.c_str();
}

const char* writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
    enterFolder();
    // The name must be relative: an absolute one would replace folder in the join.
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    writeFile(path.string(), data, size);
    return name;
}

void fuzzCheck(bool holds, const char* promise) {
    if (holds) return;
    // The sanitizer's report channel stays open when the fuzzer silences the libraries' stderr.
    __sanitizer_report_error_summary((std::string("Broken promise: ") + promise).c_str());
    std::abort();
}
