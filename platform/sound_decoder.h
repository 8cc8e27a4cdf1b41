// Sound decoder: reads a WAV or MP3 file whole into 16-bit samples, mono or stereo.
#pragma once

#include <cstdint>
#include <vector>

// Decoded audio: frames of `channels` interleaved 16-bit samples (1 or 2) at `rate` frames per
// second. An empty sound (no frames, rate 0) stands for a file that could not be read.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    int frameCount() const { return channels > 0 ? int(samples.size() / channels) : 0; }
    bool empty() const { return samples.empty(); }
};

// The longest sound kept, in 16-bit values: about twelve minutes of stereo at 44100 Hz. A longer
// file is cut there, so a damaged or huge file cannot exhaust memory.
constexpr std::size_t maxDecodedValues = std::size_t(64) * 1024 * 1024;

// Decodes any format the system's libsndfile reads (WAV, MP3 and more). Files with more than two
// channels keep their first two. Returns an empty sound for a missing, unreadable or empty file.
DecodedSound decodeSoundFile(const char* path);

// The file's length in frames as decodeSoundFile would give it (cut at the same limit), with its
// rate and kept channel count, read through without keeping the samples: the sound without a
// device needs no more. All 0 where decodeSoundFile would give an empty sound.
struct SoundShape {
    int frames = 0;
    int rate = 0;
    int channels = 0;
};
SoundShape measureSoundFile(const char* path);

// As decodeSoundFile and measureSoundFile, reading the open descriptor instead of path when it is
// not -1; the descriptor is closed in every case.
DecodedSound decodeSound(const char* path, int descriptor);
SoundShape measureSound(const char* path, int descriptor);
