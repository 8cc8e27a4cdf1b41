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

// A second-order filter section with the usual equalizer shapes (the cookbook formulas of R.
// Bristow-Johnson): high-pass to take out rumble and DC, shelves to tilt the balance of a mix.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad highPass(double cutoffHz, double q, double sampleRate);
    // Boosts (gainDb > 0) or cuts everything below / above the corner, with a gentle slope.
    static Biquad lowShelf(double cornerHz, double gainDb, double sampleRate);
    static Biquad highShelf(double cornerHz, double gainDb, double sampleRate);
    // A bell around the centre frequency, about an octave wide at q = 1.4.
    static Biquad peak(double centreHz, double gainDb, double q, double sampleRate);
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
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
// Writes an MPEG layer III file in stereo, the mix's own two channels. Two channels take the
// encoder about twice as long as one (some 2.7 s more for the five tunes), which the width of
// the mix is worth. False after printing why on standard error.
bool writeMp3(const std::string& path, const StereoBuffer& buffer, int sampleRate);

// Frequency in Hz of a MIDI note number (69 = A 440 Hz).
double noteFrequency(double midiNote);
