// Sound test fixtures: tone files written with libsndfile, and checks shared by the sound tests.
#pragma once

#include "platform/sound.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

// A sine tone of the given pitch in every channel (channel c a little quieter than channel 0, so
// channels can be told apart), written in the given libsndfile format.
inline bool writeTone(const std::string& path, int rate, int channels, double seconds, double hertz,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, double amplitude = 0.5) {
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const int frames = int(std::lround(seconds * rate));
    std::vector<float> data(std::size_t(frames) * channels);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            data[std::size_t(frame) * channels + channel] =
                float(amplitude * (1.0 - 0.1 * channel) * std::sin(2.0 * M_PI * hertz * frame / rate));
    const sf_count_t written = sf_writef_float(file, data.data(), frames);
    sf_close(file);
    return written == frames;
}

// The sound layer's clock, held by the test: it stands still until the test moves it, so the
// layer's own account of a sound's time is checked to the millisecond without waiting for it.
struct SteppedSoundClock {
    static inline double now = 1000;  // milliseconds
    double (*saved)() = soundClock;

    SteppedSoundClock() { soundClock = [] { return now; }; }
    ~SteppedSoundClock() { soundClock = saved; }
    SteppedSoundClock(const SteppedSoundClock&) = delete;
    SteppedSoundClock& operator=(const SteppedSoundClock&) = delete;
    void advance(double seconds) { now += seconds * 1000; }
};

inline void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// FSOUND_FREE hands out the lowest channel that holds no sound, never one that is busy or
// paused, and -1 once every channel is taken. Works the same with and without a device.
inline void checkFreeChannels(FSOUND_SAMPLE* loop) {
    const int count = soundChannelCount();
    ASSERT_GE(count, minimumChannelCount);

    EXPECT_EQ(FSOUND_PlaySound(2, loop), 2);
    std::vector<int> picked;
    for (int play = 0; play < count - 1; ++play) picked.push_back(FSOUND_PlaySound(FSOUND_FREE, loop));
    std::vector<int> expected;
    for (int channel = 0; channel < count; ++channel)
        if (channel != 2) expected.push_back(channel);
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), -1) << "every channel is busy";

    // A stopped channel is free again; a paused one still holds its sound.
    EXPECT_TRUE(FSOUND_SetPaused(5, true));
    EXPECT_TRUE(FSOUND_StopSound(9));
    EXPECT_TRUE(FSOUND_StopSound(7));
    EXPECT_TRUE(FSOUND_IsPlaying(5));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), 7);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), 9);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), -1);

    // Channel numbers outside the range play nothing.
    for (int channel : {count, -2, -4, 1000}) EXPECT_EQ(FSOUND_PlaySound(channel, loop), -1) << channel;

    EXPECT_TRUE(FSOUND_StopSound(FSOUND_ALL));
    for (int channel = 0; channel < count; ++channel) EXPECT_FALSE(FSOUND_IsPlaying(channel)) << channel;
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), 0);
}
