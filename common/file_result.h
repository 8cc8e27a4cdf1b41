// File results: what an operation on a file came to, the one way the file code says that it failed and why.
#pragma once

#include <string>
#include <utility>

// What opening, reading or replacing a file came to. Every function of the file code that can
// fail (common/regular_file.h, common/file_replace.h) returns one, and its data, if any, through
// a parameter; none reports through a flag with a text beside it. The result owns its reason, so
// the reason stays valid for as long as the result is kept, whatever is read or written
// meanwhile, on this thread or another.
struct FileResult {
    enum Outcome {
        Done,     // the operation did its job
        Missing,  // there is no such file (readers take that as no file, and log nothing)
        Failed,   // the file was refused or the operation failed; reason says why
    };
    Outcome outcome = Done;
    // Why it failed, in the words a log line or a report puts after the file's name ("not a
    // regular file", "larger than 1 MiB", "unreadable (Permission denied)", "No space left on
    // device"); empty unless the outcome is Failed.
    std::string reason;

    bool done() const { return outcome == Done; }
    bool missing() const { return outcome == Missing; }
    bool failed() const { return outcome == Failed; }
};

inline FileResult fileDone() { return FileResult{FileResult::Done, std::string()}; }
inline FileResult fileMissing() { return FileResult{FileResult::Missing, std::string()}; }
inline FileResult fileFailed(std::string reason) { return FileResult{FileResult::Failed, std::move(reason)}; }
