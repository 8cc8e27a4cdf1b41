// Sound without a device: the silent output keeps time like a real one, and every file decodes
// to the sample it holds or to an empty one.
#include "platform/sound.h"
#include "platform/sound_decoder.h"
#include "platform/sound_fixtures.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

const bool deviceDisabled = disableSoundDevice();

struct SilentSound : ::testing::Test {
    TempFolder folder;
    SteppedSoundClock clock;
    void SetUp() override {
        ASSERT_TRUE(deviceDisabled);
        ASSERT_FALSE(FSOUND_Init(44000, 0, 0)) << "no device should open here";
    }
    void TearDown() override { FSOUND_Close(); }
    FSOUND_SAMPLE* tone(const std::string& name, double seconds, unsigned int mode) {
        EXPECT_TRUE(writeTone(folder.file(name), 22050, 1, seconds, 440));
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, folder.file(name).c_str(), sampleLoadMode, 0, 0);
        if (mode != sampleLoadMode) FSOUND_Sample_SetMode(sample, mode);
        return sample;
    }
};

TEST_F(SilentSound, EveryCallWorksWithoutADevice) {
    EXPECT_FALSE(soundDeviceOpen());
    EXPECT_GE(soundChannelCount(), minimumChannelCount);
    EXPECT_TRUE(FSOUND_SetOutput(2));
    EXPECT_TRUE(FSOUND_SetMixer(0));
    FSOUND_SAMPLE* sample = tone("tone.wav", 0.5, FSOUND_LOOP_NORMAL);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 11025);
    EXPECT_EQ(FSOUND_Sample_GetRate(sample), 22050);
    EXPECT_TRUE(FSOUND_SetSFXMasterVolume(200));

    EXPECT_EQ(FSOUND_GetFrequency(1), 0) << "nothing played yet";
    EXPECT_EQ(FSOUND_PlaySound(1, sample), 1);
    EXPECT_TRUE(FSOUND_IsPlaying(1));
    EXPECT_EQ(FSOUND_GetFrequency(1), 22050);
    EXPECT_TRUE(FSOUND_SetFrequency(1, 30000));
    EXPECT_EQ(FSOUND_GetFrequency(1), 30000);
    EXPECT_FALSE(FSOUND_SetFrequency(1, 0));
    EXPECT_FALSE(FSOUND_SetFrequency(1, -5));
    EXPECT_EQ(FSOUND_GetFrequency(1), 30000);
    EXPECT_TRUE(FSOUND_SetVolume(1, 250));
    EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, true));
    EXPECT_TRUE(FSOUND_IsPlaying(1)) << "a paused sound has not ended";
    EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, false));
    // A new play starts from the sample's own rate again.
    EXPECT_EQ(FSOUND_PlaySound(1, sample), 1);
    EXPECT_EQ(FSOUND_GetFrequency(1), 22050);
    EXPECT_TRUE(FSOUND_StopSound(FSOUND_ALL));
    EXPECT_FALSE(FSOUND_IsPlaying(1));

    for (int bad : {-2, soundChannelCount()}) {
        EXPECT_FALSE(FSOUND_StopSound(bad));
        EXPECT_FALSE(FSOUND_SetPaused(bad, true));
        EXPECT_FALSE(FSOUND_IsPlaying(bad));
        EXPECT_FALSE(FSOUND_SetVolume(bad, 100));
        EXPECT_FALSE(FSOUND_SetFrequency(bad, 22050));
        EXPECT_EQ(FSOUND_GetFrequency(bad), 0);
    }
}

// The game waits for one-shots to end (the engine start before the idle loop, each game tune
// before the next), so silent sounds must end on the clock after their length at their
// frequency, and not while paused.
TEST_F(SilentSound, SoundsEndAfterTheirLengthOnTheClock) {
    struct Check {
        double at;  // seconds after the play
        bool playing;
    };
    struct Case {
        const char* name;
        unsigned int mode;
        int frequency;        // 0 keeps the sample's own 22050 Hz
        double pauseSeconds;  // a pause right after the play
        Check checks[2];
    };
    // The sample lasts 0.3 s at its own rate; each case looks just before and just after its end.
    const Case cases[] = {
        {"one-shot", FSOUND_LOOP_OFF, 0, 0, {{0.299, true}, {0.301, false}}},
        {"load mode", sampleLoadMode, 0, 0, {{0.299, true}, {0.301, false}}},
        {"loop", FSOUND_LOOP_NORMAL, 0, 0, {{0.299, true}, {10.0, true}}},
        {"double frequency", FSOUND_LOOP_OFF, 44100, 0, {{0.149, true}, {0.151, false}}},
        {"half frequency", FSOUND_LOOP_OFF, 11025, 0, {{0.599, true}, {0.601, false}}},
        {"paused", FSOUND_LOOP_OFF, 0, 5.0, {{5.299, true}, {5.301, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FSOUND_SAMPLE* sample = tone(std::string(c.name) + ".wav", 0.3, c.mode);
        const double start = SteppedSoundClock::now;
        ASSERT_EQ(FSOUND_PlaySound(4, sample), 4);
        if (c.frequency) FSOUND_SetFrequency(4, c.frequency);
        if (c.pauseSeconds > 0) {
            FSOUND_SetPaused(FSOUND_ALL, true);
            clock.advance(c.pauseSeconds);
            EXPECT_TRUE(FSOUND_IsPlaying(4)) << "a paused sound still holds its channel";
            FSOUND_SetPaused(FSOUND_ALL, false);
        }
        for (const Check& check : c.checks) {
            clock.advance(check.at - (SteppedSoundClock::now - start) / 1000);
            EXPECT_EQ(FSOUND_IsPlaying(4), check.playing) << "at " << check.at << " s";
        }
        FSOUND_StopSound(4);
    }
}

TEST_F(SilentSound, FreeChannelsAreDistinct) {
    checkFreeChannels(tone("loop.wav", 0.2, FSOUND_LOOP_NORMAL));
}

// Every file gives either the sound it holds, in 16-bit mono or stereo, or an empty sample that
// silences the channel it is played on.
TEST_F(SilentSound, FilesDecodeToTheirSoundOrToAnEmptySample) {
    using Writer = std::function<bool(const std::string&)>;
    struct Case {
        const char* name;
        Writer write;
        int frames;  // expected, or 0 for an empty sample
        int rate;
        int channels;
        int frameTolerance;
    };
    auto toneAs = [](int rate, int channels, double seconds, int format) {
        return [=](const std::string& path) { return writeTone(path, rate, channels, seconds, 440, format); };
    };
    auto bytes = [](const std::string& contents) {
        return [=](const std::string& path) {
            std::ofstream(path, std::ios::binary) << contents;
            return true;
        };
    };
    const int pcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const Case cases[] = {
        {"mono16.wav", toneAs(22050, 1, 0.5, pcm16), 11025, 22050, 1, 0},
        {"stereo16.wav", toneAs(44100, 2, 0.25, pcm16), 11025, 44100, 2, 0},
        {"unsigned8.wav", toneAs(11025, 1, 1.0, SF_FORMAT_WAV | SF_FORMAT_PCM_U8), 11025, 11025, 1, 0},
        {"float.wav", toneAs(48000, 2, 0.1, SF_FORMAT_WAV | SF_FORMAT_FLOAT), 4800, 48000, 2, 0},
        {"four.wav", toneAs(8000, 4, 0.5, pcm16), 4000, 8000, 2, 0},
        // MP3 frames carry encoder delay and padding: the length is close, not exact.
        {"tune.mp3", toneAs(44100, 2, 1.0, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III), 44100, 44100, 2, 2400},
        // A file cut short keeps the frames it still has, whatever its header promised.
        {"cut.wav", [](const std::string& path) {
             if (!writeTone(path, 22050, 1, 0.5, 440)) return false;
             std::filesystem::resize_file(path, 44 + 2 * 5000);
             return true;
         }, 5000, 22050, 1, 0},
        {"missing.wav", nullptr, 0, 0, 0, 0},
        {"zero.wav", bytes(""), 0, 0, 0, 0},
        {"garbage.wav", bytes(std::string(4000, '\x5A')), 0, 0, 0, 0},
        {"garbage.mp3", bytes("ID3" + std::string(4000, '\x01')), 0, 0, 0, 0},
        {"no-data.wav", toneAs(22050, 1, 0.0, pcm16), 0, 0, 0, 0},
        {"folder", [](const std::string& path) { return std::filesystem::create_directory(path); }, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        if (c.write) {
            ASSERT_TRUE(c.write(path));
        }
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), sampleLoadMode, 0, 0);
        ASSERT_NE(sample, nullptr) << "a file that cannot be read still gives a sample";
        EXPECT_NEAR(FSOUND_Sample_GetLength(sample), c.frames, c.frameTolerance);
        EXPECT_EQ(FSOUND_Sample_GetRate(sample), c.rate);
        EXPECT_EQ(FSOUND_Sample_GetChannels(sample), c.channels);

        // Playing it replaces the channel's looping sound; an empty one leaves silence.
        FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL);
        FSOUND_PlaySound(6, tone("busy.wav", 1.0, FSOUND_LOOP_NORMAL));
        EXPECT_EQ(FSOUND_PlaySound(6, sample), 6);
        EXPECT_EQ(FSOUND_IsPlaying(6), c.frames > 0);
        EXPECT_EQ(FSOUND_GetFrequency(6), c.rate);
        EXPECT_EQ(FSOUND_SetFrequency(6, 30000), c.frames > 0);
        FSOUND_StopSound(6);
    }
}

// The decoded values are the file's own, channel by channel, and the first two of four channels
// are the ones kept.
TEST(SoundDecoder, KeepsTheSamplesOfTheFirstTwoChannels) {
    TempFolder folder;
    const std::string path = folder.file("four.wav");
    SF_INFO info = {};
    info.samplerate = 8000;
    info.channels = 4;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const short frames[] = {1, 2, 3, 4, -100, 200, -300, 400, 32767, -32768, 7, 8};
    ASSERT_EQ(sf_writef_short(file, frames, 3), 3);
    sf_close(file);

    const DecodedSound sound = decodeSoundFile(path.c_str());
    EXPECT_EQ(sound.rate, 8000);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{1, 2, -100, 200, 32767, -32768}));
    // Measuring reads the same shape without keeping the values.
    const SoundShape shape = measureSoundFile(path.c_str());
    EXPECT_EQ(shape.frames, 3);
    EXPECT_EQ(shape.rate, 8000);
    EXPECT_EQ(shape.channels, 2);
    EXPECT_TRUE(decodeSoundFile(nullptr).empty());
    EXPECT_TRUE(decodeSoundFile("").empty());
    EXPECT_EQ(measureSoundFile(nullptr).frames, 0);
}

// Before FSOUND_Init and after FSOUND_Close nothing plays, and old handles are not followed.
TEST(SoundLifetime, CallsOutsideAnOpenLayerAreHarmless) {
    ASSERT_TRUE(deviceDisabled);
    TempFolder folder;
    ASSERT_TRUE(writeTone(folder.file("tone.wav"), 22050, 1, 0.2, 440));
    const std::string kept = folder.file("tone.wav");

    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, kept.c_str(), sampleLoadMode, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_PlaySound(0, nullptr), -1);
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
    EXPECT_EQ(soundChannelCount(), 0);

    FSOUND_Init(44000, 0, 0);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, kept.c_str(), sampleLoadMode, 0, 0);
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 4410);
    EXPECT_EQ(FSOUND_PlaySound(0, nullptr), 0) << "a null sample silences the channel";
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    // Init again starts over: the old handle is gone.
    FSOUND_Init(44000, 64, 0);
    EXPECT_EQ(soundChannelCount(), 64);
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 0);
    EXPECT_EQ(FSOUND_PlaySound(0, sample), 0);
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    FSOUND_Close();
    EXPECT_EQ(FSOUND_PlaySound(0, sample), -1);
    EXPECT_FALSE(FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL));
}

}  // namespace
