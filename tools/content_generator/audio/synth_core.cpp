// Synthesis toolkit: filters, envelopes, reverb and the audio file writers.
#include "audio/synth_core.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Implements the signal chain behind the generated audio, from filters stepped one sample at a
// time to finished files. Filters keep their history in their own fields, so set changes the
// tuning without clearing the signal, while the Biquad factories hand back a new section with
// empty history. Whole-buffer steps work in place: addReverb mixes into a stereo buffer, and
// normalizePeak and fadeEdges set the final level and ends. The writers then limit the floats to
// the 16-bit range and report failure by returning false.
void StateVariableFilter::set(double cutoffHz, double q, double sampleRate) {
    // Two passes per sample, so the coefficient is for twice the rate.
    const double limited = std::min(cutoffHz, sampleRate * 0.24);
    // At 44100 Hz a 1000 Hz cutoff gives f of about 0.071, and the cap at 0.24 of the rate holds f
    // to about 0.74, where the loop stays stable.
    f = 2.0 * std::sin(3.141592653589793 * limited / (2.0 * sampleRate));
    // The floor on q limits damping to 2 and also rules out a division by zero.
    damping = 1.0 / std::max(q, 0.5);
}

// The same input is held for both passes, and callers read low, band or high afterwards, which
// hold the second pass's results.
void StateVariableFilter::process(double input) {
    for (int pass = 0; pass < 2; ++pass) {
        low += f * band;
        // The order matters: high uses the low just updated but the band from the previous pass,
        // and band is then updated from this new high.
        high = input - low - damping * band;
        band += f * high;
    }
}

// The result lies between 0 and 1 for a positive cutoff, so the filter approaches its input
// without overshoot. 1200 Hz at 44100 Hz gives about 0.157.
void OnePole::set(double cutoffHz, double sampleRate) {
    coefficient = 1.0 - std::exp(-twoPi * cutoffHz / sampleRate);
}

namespace {

// The normalised coefficients of one section, from the cookbook's unnormalised ones.
Biquad section(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad q;
    // Dividing by a0 makes the leading feedback coefficient 1, which is why Biquad::process has no
    // a0 term. It subtracts a1 and a2, so their signs stay as given here.
    q.b0 = b0 / a0, q.b1 = b1 / a0, q.b2 = b2 / a0, q.a1 = a1 / a0, q.a2 = a2 / a0;
    return q;
}

}  // namespace

// The numerator is a multiple of 1, -2, 1, which sums to zero, so a constant offset is removed
// entirely.
Biquad Biquad::highPass(double cutoffHz, double q, double sampleRate) {
    const double w = twoPi * cutoffHz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return section((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Here a is the square root of the amplitude gain, hence 40 and not 20 in the exponent. At +6 dB a
// is about 1.41, and the gain at 0 Hz is a squared, about 2, falling to 1 at the top of the band.
Biquad Biquad::lowShelf(double cornerHz, double gainDb, double sampleRate) {
    const double a = std::pow(10.0, gainDb / 40.0), w = twoPi * cornerHz / sampleRate, c = std::cos(w);
    const double beta = std::sqrt(2.0 * a) * std::sin(w);  // 2 sqrt(A) alpha at shelf slope 1
    return section(a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - beta),
                   (a + 1) + (a - 1) * c + beta, -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - beta);
}

// The mirror image of lowShelf: gain 1 at 0 Hz and a squared at half the sample rate.
Biquad Biquad::highShelf(double cornerHz, double gainDb, double sampleRate) {
    const double a = std::pow(10.0, gainDb / 40.0), w = twoPi * cornerHz / sampleRate, c = std::cos(w);
    const double beta = std::sqrt(2.0 * a) * std::sin(w);
    return section(a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - beta),
                   (a + 1) - (a - 1) * c + beta, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - beta);
}

// The gain is a squared at the centre and 1 at both ends of the band. Negating gainDb swaps
// numerator and denominator, so a cut exactly undoes the matching boost.
Biquad Biquad::peak(double centreHz, double gainDb, double q, double sampleRate) {
    const double a = std::pow(10.0, gainDb / 40.0), w = twoPi * centreHz / sampleRate, c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    return section(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

double Envelope::at(double t, double held) const {
    if (t < 0) return 0;
    auto sustained = [&](double time) {
        // Strict comparisons here and for the decay mean that a stage of zero length is skipped
        // before its division.
        if (time < attack) return time / attack;
        const double intoDecay = time - attack;
        if (intoDecay < decay) return 1.0 + (sustain - 1.0) * (intoDecay / decay);
        return sustain;
    };
    if (t < held) return sustained(t);
    // The release starts from the level actually reached, so a note let go early does not jump.
    // With attack 0.1 and held 0.05 it falls from 0.5.
    const double releaseStart = sustained(held);
    const double intoRelease = t - held;
    // This also returns before the division when release is zero.
    if (intoRelease >= release) return 0;
    return releaseStart * (1.0 - intoRelease / release);
}

namespace {

// A delay line whose output is fed back through a low-pass, giving a train of fading echoes. The
// line must be sized before the first call, since process reads it at once.
struct Comb {
    std::vector<float> line;
    size_t index = 0;
    float store = 0;
    float process(float input, float feedback, float damp) {
        const float output = line[index];
        // The two weights sum to 1, so damp only dulls the echoes, while feedback sets how long
        // the low tones last.
        store = output * (1.0f - damp) + store * damp;
        line[index] = input + store * feedback;
        if (++index == line.size()) index = 0;
        return output;
    }
};

// Thickens the combs' echoes. A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on,
// one line length apart.
struct AllPass {
    std::vector<float> line;
    size_t index = 0;
    float process(float input) {
        const float delayed = line[index];
        const float output = delayed - input;
        line[index] = input + delayed * 0.5f;
        if (++index == line.size()) index = 0;
        return output;
    }
};

}  // namespace

// On each side six combs run in parallel on the same mono send, and their sum passes through four
// all-passes in series. The result is added to what out already holds. The lines are local, so
// each call starts from silence.
void addReverb(const std::vector<float>& send, StereoBuffer& out, double roomSize, double damping,
               double level) {
    // Mutually prime delay lengths (at 44100 Hz); the right side is spread a little longer so the
    // two sides decorrelate into a wide image.
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1557};
    static const int allPassLengths[] = {556, 441, 341, 225};
    const int spread = 23;
    // Room size 0 to 1 maps to 0.7 to 0.98. It has to stay below 1 or the echoes would not die
    // away.
    const float feedback = float(0.7 + 0.28 * roomSize);
    const float damp = float(0.2 + 0.6 * damping);
    Comb combs[2][6];
    AllPass allPasses[2][4];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 6; ++i) combs[side][i].line.assign(combLengths[i] + side * spread, 0.0f);
        for (int i = 0; i < 4; ++i) allPasses[side][i].line.assign(allPassLengths[i] + side * spread, 0.0f);
    }
    // The tail is cut at the shorter buffer, so the send needs trailing silence if the reverb is
    // to ring out.
    const size_t frames = std::min(send.size(), out.frames());
    const float gain = float(level * 0.05);
    for (size_t n = 0; n < frames; ++n) {
        const float input = send[n];
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (Comb& comb : combs[side]) sum += comb.process(input, feedback, damp);
            for (AllPass& pass : allPasses[side]) sum = pass.process(sum);
            (side == 0 ? out.left : out.right)[n] += sum * gain;
        }
    }
}

void normalizePeak(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Returning on silence avoids dividing by zero.
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

// Both channels share one scale, which keeps the stereo balance: peaks of 0.5 and 0.25 brought to
// 0.8 become 0.8 and 0.4.
void normalizePeak(StereoBuffer& buffer, float peak) {
    float largest = 0;
    for (float s : buffer.left) largest = std::max(largest, std::fabs(s));
    for (float s : buffer.right) largest = std::max(largest, std::fabs(s));
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& s : buffer.left) s *= scale;
    for (float& s : buffer.right) s *= scale;
}

void fadeEdges(std::vector<float>& samples, size_t fadeIn, size_t fadeOut) {
    const size_t size = samples.size();
    // Clamping keeps the indices inside a short buffer. If the two fades overlap, both gains apply
    // to the shared samples.
    fadeIn = std::min(fadeIn, size);
    fadeOut = std::min(fadeOut, size);
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(fadeIn)));
    // Counts inward from the end, so the last sample is multiplied by 0, as the first is by the
    // fade-in.
    for (size_t i = 0; i < fadeOut; ++i)
        samples[size - 1 - i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(fadeOut)));
}

static short toPcm16(float value) {
    const double scaled = std::round(double(value) * 32767.0);
    // Clamping comes before the cast because a value outside the range of short would not convert
    // properly. An input of 1.5 becomes 32767.
    return short(std::clamp(scaled, -32767.0, 32767.0));
}

bool writeWav16(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks the library for the
        // error of that open.
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), toPcm16);
    const sf_count_t written = sf_write_short(file, pcm.data(), sf_count_t(pcm.size()));
    // Closed before the count is checked, so the handle is released on a short write too. A failed
    // close also counts as a failed file.
    const bool closed = sf_close(file) == 0;
    if (written != sf_count_t(pcm.size()) || !closed) {
        std::fprintf(stderr, "cannot write %s: short write\n", path.c_str());
        return false;
    }
    return true;
}

bool writeMp3(const std::string& path, const StereoBuffer& buffer, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Variable bit rate at a good quality: the tunes are mostly tonal and compress well.
    int mode = SF_BITRATE_MODE_VARIABLE;
    // The encoder settings have to be made before the first samples are written.
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    // The library's scale runs from 0 for best quality to 1 for the smallest file.
    double compression = 0.35;
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    // The count comes from the left channel, so the right one must be at least as long.
    const size_t frames = buffer.frames();
    std::vector<float> interleaved(2 * frames);
    for (size_t n = 0; n < frames; ++n) {
        // The encoder's own clipping is avoided by keeping the mix inside the 16-bit range here.
        interleaved[2 * n] = std::clamp(buffer.left[n], -0.999f, 0.999f);
        interleaved[2 * n + 1] = std::clamp(buffer.right[n], -0.999f, 0.999f);
    }
    // This call counts frames, not single samples, so the result is compared with frames and not
    // with twice that.
    const sf_count_t written = sf_writef_float(file, interleaved.data(), sf_count_t(frames));
    const bool closed = sf_close(file) == 0;
    if (written != sf_count_t(frames) || !closed) {
        std::fprintf(stderr, "cannot write %s: short write\n", path.c_str());
        return false;
    }
    return true;
}

// Twelve steps double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz. Fractional notes work
// too.
double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
