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
const char* capText(long long cap) {
    static thread_local char text[48];
    if (cap % (1LL << 20) == 0)
        std::snprintf(text, sizeof text, "larger than %lld MiB", cap >> 20);
    else
        std::snprintf(text, sizeof text, "larger than %lld bytes", cap);
    return text;
}

const char* unreadable(int error) {
    static thread_local char text[96];
    std::snprintf(text, sizeof text, "unreadable (%s)", std::strerror(error));
    return text;
}

}  // namespace

int openRegularDescriptor(const char* path, long long cap, const char*& refusal) {
    refusal = nullptr;
    if (!path || !*path) return -1;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the type could be checked.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) refusal = errno == ENXIO ? "not a regular file" : unreadable(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        refusal = unreadable(errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal = "not a regular file";
        close(fd);
        return -1;
    }
    if (cap >= 0 && info.st_size > cap) {
        refusal = capText(cap);
        close(fd);
        return -1;
    }
    // Reads of a regular file never block, but the reader should see an ordinary descriptor.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* openRegularFile(const char* path, long long cap, const char*& refusal) {
    const int fd = openRegularDescriptor(path, cap, refusal);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        refusal = unreadable(errno);
        close(fd);
    }
    return file;
}

std::FILE* openRegularFile(const char* path) {
    const char* refusal = nullptr;
    return openRegularFile(path, -1, refusal);
}

bool readRegularFile(const char* path, long long cap, std::string& bytes, const char*& refusal) {
    bytes.clear();
    const int fd = openRegularDescriptor(path, cap, refusal);
    if (fd < 0) return false;
    // The size checked at the open bounds the read: a file that grows meanwhile is read up to the
    // cap and refused beyond it.
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            refusal = unreadable(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        if (cap >= 0 && static_cast<long long>(bytes.size()) + got > cap) {
            refusal = capText(cap);
            ok = false;
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool readRegularFileLogged(const char* kind, const char* path, long long cap, std::string& bytes) {
    const char* refusal = nullptr;
    if (readRegularFile(path, cap, bytes, refusal)) return true;
    if (refusal) diagnosticLog << kind << ' ' << path << " refused: " << refusal << std::endl;
    return false;
}

void dropByteOrderMark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

bool isRegularFile(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
