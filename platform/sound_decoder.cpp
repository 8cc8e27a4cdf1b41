// Sound decoder: reads a WAV or MP3 file whole into 16-bit samples, mono or stereo.
#include "platform/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>

DecodedSound decodeSoundFile(const char* path) {
    DecodedSound sound;
    if (!path || !*path) return sound;

    SF_INFO info = {};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) return sound;
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return sound;
    }

    const int kept = std::min(info.channels, 2);
    // The frame count in a header can be wrong or unknown, so the file is read in chunks until it
    // ends instead of being trusted for one large allocation.
    const int chunkFrames = 4096;
    std::vector<short> chunk(std::size_t(chunkFrames) * info.channels);
    while (sound.samples.size() < maxDecodedValues) {
        const sf_count_t read = sf_readf_short(file, chunk.data(), chunkFrames);
        if (read <= 0) break;
        const sf_count_t room = sf_count_t((maxDecodedValues - sound.samples.size()) / kept);
        const sf_count_t frames = std::min(read, room);
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            const short* in = &chunk[std::size_t(frame) * info.channels];
            for (int channel = 0; channel < kept; ++channel) sound.samples.push_back(in[channel]);
        }
        if (frames < read) break;
    }
    sf_close(file);

    if (!sound.samples.empty()) {
        sound.rate = info.samplerate;
        sound.channels = kept;
    }
    return sound;
}
