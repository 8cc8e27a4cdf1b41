// Sound through a real mixer: OpenAL writes its output to a WAV file, and the tests listen to it.
#include "platform/sound.h"
#include "platform/sound_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// OpenAL reads its configuration once, at its first call; this one sends every device's mix to a
// WAV file, rewritten each time a device opens. The writer mixes at the pace of real time, so each
// test plays only a second or so.
TempFolder& processFolder() {
    static TempFolder folder;
    return folder;
}

std::string outputPath() { return processFolder().file("out.wav"); }

const bool waveOutputConfigured = [] {
    const std::string config =
        processFolder().write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + outputPath() + "\n");
    return setenv("ALSOFT_CONF", config.c_str(), 1) == 0;
}();

const double windowSeconds = 0.01;
// A window is sounding when its peak is above this; silence from the mixer is exact zeros.
const float soundThreshold = 0.01f;
const float silenceThreshold = 0.0005f;

// The first output channel, as the mixer wrote it.
struct Recording {
    int rate = 0;
    std::vector<float> frames;

    int frameAt(double seconds) const { return std::clamp(int(seconds * rate), 0, int(frames.size())); }
    double seconds() const { return rate ? double(frames.size()) / rate : 0; }

    float peak(double from, double to) const {
        float peak = 0;
        for (int frame = frameAt(from); frame < frameAt(to); ++frame) peak = std::max(peak, std::fabs(frames[frame]));
        return peak;
    }
    // The pitch of a steady tone between the two times, from its upward zero crossings.
    double tone(double from, double to) const {
        int crossings = 0, first = -1, last = -1;
        for (int frame = std::max(frameAt(from), 1); frame < frameAt(to); ++frame) {
            if (frames[frame - 1] < 0 && frames[frame] >= 0) {
                if (first < 0) first = frame;
                last = frame;
                ++crossings;
            }
        }
        return crossings > 1 ? (crossings - 1) * double(rate) / (last - first) : 0;
    }
    // Sound is judged in windows of windowSeconds on one grid from the start of the recording.
    int windowCount() const { return int(seconds() / windowSeconds); }
    bool sounding(int window) const {
        return peak(window * windowSeconds, (window + 1) * windowSeconds) > soundThreshold;
    }
    // Where sound starts and ends in the recording, in seconds; -1 when there is none.
    double onset() const {
        for (int window = 0; window < windowCount(); ++window)
            if (sounding(window)) return window * windowSeconds;
        return -1;
    }
    double end() const {
        for (int window = windowCount() - 1; window >= 0; --window)
            if (sounding(window)) return (window + 1) * windowSeconds;
        return -1;
    }
    // The time between onset and end in which nothing sounds.
    double gapSeconds() const {
        int silent = 0;
        const int first = int(std::lround(onset() / windowSeconds));
        const int last = int(std::lround(end() / windowSeconds));
        for (int window = first; window >= 0 && window < last; ++window)
            if (!sounding(window)) ++silent;
        return silent * windowSeconds;
    }
};

Recording readRecording(const std::string& path) {
    Recording recording;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return recording;
    std::vector<float> interleaved(std::size_t(info.channels) * 4096);
    sf_count_t read;
    while ((read = sf_readf_float(file, interleaved.data(), 4096)) > 0)
        for (sf_count_t frame = 0; frame < read; ++frame) recording.frames.push_back(interleaved[frame * info.channels]);
    recording.rate = info.samplerate;
    sf_close(file);
    return recording;
}

// One opened layer writing to the output file, with its fixture folder.
struct SoundOutput : ::testing::Test {
    TempFolder folder;
    void SetUp() override {
        ASSERT_TRUE(waveOutputConfigured);
        ASSERT_TRUE(FSOUND_Init(44000, 0, 0)) << "the wave writer did not open";
        ASSERT_TRUE(soundDeviceOpen());
        FSOUND_SetSFXMasterVolume(255);
    }
    void TearDown() override { FSOUND_Close(); }

    FSOUND_SAMPLE* tone(double hertz, double seconds, unsigned int mode) {
        const std::string path = folder.file("tone" + std::to_string(++files) + ".wav");
        EXPECT_TRUE(writeTone(path, 22050, 1, seconds, hertz));
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), sampleLoadMode, 0, 0);
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), int(std::lround(seconds * 22050)));
        if (mode != sampleLoadMode) FSOUND_Sample_SetMode(sample, mode);
        return sample;
    }
    // Closes the layer, which finishes the file, and reads what was mixed.
    Recording finish() {
        FSOUND_Close();
        Recording recording = readRecording(outputPath());
        EXPECT_EQ(recording.rate, 44000) << "the mix rate asked for";
        return recording;
    }
    int files = 0;
};

TEST_F(SoundOutput, PlayedSampleSoundsUntilStopped) {
    ASSERT_EQ(FSOUND_PlaySound(0, tone(440, 0.25, FSOUND_LOOP_NORMAL)), 0);
    sleepSeconds(0.5);
    EXPECT_TRUE(FSOUND_IsPlaying(0));
    EXPECT_TRUE(FSOUND_StopSound(0));
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    sleepSeconds(0.4);

    const Recording recording = finish();
    const double onset = recording.onset();
    ASSERT_GE(onset, 0) << "nothing reached the output";
    EXPECT_LT(recording.peak(0, onset), silenceThreshold);
    EXPECT_NEAR(recording.end() - onset, 0.5, 0.15) << "sound lasts from the play to the stop";
    EXPECT_DOUBLE_EQ(recording.gapSeconds(), 0) << "the loop runs on without a break";
    EXPECT_NEAR(recording.tone(onset + 0.05, onset + 0.4), 440, 5);
    EXPECT_LT(recording.peak(recording.seconds() - 0.25, recording.seconds()), silenceThreshold)
        << "silence after the stop";
}

// The frequency is the sample's rate times the pitch: a higher one sounds higher and ends sooner.
TEST_F(SoundOutput, FrequencyChangesPitchAndLengthAndIsReportedBack) {
    struct Case {
        int frequency;
        double tone;
        double seconds;
    };
    // A 0.3 s one-shot of 440 Hz recorded at 22050 Hz.
    const Case cases[] = {{22050, 440, 0.3}, {44100, 880, 0.15}, {11025, 220, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        if (!soundDeviceOpen()) {
            ASSERT_TRUE(FSOUND_Init(44000, 0, 0));
        }
        FSOUND_SAMPLE* sample = tone(440, 0.3, FSOUND_LOOP_OFF);
        ASSERT_EQ(FSOUND_PlaySound(1, sample), 1);
        EXPECT_EQ(FSOUND_GetFrequency(1), 22050) << "a play starts at the sample's own rate";
        EXPECT_TRUE(FSOUND_SetFrequency(1, c.frequency));
        EXPECT_EQ(FSOUND_GetFrequency(1), c.frequency);
        sleepSeconds(c.seconds * 0.6);
        EXPECT_TRUE(FSOUND_IsPlaying(1));
        sleepSeconds(c.seconds * 0.4 + 0.2);
        EXPECT_FALSE(FSOUND_IsPlaying(1)) << "the one-shot has ended";
        EXPECT_EQ(FSOUND_GetFrequency(1), c.frequency) << "the channel keeps its frequency";

        const Recording recording = finish();
        const double onset = recording.onset();
        ASSERT_GE(onset, 0);
        EXPECT_NEAR(recording.end() - onset, c.seconds, 0.03);
        EXPECT_NEAR(recording.tone(onset + 0.02, onset + c.seconds - 0.02), c.tone, c.tone * 0.02);
    }
}

TEST_F(SoundOutput, LoopModeRepeatsAndOneShotsEnd) {
    struct Case {
        const char* name;
        unsigned int mode;
        bool loops;
    };
    const Case cases[] = {
        {"loop", FSOUND_LOOP_NORMAL, true},
        {"one-shot", FSOUND_LOOP_OFF, false},
        {"load mode kept", sampleLoadMode, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!soundDeviceOpen()) {
            ASSERT_TRUE(FSOUND_Init(44000, 0, 0));
        }
        ASSERT_EQ(FSOUND_PlaySound(3, tone(660, 0.1, c.mode)), 3);
        sleepSeconds(0.5);
        EXPECT_EQ(FSOUND_IsPlaying(3), c.loops);
        FSOUND_StopSound(3);

        const Recording recording = finish();
        const double onset = recording.onset();
        ASSERT_GE(onset, 0);
        if (c.loops) {
            EXPECT_NEAR(recording.end() - onset, 0.5, 0.15);
            EXPECT_DOUBLE_EQ(recording.gapSeconds(), 0);
        } else {
            EXPECT_NEAR(recording.end() - onset, 0.1, 0.02);
        }
    }
}

// A play on a busy channel cuts its sound; an empty sample (missing or unreadable file) leaves
// the channel silent and not playing.
TEST_F(SoundOutput, PlayOnABusyChannelReplacesItsSound) {
    struct Case {
        const char* name;
        const char* file;  // null for a tone of 880 Hz
        double tone;       // what sounds after the replacement, 0 for silence
    };
    const Case cases[] = {
        {"tone", nullptr, 880},
        {"missing file", "missing.wav", 0},
        {"unreadable file", "garbage.wav", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!soundDeviceOpen()) {
            ASSERT_TRUE(FSOUND_Init(44000, 0, 0));
        }
        folder.write("garbage.wav", "RIFF\x10\0\0\0WAVEfmt " + std::string(300, '\x7F'));
        FSOUND_SAMPLE* replacement =
            c.file ? FSOUND_Sample_Load(FSOUND_FREE, folder.file(c.file).c_str(), sampleLoadMode, 0, 0)
                   : tone(880, 0.3, FSOUND_LOOP_OFF);
        ASSERT_EQ(FSOUND_PlaySound(2, tone(440, 0.5, FSOUND_LOOP_NORMAL)), 2);
        sleepSeconds(0.3);
        EXPECT_EQ(FSOUND_PlaySound(2, replacement), 2);
        EXPECT_EQ(FSOUND_IsPlaying(2), c.tone > 0);
        sleepSeconds(0.5);
        EXPECT_FALSE(FSOUND_IsPlaying(2));

        const Recording recording = finish();
        const double onset = recording.onset();
        ASSERT_GE(onset, 0);
        EXPECT_NEAR(recording.tone(onset + 0.05, onset + 0.25), 440, 5);
        if (c.tone > 0) {
            EXPECT_NEAR(recording.end() - onset, 0.6, 0.1) << "0.3 s of the loop, then the whole one-shot";
            EXPECT_NEAR(recording.tone(onset + 0.38, onset + 0.52), c.tone, 10);
        } else {
            EXPECT_NEAR(recording.end() - onset, 0.3, 0.1) << "the loop ends at the replacement";
        }
        EXPECT_LT(recording.peak(recording.seconds() - 0.15, recording.seconds()), silenceThreshold);
    }
}

// Leaving the game pauses everything and starts the menu music on channel 0; resuming lets the
// paused one-shot finish where it stopped.
TEST_F(SoundOutput, PausedSoundsWaitWhileNewOnesPlay) {
    FSOUND_SAMPLE* effect = tone(880, 0.4, FSOUND_LOOP_OFF);
    FSOUND_SAMPLE* music = tone(440, 0.25, FSOUND_LOOP_NORMAL);
    ASSERT_EQ(FSOUND_PlaySound(1, effect), 1);
    sleepSeconds(0.2);
    EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, true));
    EXPECT_EQ(FSOUND_PlaySound(0, music), 0);
    sleepSeconds(0.3);
    EXPECT_TRUE(FSOUND_IsPlaying(0));
    EXPECT_TRUE(FSOUND_IsPlaying(1)) << "paused, not ended";
    EXPECT_TRUE(FSOUND_StopSound(0));
    EXPECT_TRUE(FSOUND_SetPaused(FSOUND_ALL, false));
    sleepSeconds(0.4);
    EXPECT_FALSE(FSOUND_IsPlaying(1));

    const Recording recording = finish();
    const double onset = recording.onset();
    ASSERT_GE(onset, 0);
    EXPECT_NEAR(recording.tone(onset + 0.04, onset + 0.16), 880, 10) << "the effect";
    EXPECT_NEAR(recording.tone(onset + 0.26, onset + 0.44), 440, 5) << "the music while paused";
    EXPECT_NEAR(recording.tone(onset + 0.54, onset + 0.66), 880, 10) << "the rest of the effect";
    EXPECT_NEAR(recording.end() - onset, 0.7, 0.1);
    EXPECT_DOUBLE_EQ(recording.gapSeconds(), 0);
}

// Channel volume and master volume both scale what reaches the output.
TEST_F(SoundOutput, VolumesScaleTheOutput) {
    ASSERT_EQ(FSOUND_PlaySound(4, tone(440, 0.25, FSOUND_LOOP_NORMAL)), 4);
    sleepSeconds(0.3);
    FSOUND_SetVolume(4, 128);
    sleepSeconds(0.3);
    FSOUND_SetSFXMasterVolume(128);
    sleepSeconds(0.3);
    FSOUND_SetVolume(4, 0);
    sleepSeconds(0.3);
    FSOUND_StopSound(4);

    const Recording recording = finish();
    const double onset = recording.onset();
    ASSERT_GE(onset, 0);
    const float full = recording.peak(onset + 0.1, onset + 0.2);
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(recording.peak(onset + 0.4, onset + 0.5) / full, 128.0 / 255, 0.03) << "channel volume";
    EXPECT_NEAR(recording.peak(onset + 0.7, onset + 0.8) / full, 128.0 / 255 * 128.0 / 255, 0.03)
        << "channel and master volume";
    EXPECT_LT(recording.peak(onset + 1.0, onset + 1.1), silenceThreshold) << "volume 0";
}

TEST_F(SoundOutput, FreeChannelsAreDistinct) {
    checkFreeChannels(tone(440, 0.2, FSOUND_LOOP_NORMAL));
}

}  // namespace
