// Sound loads in the background: a load returns before its file is read, the calls that need the
// sound wait for it, and closing or leaving the program while a file is decoded is safe.
#include "platform/sound.h"
#include "platform/sound_fixtures.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <future>
#include <thread>

namespace {

const bool deviceDisabled = disableSoundDevice();

// A pipe stands for a file whose contents are not there yet: the layer's opener hands the decode
// its reading end, and a read waits until the test writes, so nothing can read the file before
// the test lets it. Every other name opens as the game opens it.
struct PipedFile;
std::map<std::string, PipedFile*> pipedFiles;
int openPipedOrChecked(const char* name);

struct PipedFile {
    std::string path;
    std::string contents;
    int readingEnd = -1;
    int writingEnd = -1;
    std::thread writer;

    PipedFile(const TempFolder& folder, const std::string& name, double seconds) : path(folder.file(name)) {
        const std::string source = folder.file("source-" + name);
        EXPECT_TRUE(writeTone(source, 22050, 1, seconds, 440));
        contents = fileContents(source);
        EXPECT_FALSE(contents.empty());
        // The whole file fits in the pipe, so the writer never waits for the reader.
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        readingEnd = ends[0];
        writingEnd = ends[1];
        EXPECT_LT(contents.size(), size_t(fcntl(writingEnd, F_GETPIPE_SZ)));
        pipedFiles[path] = this;
        openSoundFile = openPipedOrChecked;
    }
    ~PipedFile() {
        if (writer.joinable()) writer.join();
        if (readingEnd >= 0) close(readingEnd);
        if (writingEnd >= 0) close(writingEnd);
        pipedFiles.erase(path);
        if (pipedFiles.empty()) openSoundFile = openCheckedSoundFile;
    }
    // The decode gets a reading end of its own; the test keeps one open too, so the writer never
    // finds the pipe without a reader (and is never sent SIGPIPE) when the layer drops the load.
    int takeReadingEnd() { return fcntl(readingEnd, F_DUPFD_CLOEXEC, 0); }
    // Writes the whole file from a thread of its own and closes the pipe. beforeRest runs once the
    // first half is written.
    void feed(std::function<void()> beforeRest = nullptr) {
        writer = std::thread([this, beforeRest] {
            const std::size_t half = contents.size() / 2;
            writeAll(writingEnd, contents.data(), half);
            if (beforeRest) beforeRest();
            writeAll(writingEnd, contents.data() + half, contents.size() - half);
            close(writingEnd);
            writingEnd = -1;
        });
    }
    static void writeAll(int fd, const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = write(fd, data, size);
            if (written <= 0) return;
            data += written;
            size -= std::size_t(written);
        }
    }
};

int openPipedOrChecked(const char* name) {
    const auto piped = pipedFiles.find(name);
    return piped == pipedFiles.end() ? openCheckedSoundFile(name) : piped->second->takeReadingEnd();
}

struct BackgroundLoading : ::testing::Test {
    TempFolder folder;
    SteppedSoundClock clock;
    void SetUp() override {
        ASSERT_TRUE(deviceDisabled);
        FSOUND_Init(44000, 0, 0);
    }
    void TearDown() override { FSOUND_Close(); }
    FSOUND_SAMPLE* load(const std::string& path) {
        return FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), sampleLoadMode, 0, 0);
    }
};

// The game loads its music and sets each tune's mode before the first menu frame; neither may
// wait for a file to be read. (A load that read its file at once would never return here, since
// nothing writes the pipe until it has.)
TEST_F(BackgroundLoading, LoadAndModeReturnBeforeTheFileIsReadAndPlayWaitsForIt) {
    PipedFile late(folder, "late.wav", 0.3);
    FSOUND_SAMPLE* sample = load(late.path);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL));

    late.feed();
    ASSERT_EQ(FSOUND_PlaySound(3, sample), 3);
    EXPECT_EQ(FSOUND_GetFrequency(3), 22050) << "the play started with the decoded sound";
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 6615);
    EXPECT_EQ(FSOUND_Sample_GetChannels(sample), 1);
    clock.advance(10);
    EXPECT_TRUE(FSOUND_IsPlaying(3)) << "the mode set before the decode made it loop";
}

// A relative name is the file in the working folder of the load, even when the folder changes
// before the file is read.
TEST_F(BackgroundLoading, ARelativeNameIsTheFileInTheFolderOfTheLoad) {
    PipedFile blocking(folder, "blocking.wav", 0.1);
    FSOUND_SAMPLE* first = load(blocking.path);  // holds the worker, so the next file waits its turn
    ASSERT_TRUE(writeTone(folder.file("relative.wav"), 22050, 1, 0.1, 440));
    const std::filesystem::path kept = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    FSOUND_SAMPLE* sample = load("relative.wav");
    std::filesystem::current_path(kept);
    blocking.feed();
    EXPECT_EQ(FSOUND_Sample_GetLength(first), 2205);
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 2205);
}

// The file is opened at the load through the one way in: a pipe or a device is refused there,
// with a line in the log, without waiting for a writer, and gives an empty sample.
TEST_F(BackgroundLoading, APipeOrADeviceNamedBySoundIsRefusedAtTheLoad) {
    const std::string fifo = folder.file("music.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        FSOUND_SAMPLE* sample = load(path);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), 0);
        EXPECT_EQ(FSOUND_PlaySound(5, sample), 5);
        EXPECT_FALSE(FSOUND_IsPlaying(5));
    }
}

// Files are decoded in the order they were loaded, but one asked for before its turn does not
// wait for the files ahead of it: the boat's sounds are loaded after the music and may be needed
// first. Missing and broken files still give empty samples.
TEST_F(BackgroundLoading, ASampleNeededBeforeItsTurnDoesNotWaitForTheOnesAhead) {
    PipedFile blocking(folder, "blocking.wav", 0.2);
    FSOUND_SAMPLE* first = load(blocking.path);
    ASSERT_TRUE(writeTone(folder.file("tone.wav"), 11025, 2, 0.5, 440));
    std::ofstream(folder.file("garbage.wav"), std::ios::binary) << std::string(3000, '\x5A');
    struct Case {
        const char* name;
        int frames;
        int rate;
    };
    const Case cases[] = {
        {"tone.wav", 5512, 11025},
        {"missing.wav", 0, 0},
        {"garbage.wav", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FSOUND_SAMPLE* sample = load(folder.file(c.name));
        ASSERT_NE(sample, nullptr) << "a file that cannot be read still gives a sample";
        EXPECT_NEAR(FSOUND_Sample_GetLength(sample), c.frames, 1);
        EXPECT_EQ(FSOUND_Sample_GetRate(sample), c.rate);
        EXPECT_EQ(FSOUND_PlaySound(5, sample), 5);
        EXPECT_EQ(FSOUND_IsPlaying(5), c.frames > 0);
    }

    blocking.feed();
    EXPECT_EQ(FSOUND_Sample_GetLength(first), 4410);
}

// FSOUND_Close while the worker is in the middle of a file waits for that file, drops the loads
// that had not begun, and leaves a layer that loads again after FSOUND_Init. The sanitizers see
// any access to a released sample.
TEST_F(BackgroundLoading, CloseDuringADecodeWaitsForItAndDropsTheRest) {
    PipedFile busy(folder, "busy.wav", 1.0);
    ASSERT_TRUE(writeTone(folder.file("queued.wav"), 22050, 1, 0.5, 440));
    FSOUND_SAMPLE* decoding = load(busy.path);
    std::promise<void> halfWritten;
    busy.feed([&] {
        halfWritten.set_value();
        // Keeps the decode going while the test closes the layer; the result holds either way.
        sleepSeconds(0.05);
    });
    halfWritten.get_future().wait();  // the pipe holds data for the worker to read
    FSOUND_SAMPLE* queued[] = {load(folder.file("queued.wav")), load(folder.file("queued.wav"))};
    FSOUND_Close();
    EXPECT_EQ(FSOUND_Sample_GetLength(decoding), 0);
    EXPECT_EQ(FSOUND_Sample_GetLength(queued[0]), 0);

    FSOUND_Init(44000, 0, 0);
    EXPECT_EQ(FSOUND_Sample_GetLength(load(folder.file("queued.wav"))), 11025);
}

// The game never calls FSOUND_Close: the program ends with the music possibly still decoding, and
// the worker must be finished off rather than abort the exit.
TEST(BackgroundLoadingExit, LeavingTheProgramDuringADecodeExitsCleanly) {
    ASSERT_TRUE(deviceDisabled);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    ASSERT_TRUE(writeTone(folder.file("long.wav"), 44100, 2, 5.0, 440));
    const std::string path = folder.file("long.wav");
    EXPECT_EXIT(
        {
            FSOUND_Init(44000, 0, 0);
            for (int load = 0; load < 3; ++load) FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), sampleLoadMode, 0, 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
