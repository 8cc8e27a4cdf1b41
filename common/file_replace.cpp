// File replace: a private temporary beside the target, synced and renamed over it; links followed.
#include "common/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

#include "common/path_parts.h"

namespace {

constexpr const char* partialInfix = ".partial-";
constexpr int uniqueLength = 6;  // mkstemp's XXXXXX
constexpr int longestLinkChain = 40;
// Tries at a new temporary name: one taken by another write, or (when a temporary is made before
// it is locked) by a clean-up between its making and its lock, which only a few clean-ups of
// games starting in that moment can do.
constexpr int temporaryAttempts = 64;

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

// What the temporaries of the file called name in folder are called before their six letters or
// digits: "<name>.partial-", or, where that name would be longer than the folder takes (a name of
// 241 to 255 bytes on most file systems), the name cut short so that it fits, at the start of a
// character rather than inside one of UTF-8's. A write and a clean-up of the same folder agree on it.
std::string temporaryPrefix(const std::string& folder, const std::string& name) {
    const size_t suffix = std::strlen(partialInfix) + uniqueLength;
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
    if (name.size() + suffix <= limit || limit <= suffix) return name + partialInfix;
    size_t cut = limit - suffix;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    // A prefix of the name with nothing left of it would match another file's temporaries.
    return cut > 0 ? name.substr(0, cut) + partialInfix : name + partialInfix;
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

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Six letters or digits, new on every call, as mkstemp puts at the end of its names.
std::string uniqueLetters() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[uniqueLength];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the system's randomness: the time, the process and a count, which differ
        // between two games and between two tries.
        static unsigned count = 0;
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                                   (static_cast<unsigned long long>(getpid()) << 32) ^ (++count * 0x9E3779B97F4A7C15ULL);
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mixed);
            mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
            mixed ^= mixed >> 29;
        }
    }
    std::string text;
    for (unsigned char byte : random) text += letters[byte % (sizeof letters - 1)];
    return text;
}

// A temporary made without a name in folder and locked, then named stem and six letters or
// digits: a clean-up never sees it unlocked. -1 where the folder cannot make a file without a name.
int makeUnnamedThenHeld(const std::string& folder, const std::string& stem, std::string& temporary) {
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) return -1;
    // Nothing else can reach a file without a name, so the lock is had at once (or, where the
    // folder takes no such locks, by no clean-up either).
    flock(descriptor, LOCK_EX | LOCK_NB);
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = stem + uniqueLetters();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return descriptor;
        if (errno != EEXIST) break;
    }
    close(descriptor);
    return -1;
}

// A temporary made with its name stem and six letters or digits, then locked. A clean-up takes
// only an unlocked temporary, so it can take this one only between its making and its lock: then
// the clean-up holds the lock, or the name is gone once the lock is had. Such a one is left to the
// clean-up and another made, so no write goes on in a file that is losing its name or has lost it.
int makeNamedThenHeld(const std::string& stem, std::string& temporary) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = stem + "XXXXXX";
        const int descriptor = mkostemp(&temporary[0], O_CLOEXEC);
        if (descriptor < 0) return -1;
        // Where the folder takes no such locks, no clean-up can lock a temporary either and so
        // takes none; the write goes on unlocked.
        const bool heldElsewhere = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat held;
        if (!heldElsewhere && fstat(descriptor, &held) == 0 && held.st_nlink > 0) return descriptor;
        close(descriptor);
    }
    errno = EAGAIN;
    return -1;
}

// A new temporary for a write of target, beside it, held by this write (locked) before a byte is
// written to it, and its name in temporary; -1, with errno, when none can be made. The locked
// temporary is what tells a starting game's clean-up that a write is in progress.
int makeHeldTemporary(const std::string& target, std::string& temporary) {
    const std::string name = nameOf(target);
    const std::string stem = target.substr(0, target.size() - name.size()) + temporaryPrefix(folderOf(target), name);
    const int descriptor = makeUnnamedThenHeld(folderOf(target), stem, temporary);
    // A folder whose file system cannot make a file without a name (or a system without /proc)
    // makes it named; the folder's own reason for failing then stands (a read-only folder, a
    // full disk).
    return descriptor >= 0 ? descriptor : makeNamedThenHeld(stem, temporary);
}

// Removes the leftover temporaries of path in its folder; never the file a write to kept lands on,
// whatever its name (a player's save.dat may be a link to "save.dat.partial-SAVEME").
int removeTemporariesOf(const std::string& path, const std::string& kept) {
    const std::string folder = folderOf(path);
    const std::string prefix = temporaryPrefix(folder, nameOf(path));
    DIR* listing = opendir(folder.c_str());
    if (!listing) return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, prefix)) continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) candidates.push_back(full);
    }
    closedir(listing);
    int removed = 0;
    for (const std::string& full : candidates) {
        // A temporary whose lock another process holds is a write in progress, not a leftover. The
        // name is removed only while the lock is held here and the name still names the file that
        // was locked: no write can then be holding it, or take it up, or rename it. The kept file
        // is looked up after the lock, so a save renamed over it meanwhile is seen as kept too.
        const int descriptor = open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat held, keptFile, named;
        const bool stale = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &held) == 0 &&
                           S_ISREG(held.st_mode) &&
                           !(stat(kept.c_str(), &keptFile) == 0 && sameFile(held, keptFile)) &&
                           lstat(full.c_str(), &named) == 0 && sameFile(held, named);
        if (stale) removed += unlink(full.c_str()) == 0;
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
    // An empty name is no file: its temporary would land in the working folder under no kept name.
    if (path.empty()) return fileFailed(std::strerror(ENOENT));
    const std::string target = finalLinkTarget(path);
    if (target.empty()) return fileFailed(std::strerror(ELOOP));
    // Only a regular file is replaced: a link to a device, a pipe or a folder (a planted
    // save.dat -> /dev/zero) must not have a file made beside that and renamed over it.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return fileFailed("not a regular file");
    // Held until the file has its final name, so another game starting meanwhile sees the
    // temporary in use and leaves it (removeStaleTemporaries); a kill releases it.
    std::string temporary;
    const int descriptor = makeHeldTemporary(target, temporary);
    if (descriptor < 0) return fileFailed(std::strerror(errno));
    // The temporary is made private; the kept file gets the permissions any new file gets.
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
    if (path.empty()) return 0;
    int removed = removeTemporariesOf(path, path);
    const std::string target = finalLinkTarget(path);
    if (!target.empty() && target != path) removed += removeTemporariesOf(target, path);
    return removed;
}
