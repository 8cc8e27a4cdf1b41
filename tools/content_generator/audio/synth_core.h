// Synthesis toolkit of the content generator: a seeded noise source, filters, envelopes, a small
// reverb and the WAV and MP3 writers that the sound and music steps share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr double twoPi = 6.283185307179586;

// A small deterministic generator, separate from the game's own, so that content does not depend
// on how many values the game code draws.
struct SynthRandom {
    uint64_t state;
    explicit SynthRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double signedUnit() { return unit() * 2.0 - 1.0; }
    // Uniform integer in [0, count).
    int below(int count) { return count > 0 ? int(next() % uint64_t(count)) : 0; }
};

// Two-pole state-variable filter (Chamberlin form, oversampled twice so it stays stable up to a
// quarter of the sample rate); gives low-pass, band-pass and high-pass outputs of one input.
struct StateVariableFilter {
    double low = 0, band = 0, high = 0;
    double f = 0.1, damping = 1.0;
    void set(double cutoffHz, double q, double sampleRate);
    void process(double input);
};

// One-pole low-pass filter, for smoothing and gentle tone control.
struct OnePole {
    double value = 0, coefficient = 0.5;
    void set(double cutoffHz, double sampleRate);
    double process(double input) { return value += coefficient * (input - value); }
};

// Attack-decay-sustain-release envelope evaluated at a time since the note start.
struct Envelope {
    double attack, decay, sustain, release;
    // Level at time t of a note held for `held` seconds.
    double at(double t, double held) const;
};

// A stereo sample buffer.
struct StereoBuffer {
    std::vector<float> left, right;
    explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
};

// A Schroeder-Moorer reverb with fixed comb and all-pass lengths, run on a mono send into a stereo
// return. Room size 0..1, damping 0..1.
void addReverb(const std::vector<float>& send, StereoBuffer& out, double roomSize, double damping,
               double level);

// Scales a buffer so its peak is `peak` (no change for silence).
void normalizePeak(std::vector<float>& samples, float peak);
void normalizePeak(StereoBuffer& buffer, float peak);

// Fades in over the first and out over the last given number of samples (raised cosine).
void fadeEdges(std::vector<float>& samples, size_t fadeIn, size_t fadeOut);

// Writes 16-bit PCM WAV, mono. False after printing why on standard error.
bool writeWav16(const std::string& path, const std::vector<float>& samples, int sampleRate);
// Writes an MPEG layer III file, mixed down to mono: the encoder takes about four times as long
// for two channels, which would make it the slowest step of the generator. False after printing
// why on standard error.
bool writeMp3(const std::string& path, const StereoBuffer& buffer, int sampleRate);

// Frequency in Hz of a MIDI note number (69 = A 440 Hz).
double noteFrequency(double midiNote);
