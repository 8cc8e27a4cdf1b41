// File replace: a private temporary beside the target, synced and renamed over it; links followed.
#include "common/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/path_parts.h"

namespace {

constexpr const char* partialInfix = ".partial-";
constexpr int uniqueLength = 6;  // mkstemp's XXXXXX
constexpr int longestLinkChain = 40;

bool writeAll(int descriptor, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) {
            // A short write with no error of its own is a full disk.
            if (step == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}

// Whether name is prefix followed by exactly the six letters or digits mkstemp puts there.
bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + uniqueLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int removeTemporariesOf(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + partialInfix;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return 0;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, prefix)) continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) stale.push_back(full);
    }
    closedir(listing);
    int removed = 0;
    for (const std::string& full : stale) {
        // A temporary whose lock another process holds is a write in progress, not a leftover.
        const int descriptor = open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) removed += unlink(full.c_str()) == 0;
        close(descriptor);
    }
    return removed;
}

}  // namespace

std::string finalLinkTarget(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= longestLinkChain; ++links) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(current.c_str(), target.data(), target.size() - 1);
        if (length <= 0) return current;
        const std::string next(target.data(), static_cast<size_t>(length));
        current = next[0] == '/' ? next : folderOf(current) + "/" + next;
    }
    return std::string();
}

FileResult replaceFile(const std::string& path, const std::string& bytes) {
    const std::string target = finalLinkTarget(path);
    if (target.empty()) return fileFailed(std::strerror(ELOOP));
    // Only a regular file is replaced: a link to a device, a pipe or a folder (a planted
    // save.dat -> /dev/zero) must not have a file made beside that and renamed over it.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return fileFailed("not a regular file");
    std::string temporary = target + partialInfix + "XXXXXX";
    const int descriptor = mkostemp(&temporary[0], O_CLOEXEC);
    if (descriptor < 0) return fileFailed(std::strerror(errno));
    // Held until the file has its final name, so another game starting meanwhile sees the
    // temporary in use and leaves it (removeStaleTemporaries); a kill releases it.
    flock(descriptor, LOCK_EX | LOCK_NB);
    // mkstemp makes the file private; the kept file gets the permissions any new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    FileResult result = fileDone();
    if (!(fchmod(descriptor, 0666 & ~mask) == 0 && writeAll(descriptor, bytes) && fsync(descriptor) == 0) ||
        rename(temporary.c_str(), target.c_str()) != 0)
        result = fileFailed(std::strerror(errno));
    // The bytes are on disk and named by now; closing can no longer lose them.
    close(descriptor);
    if (!result.done()) {
        unlink(temporary.c_str());
        return result;
    }
    // The rename lives in the folder: syncing it too keeps the new name after a power cut.
    const int folderDescriptor = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return result;
}

int removeStaleTemporaries(const std::string& path) {
    int removed = removeTemporariesOf(path);
    const std::string target = finalLinkTarget(path);
    if (!target.empty() && target != path) removed += removeTemporariesOf(target);
    return removed;
}
