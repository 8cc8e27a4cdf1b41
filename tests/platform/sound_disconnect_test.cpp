// Sound when the device goes away mid-play: the layer goes on silently and sounds keep their time.
#include "platform/sound.h"
#include "platform/sound_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The wave writer opens /dev/full, which takes the file but fails the first block of sound
// written to it: OpenAL then reports the device as disconnected, as it does for a lost device.
const char* const failingOutput = "/dev/full";

TempFolder& processFolder() {
    static TempFolder folder;
    return folder;
}

const bool failingOutputConfigured = [] {
    const std::string config = processFolder().write(
        "alsoft.conf", std::string("[general]\ndrivers = wave\n[wave]\nfile = ") + failingOutput + "\n");
    return setenv("ALSOFT_CONF", config.c_str(), 1) == 0;
}();

TEST(SoundDisconnect, SoundsPlayingWhenTheDeviceIsLostStillEndOnTime) {
    ASSERT_TRUE(failingOutputConfigured);
    if (!std::filesystem::exists(failingOutput)) GTEST_SKIP() << failingOutput << " is not on this machine";
    TempFolder folder;
    ASSERT_TRUE(writeTone(folder.file("effect.wav"), 22050, 1, 0.6, 440));
    ASSERT_TRUE(writeTone(folder.file("loop.wav"), 22050, 1, 0.1, 440));

    // The device fails in real time; the sounds' time after that is the layer's own account,
    // stepped here by the test.
    SteppedSoundClock clock;
    ASSERT_TRUE(FSOUND_Init(44000, 0, 0)) << "the device opens; it fails only when sound is written";
    FSOUND_SAMPLE* effect = FSOUND_Sample_Load(FSOUND_FREE, folder.file("effect.wav").c_str(), sampleLoadMode, 0, 0);
    FSOUND_SAMPLE* loop = FSOUND_Sample_Load(FSOUND_FREE, folder.file("loop.wav").c_str(), sampleLoadMode, 0, 0);
    FSOUND_Sample_SetMode(loop, FSOUND_LOOP_NORMAL);
    ASSERT_EQ(FSOUND_PlaySound(0, effect), 0);
    ASSERT_EQ(FSOUND_PlaySound(1, loop), 1);

    for (int wait = 0; wait < 20 && soundDeviceOpen(); ++wait) sleepSeconds(0.01);
    EXPECT_FALSE(soundDeviceOpen()) << "the failed writes count as a lost device";

    clock.advance(0.599);
    EXPECT_TRUE(FSOUND_IsPlaying(0)) << "the 0.6 s effect has not ended yet";
    EXPECT_TRUE(FSOUND_IsPlaying(1));
    EXPECT_EQ(FSOUND_GetFrequency(0), 22050);
    clock.advance(0.002);
    EXPECT_FALSE(FSOUND_IsPlaying(0)) << "the effect ended after its length";
    clock.advance(10);
    EXPECT_TRUE(FSOUND_IsPlaying(1)) << "the loop goes on";

    // New plays go on silently too.
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, effect), 0);
    EXPECT_TRUE(FSOUND_SetFrequency(0, 44100));
    clock.advance(0.299);
    EXPECT_TRUE(FSOUND_IsPlaying(0));
    clock.advance(0.002);
    EXPECT_FALSE(FSOUND_IsPlaying(0)) << "at twice its rate the effect lasts 0.3 s";
    FSOUND_Close();
}

}  // namespace
