// Fuzz target: sound files through the sample load (and so the decoder) onto a silent device.
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/sound.h"
#include "platform/sound_decoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // OpenAL's null back end mixes without a sound card, so buffers are really filled.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = writeFuzzInput(data, size);
    // Opening the device is slow and samples live until FSOUND_Close, so the layer is opened
    // anew every few hundred loads.
    static int loads = 0;
    if (loads++ % 256 == 0) FSOUND_Init(44000, 0, 0);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(-1, path, sampleLoadMode, 0, 0);
    fuzzCheck(sample != nullptr, "a load after FSOUND_Init always gives a sample");
    const int channels = FSOUND_Sample_GetChannels(sample);
    const int length = FSOUND_Sample_GetLength(sample);
    fuzzCheck(channels >= 0 && channels <= 2 && length >= 0, "samples are mono or stereo");
    fuzzCheck(std::size_t(length) * std::size_t(channels) <= maxDecodedValues, "samples stay within the cap");
    FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL);
    FSOUND_PlaySound(1, sample);
    FSOUND_StopSound(FSOUND_ALL);
    return 0;
}
