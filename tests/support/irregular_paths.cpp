// Test support: the special paths and the watchdog that frees a load blocked on a FIFO.
#include "support/irregular_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

// Creates paths that are awkward to read and runs a load against such paths without leaving it
// stuck on a FIFO. The list from irregularPaths can go straight to finishesPromptly, which picks
// out the FIFOs itself with stat. makeUnboundedFile instead puts one chosen form at a given path,
// and unboundedName supplies its label.
std::vector<IrregularPath> irregularPaths(const TempFolder& folder) {
    const std::string fifo = folder.file("pipe");
    mkfifo(fifo.c_str(), 0600);
    const std::string directory = folder.file("folder");
    mkdir(directory.c_str(), 0700);
    return {{"FIFO", fifo}, {"folder", directory}, {"character device", "/dev/null"}};
}

bool finishesPromptly(const std::function<void()>& load, const std::vector<IrregularPath>& paths) {
    // The task catches what load throws and stores it in the future, so a load that throws counts
    // as finished.
    std::packaged_task<void()> task(load);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    // Decided before any FIFO is freed, so a load that ends only through the help below still
    // gives false.
    const bool prompt = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    std::vector<int> readers;
    // Repeated every 100 ms, because a load may open several FIFOs in turn or the same one again.
    // The load has to end once they are freed, as this loop runs until it does.
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        for (const IrregularPath& special : paths) {
            struct stat info;
            if (stat(special.path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) continue;
            // Without a reader this non-blocking open fails instead of waiting. With one it
            // succeeds and wakes the reader, which then meets the end of the file when the
            // descriptor is closed.
            const int fd = open(special.path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            // A load waiting to write goes on once a reader is there; the reader stays until the
            // load has ended, so its writes find someone to take them.
            const int reader = open(special.path.c_str(), O_RDONLY | O_NONBLOCK);
            if (reader >= 0) readers.push_back(reader);
        }
    }
    worker.join();
    for (int reader : readers) close(reader);
    return prompt;
}

const char* unboundedName(Unbounded form) {
    switch (form) {
    case Unbounded::Fifo: return "FIFO";
    case Unbounded::DevZero: return "link to /dev/zero";
    case Unbounded::Sparse8G: return "sparse 8 GB file";
    case Unbounded::OverCap: return "one byte over the cap";
    }
    return "";
}

bool makeUnboundedFile(const std::string& path, Unbounded form, long long overCap, const std::string& original) {
    // mkfifo and symlink fail on an existing name, and opening an old link or FIFO for writing
    // would reach its target or block.
    unlink(path.c_str());
    switch (form) {
    case Unbounded::Fifo:
        return mkfifo(path.c_str(), 0600) == 0;
    case Unbounded::DevZero:
        return symlink("/dev/zero", path.c_str()) == 0;
    case Unbounded::Sparse8G: {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        // Sets the size without writing data; the LL keeps the shift from overflowing an int.
        const bool sized = ftruncate(fd, 8LL << 30) == 0;
        close(fd);
        return sized;
    }
    case Unbounded::OverCap: {
        // An empty unit would never let the loop below reach its size.
        const std::string unit = original.empty() ? std::string("x") : original;
        std::string bytes;
        bytes.reserve(size_t(overCap) + 1);
        while (bytes.size() < size_t(overCap) + 1) bytes += unit;
        // With a cap of 10 and "abc" the loop stops at 12 bytes, and this cuts them to 11.
        bytes.resize(size_t(overCap) + 1);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        close(fd);
        return written;
    }
    }
    return false;
}
