// Music rendering: the mixer, the echo and reverb buses and the loudness and peak control.
#include "audio/music_render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

struct Channel {
    double gain;
    double pan;     // -1 left .. 1 right
    double reverb;  // send level
    double echo;    // send level
};

Channel channelFor(Instrument instrument) {
    switch (instrument) {
    case Instrument::None: return {0.0, 0.0, 0.0, 0.0};
    case Instrument::ElectricPiano: return {0.5, -0.25, 0.35, 0.0};
    case Instrument::WarmPad: return {0.32, 0.15, 0.5, 0.0};
    case Instrument::StringPad: return {0.24, -0.1, 0.45, 0.0};
    case Instrument::Pluck: return {0.75, 0.35, 0.25, 0.1};
    case Instrument::Bass: return {0.65, 0.0, 0.05, 0.0};
    case Instrument::Flute: return {0.42, 0.1, 0.35, 0.3};
    case Instrument::Marimba: return {0.55, 0.1, 0.3, 0.25};
    case Instrument::SteelDrum: return {0.42, 0.05, 0.3, 0.3};
    case Instrument::SquareLead: return {0.42, 0.05, 0.3, 0.3};
    case Instrument::Kick: return {0.85, 0.0, 0.05, 0.0};
    case Instrument::Snare: return {0.45, -0.05, 0.3, 0.0};
    case Instrument::ClosedHat: return {0.42, 0.3, 0.08, 0.0};
    case Instrument::OpenHat: return {0.34, 0.3, 0.15, 0.0};
    case Instrument::Shaker: return {0.5, -0.4, 0.1, 0.0};
    case Instrument::Tom: return {0.55, -0.2, 0.25, 0.0};
    case Instrument::Cymbal: return {0.3, 0.25, 0.2, 0.0};
    }
    return {0.5, 0.0, 0.2, 0.0};
}

// A ping-pong echo a dotted eighth long, each repeat duller than the last.
void addEcho(const std::vector<float>& send, StereoBuffer& out, double delaySeconds) {
    const size_t delay = size_t(delaySeconds * musicSampleRate);
    const size_t frames = out.frames();
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    OnePole dullLeft, dullRight;
    dullLeft.set(4500.0, musicSampleRate);
    dullRight.set(4500.0, musicSampleRate);
    const double feedback = 0.38;
    for (size_t n = delay; n < frames; ++n) {
        left[n] = float(dullLeft.process(send[n - delay] + feedback * right[n - delay]));
        right[n] = float(dullRight.process(feedback * left[n - delay]));
    }
    for (size_t n = 0; n < frames; ++n) {
        out.left[n] += 0.5f * left[n];
        out.right[n] += 0.5f * right[n];
    }
}

// Soft knee: untouched below the knee, rounding off smoothly towards the ceiling above it.
float limit(float x) {
    const float knee = 0.6f, room = 0.3f;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const float shaped = knee + room * std::tanh((magnitude - knee) / room);
    return x < 0 ? -shaped : shaped;
}

// The master equalizer: laptop and phone speakers give little below 150 Hz and a dull mix sounds
// thin and far away on them, so the mix loses its sub-bass rumble (and any offset), the low end is
// tilted down and the presence and air above 2 kHz are lifted. Linear and settling within
// milliseconds, so a looping theme's folded tail still joins its start.
void equalize(std::vector<float>& channel) {
    Biquad stages[] = {
        Biquad::highPass(38.0, 0.7071, musicSampleRate),
        Biquad::lowShelf(120.0, -4.0, musicSampleRate),
        Biquad::peak(2800.0, 4.0, 0.9, musicSampleRate),
        Biquad::highShelf(4500.0, 7.0, musicSampleRate),
    };
    for (float& sample : channel) {
        double x = sample;
        for (Biquad& stage : stages) x = stage.process(x);
        sample = float(x);
    }
}

}  // namespace

StereoBuffer renderScore(const Score& score, bool loops, double loudness) {
    const double tail = loops ? 4.0 : 3.5;
    const size_t frames = size_t((score.musicSeconds + tail) * musicSampleRate);
    StereoBuffer mix(frames);
    std::vector<float> reverbSend(frames, 0.0f), echoSend(frames, 0.0f);
    // A tune plays the same drum hits and mostly the same chord notes over and over, so each
    // distinct note is rendered once and reused at its own level. Velocity shapes the timbre in
    // four steps; a drum has three takes that alternate, so repeats are not identical.
    using NoteKey = std::tuple<int, long, long, int, int>;
    std::map<NoteKey, std::vector<float>> rendered;
    std::map<int, int> takes;
    for (const NoteEvent& event : score.notes) {
        const bool drum = isDrum(event.instrument);
        const int timbre = std::clamp(int(std::lround(event.velocity * 4.0)), 1, 4);
        const int take = drum ? takes[int(event.instrument)]++ % 3 : 0;
        const long length = drum ? 0 : std::lround(event.length * musicSampleRate);
        const NoteKey key{int(event.instrument), std::lround(event.pitch * 100.0), length, timbre, take};
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            NoteEvent model = event;
            model.velocity = timbre / 4.0;
            found = rendered.emplace(key, std::vector<float>()).first;
            renderNote(model, musicSampleRate, uint64_t(rendered.size()), found->second);
        }
        const std::vector<float>& note = found->second;
        const double level = event.velocity / (timbre / 4.0);
        const Channel channel = channelFor(event.instrument);
        // Constant-power pan.
        const double angle = (channel.pan + 1.0) * 0.25 * 3.141592653589793;
        const float leftGain = float(level * channel.gain * std::cos(angle) * 1.41421356);
        const float rightGain = float(level * channel.gain * std::sin(angle) * 1.41421356);
        const float reverbGain = float(level * channel.gain * channel.reverb);
        const float echoGain = float(level * channel.gain * channel.echo);
        const size_t start = size_t(event.start * musicSampleRate);
        const size_t count = std::min(note.size(), frames > start ? frames - start : 0);
        for (size_t i = 0; i < count; ++i) {
            const float s = note[i];
            mix.left[start + i] += s * leftGain;
            mix.right[start + i] += s * rightGain;
            reverbSend[start + i] += s * reverbGain;
            echoSend[start + i] += s * echoGain;
        }
    }
    addEcho(echoSend, mix, score.barSeconds * 3.0 / 16.0);
    addReverb(reverbSend, mix, 0.75, 0.45, 1.0);
    equalize(mix.left);
    equalize(mix.right);

    size_t length = frames;
    if (loops) {
        // What rings past the loop's end is what the start hears when the loop comes round again.
        length = size_t(score.musicSeconds * musicSampleRate);
        for (size_t n = length; n < frames; ++n) {
            mix.left[n - length] += mix.left[n];
            mix.right[n - length] += mix.right[n];
        }
        mix.left.resize(length);
        mix.right.resize(length);
    } else {
        fadeEdges(mix.left, 0, size_t(0.8 * musicSampleRate));
        fadeEdges(mix.right, 0, size_t(0.8 * musicSampleRate));
    }

    double energy = 0;
    for (size_t n = 0; n < length; ++n) energy += double(mix.left[n]) * mix.left[n] + double(mix.right[n]) * mix.right[n];
    const double rms = std::sqrt(energy / (2.0 * std::max<size_t>(length, 1)));
    const float gain = rms > 0 ? float(loudness / rms) : 1.0f;
    for (size_t n = 0; n < length; ++n) {
        mix.left[n] = limit(mix.left[n] * gain);
        mix.right[n] = limit(mix.right[n] * gain);
    }
    return mix;
}
