// Sound decoder: reads a WAV or MP3 file whole into 16-bit samples, mono or stereo.
#include "platform/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>

namespace {

// Reads the file chunk by chunk until it ends or maxDecodedValues values are kept, handing each
// chunk's kept frames (interleaved at the file's own channel count) to take. Returns the shape;
// a missing, unreadable or empty file gives all 0.
template <typename Take>
SoundShape readSoundFile(const char* path, Take take) {
    SoundShape shape;
    if (!path || !*path) return shape;

    SF_INFO info = {};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) return shape;
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return shape;
    }

    const int kept = std::min(info.channels, 2);
    // The frame count in a header can be wrong or unknown, so the file is read in chunks until it
    // ends instead of being trusted for one large allocation.
    const int chunkFrames = 4096;
    std::vector<short> chunk(std::size_t(chunkFrames) * info.channels);
    std::size_t values = 0;
    while (values < maxDecodedValues) {
        const sf_count_t read = sf_readf_short(file, chunk.data(), chunkFrames);
        if (read <= 0) break;
        const sf_count_t room = sf_count_t((maxDecodedValues - values) / kept);
        const sf_count_t frames = std::min(read, room);
        take(chunk.data(), frames, info.channels, kept);
        values += std::size_t(frames) * kept;
        if (frames < read) break;
    }
    sf_close(file);

    if (values > 0) {
        shape.frames = int(values / kept);
        shape.rate = info.samplerate;
        shape.channels = kept;
    }
    return shape;
}

}  // namespace

DecodedSound decodeSoundFile(const char* path) {
    DecodedSound sound;
    const SoundShape shape = readSoundFile(path, [&](const short* in, sf_count_t frames, int channels, int kept) {
        for (sf_count_t frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < kept; ++channel)
                sound.samples.push_back(in[std::size_t(frame) * channels + channel]);
    });
    sound.rate = shape.rate;
    sound.channels = shape.channels;
    return sound;
}

SoundShape measureSoundFile(const char* path) {
    return readSoundFile(path, [](const short*, sf_count_t, int, int) {});
}
