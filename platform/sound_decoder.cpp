// Sound decoder: reads a WAV or MP3 file whole into 16-bit samples, mono or stereo.
#include "platform/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>

namespace {

// Reads the file chunk by chunk until it ends or maxDecodedValues values are kept, handing each
// chunk's kept frames (interleaved at the file's own channel count) to take. Returns the shape;
// a missing, unreadable or empty file gives all 0.
template <typename Take>
SoundShape readSoundFile(const char* path, int descriptor, Take take) {
    SoundShape shape;
    SF_INFO info = {};
    SNDFILE* file = nullptr;
    if (descriptor >= 0) {
        // libsndfile closes the descriptor with the file, also when it cannot read it.
        file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
    } else if (path && *path) {
        file = sf_open(path, SFM_READ, &info);
    }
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

DecodedSound decodeSoundFile(const char* path) { return decodeSound(path, -1); }

SoundShape measureSoundFile(const char* path) { return measureSound(path, -1); }

DecodedSound decodeSound(const char* path, int descriptor) {
    DecodedSound sound;
    const SoundShape shape = readSoundFile(path, descriptor, [&](const short* in, sf_count_t frames, int channels, int kept) {
        for (sf_count_t frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < kept; ++channel)
                sound.samples.push_back(in[std::size_t(frame) * channels + channel]);
    });
    sound.rate = shape.rate;
    sound.channels = shape.channels;
    return sound;
}

SoundShape measureSound(const char* path, int descriptor) {
    return readSoundFile(path, descriptor, [](const short*, sf_count_t, int, int) {});
}
