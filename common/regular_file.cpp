// Regular files: the checked open, the capped whole-file read and the check alone.
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/diagnostic_log.h"

namespace {

// "larger than 1 MiB" and the like; the caps are whole mebibytes, other sizes are given in bytes.
FileResult tooLarge(long long cap) {
    if (cap % (1LL << 20) == 0) return fileFailed("larger than " + std::to_string(cap >> 20) + " MiB");
    return fileFailed("larger than " + std::to_string(cap) + " bytes");
}

FileResult unreadable(int error) { return fileFailed(std::string("unreadable (") + std::strerror(error) + ")"); }

FileResult notRegular() { return fileFailed("not a regular file"); }

}  // namespace

FileResult openRegularDescriptor(const char* path, long long cap, int& descriptor) {
    descriptor = -1;
    if (!path || !*path) return fileMissing();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the type could be checked.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fileMissing();
        return errno == ENXIO ? notRegular() : unreadable(errno);
    }
    struct stat info;
    FileResult refused;
    if (fstat(fd, &info) != 0)
        refused = unreadable(errno);
    else if (!S_ISREG(info.st_mode))
        refused = notRegular();
    else if (cap >= 0 && info.st_size > cap)
        refused = tooLarge(cap);
    if (!refused.done()) {
        close(fd);
        return refused;
    }
    // Reads of a regular file never block, but the reader should see an ordinary descriptor.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    descriptor = fd;
    return fileDone();
}

std::FILE* openRegularFile(const char* path) {
    int descriptor = -1;
    if (!openRegularDescriptor(path, -1, descriptor).done()) return nullptr;
    std::FILE* file = fdopen(descriptor, "rb");
    if (!file) close(descriptor);
    return file;
}

FileResult readRegularFile(const char* path, long long cap, std::string& bytes) {
    bytes.clear();
    int fd = -1;
    FileResult result = openRegularDescriptor(path, cap, fd);
    if (!result.done()) return result;
    // The size checked at the open bounds the read: a file that grows meanwhile is read up to the
    // cap and refused beyond it.
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = unreadable(errno);
            break;
        }
        if (got == 0) break;
        if (cap >= 0 && static_cast<long long>(bytes.size()) + got > cap) {
            result = tooLarge(cap);
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (!result.done()) bytes.clear();
    return result;
}

FileResult readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes) {
    bool refusalLogged = false;
    return readRegularFileLogged(kind, path, cap, bytes, refusalLogged);
}

FileResult readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes,
                                 bool& refusalLogged) {
    FileResult result = readRegularFile(path, cap, bytes);
    if (result.failed() && !refusalLogged)
        diagnosticLog << kind << ' ' << path << " refused: " << result.reason << std::endl;
    refusalLogged = result.failed();
    return result;
}

void dropByteOrderMark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

bool isRegularFile(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
