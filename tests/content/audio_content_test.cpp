// Tests for the generated sounds and music: lengths as the sound layer loads them, no clipping,
// no silence, clean starts and endings, and loops whose seams join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/sound_decoder.h"
#include "support/sound_device.h"

namespace {

const bool deviceDisabled = disableSoundDevice();

// How a file is played, which decides how it must begin and end.
enum class Use {
    Effect,      // played once from silence: starts and ends quietly
    EngineStart, // played once from silence, and the idle loop follows it on the same channel
    Loop,        // looped: its end runs into its start
    GameTune,    // played once: starts and ends quietly
};

struct Case {
    const char* path;
    Use use;
    double minSeconds, maxSeconds;
};

const Case cases[] = {
    {"data/sounds/button.wav", Use::Effect, 0.02, 0.3},
    {"data/sounds/boat/boat_start.wav", Use::EngineStart, 0.8, 4.0},
    {"data/sounds/boat/boat_idle.wav", Use::Loop, 0.5, 4.0},
    {"data/sounds/boat/boat_end.wav", Use::Effect, 0.5, 3.0},
    {"data/sounds/boat/trubka.wav", Use::Effect, 0.5, 4.0},
    {"data/sounds/boat/crash.wav", Use::Effect, 0.3, 3.0},
    {"data/musics/menu.mp3", Use::Loop, 30.0, 180.0},
    {"data/musics/credits.mp3", Use::Loop, 30.0, 180.0},
    {"data/musics/Game01.mp3", Use::GameTune, 60.0, 120.0},
    {"data/musics/Game02.mp3", Use::GameTune, 60.0, 120.0},
    {"data/musics/Game03.mp3", Use::GameTune, 60.0, 120.0},
};

// The first channel of a decoded sound, scaled to -1..1.
std::vector<double> firstChannel(const DecodedSound& sound) {
    std::vector<double> out;
    for (size_t i = 0; i < sound.samples.size(); i += size_t(sound.channels)) out.push_back(sound.samples[i] / 32768.0);
    return out;
}

double rms(const std::vector<double>& x, size_t from, size_t to) {
    to = std::min(to, x.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / double(to - from));
}

double peak(const std::vector<double>& x, size_t from, size_t to) {
    double largest = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) largest = std::max(largest, std::fabs(x[i]));
    return largest;
}

// The given quantile of how far each sample lies from the straight line through the two before
// it: the size of an ordinary step in this sound.
double predictionErrorQuantile(const std::vector<double>& x, double quantile) {
    std::vector<double> errors;
    for (size_t i = 2; i < x.size(); ++i) errors.push_back(std::fabs(x[i] - (2 * x[i - 1] - x[i - 2])));
    if (errors.empty()) return 0;
    const size_t at = std::min(errors.size() - 1, size_t(quantile * double(errors.size())));
    std::nth_element(errors.begin(), errors.begin() + long(at), errors.end());
    return errors[at];
}

// How far the first sample of `next` lies from the line through the last two samples of `last`.
double joinError(const std::vector<double>& last, const std::vector<double>& next) {
    const size_t n = last.size();
    return std::fabs(next[0] - (2 * last[n - 1] - last[n - 2]));
}

// The given quantile of the steps between neighbouring samples.
double stepQuantile(const std::vector<double>& x, double quantile) {
    std::vector<double> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    if (steps.empty()) return 0;
    const size_t at = std::min(steps.size() - 1, size_t(quantile * double(steps.size())));
    std::nth_element(steps.begin(), steps.begin() + long(at), steps.end());
    return steps[at];
}

// The largest step between neighbours in [from, to).
double largestStep(const std::vector<double>& x, size_t from, size_t to) {
    double largest = 0.0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, x.size()); ++i)
        largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    return largest;
}

// A Butterworth section pair of the fourth order, kept apart from the generator's own filters:
// the share of a sound's energy below or above a corner, within the few per cent a filter skirt
// lets through.
struct Section {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

Section butterworthSection(double cornerHz, double q, double rate, bool highPass) {
    const double w = 6.283185307179586 * cornerHz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double g = highPass ? (1 + c) / 2 : (1 - c) / 2;
    return {g / a0, (highPass ? -2 * g : 2 * g) / a0, g / a0, -2 * c / a0, (1 - alpha) / a0};
}

double bandShare(const std::vector<double>& x, int rate, double cornerHz, bool above) {
    Section first = butterworthSection(cornerHz, 0.5412, rate, above);
    Section second = butterworthSection(cornerHz, 1.3066, rate, above);
    double part = 0, whole = 0;
    for (double sample : x) {
        const double y = second.run(first.run(sample));
        part += y * y;
        whole += sample * sample;
    }
    return whole > 0 ? part / whole : 0;
}

// The mean of a channel: a sound's offset from silence.
double offset(const std::vector<double>& x) {
    double sum = 0;
    for (double sample : x) sum += sample;
    return x.empty() ? 0 : sum / double(x.size());
}

struct AudioContent : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(deviceDisabled);
        FSOUND_Init(44000, 0, 0);
    }
    void TearDown() override { FSOUND_Close(); }
};

// Every file loads through the sound layer with a sensible length, does not clip, is not silent
// anywhere it should sound, and starts and ends the way it is played.
TEST_F(AudioContent, EveryFileLoadsAndSoundsWhereItShould) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, c.path, sampleLoadMode, 0, 0);
        const int frames = FSOUND_Sample_GetLength(sample);
        const int rate = FSOUND_Sample_GetRate(sample);
        ASSERT_GT(frames, 0) << "missing or undecodable";
        ASSERT_GT(rate, 0);
        const double seconds = double(frames) / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);

        const DecodedSound sound = decodeSoundFile(c.path);
        ASSERT_EQ(sound.frameCount(), frames);
        const std::vector<double> x = firstChannel(sound);
        int clipped = 0;
        for (std::int16_t value : sound.samples) clipped += (value >= 32700 || value <= -32700);
        EXPECT_EQ(clipped, 0) << "samples at full scale";
        EXPECT_GT(peak(x, 0, x.size()), 0.3) << "far too quiet";

        // A sound played from silence starts at silence (its attack may be sharp, its first
        // sample may not jump); one that ends into silence fades, with no step on its way out
        // larger than the sound's own steps.
        const size_t edge = size_t(rate * 0.002);
        const double ordinaryStep = stepQuantile(x, 0.999);
        if (c.use != Use::Loop) {
            EXPECT_LT(std::fabs(x.front()), 0.01) << "starts with a click";
        }
        if (c.use == Use::Effect || c.use == Use::GameTune) {
            EXPECT_LT(std::fabs(x.back()), 0.01) << "ends with a click";
            EXPECT_LE(largestStep(x, x.size() - edge, x.size()), ordinaryStep) << "ends with a click";
        }

        if (c.use == Use::Loop || c.use == Use::GameTune) {
            // No drop-outs: every whole second sounds, except the ring-out of a tune's ending.
            const size_t second = size_t(rate);
            const size_t stop = c.use == Use::GameTune ? x.size() - 5 * second : x.size();
            for (size_t from = 0; from + second <= stop; from += second)
                EXPECT_GT(rms(x, from, from + second), 0.03) << "silent at second " << from / second;
        }
        if (c.use == Use::GameTune) {
            EXPECT_LT(rms(x, x.size() - size_t(0.3 * rate), x.size()), 0.003) << "does not end cleanly";
        }
    }
}

// The engine idle and the two music themes are looped: the sample after the last is the first,
// and that step must be no larger than the steps inside the sound, with the loudness carried
// across (no fade at either side of the seam).
TEST_F(AudioContent, LoopSeamsJoinWithoutAClick) {
    const char* loops[] = {"data/sounds/boat/boat_idle.wav", "data/musics/menu.mp3", "data/musics/credits.mp3"};
    for (const char* path : loops) {
        SCOPED_TRACE(path);
        const DecodedSound sound = decodeSoundFile(path);
        ASSERT_GT(sound.frameCount(), 1000);
        const std::vector<double> x = firstChannel(sound);
        EXPECT_LE(joinError(x, x), predictionErrorQuantile(x, 0.99));
        EXPECT_LE(std::fabs(x.front() - x.back()), 0.1);
        // A second of music, or an eighth of the short idle loop, on each side of the seam.
        const size_t window = std::min(size_t(sound.rate), x.size() / 8);
        const double head = rms(x, 0, window), tail = rms(x, x.size() - window, x.size());
        EXPECT_GT(head, 0.02);
        EXPECT_GT(tail, 0.02);
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << "the level jumps at the seam";
    }
}

// When the start sound ends, the idle loop takes over on the same channel: the two share a rate
// (or the pitch would jump), and the start's last sample runs into the idle's first at the
// idle's own level.
TEST_F(AudioContent, EngineStartRunsIntoTheIdle) {
    const DecodedSound start = decodeSoundFile("data/sounds/boat/boat_start.wav");
    const DecodedSound idle = decodeSoundFile("data/sounds/boat/boat_idle.wav");
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(start.rate, idle.rate);
    EXPECT_EQ(start.channels, idle.channels);
    // The game lifts the engine channel from the idle's own rate up to 70000 Hz.
    EXPECT_LT(idle.rate, 70000);

    const std::vector<double> a = firstChannel(start), b = firstChannel(idle);
    EXPECT_LE(joinError(a, b), predictionErrorQuantile(b, 0.99));
    const size_t window = size_t(idle.rate * 0.2);
    const double startTail = rms(a, a.size() - window, a.size());
    const double idleLevel = rms(b, 0, b.size());
    EXPECT_LT(std::fabs(startTail / idleLevel - 1.0), 0.3);
}

// Laptop speakers give little below 150 Hz: a tune or a blow whose energy lies mostly down there
// is barely heard on them, and one with nothing above 3 kHz sounds dull. An offset from silence
// thumps as a channel starts and stops.
TEST_F(AudioContent, SoundsHaveTheirBalanceAndNoOffset) {
    struct Balance {
        const char* path;
        double maxBelow100, minAbove3000;
    };
    const Balance balances[] = {
        {"data/sounds/boat/crash.wav", 0.2, 0.02},  {"data/musics/menu.mp3", 0.3, 0.015},
        {"data/musics/credits.mp3", 0.3, 0.015},    {"data/musics/Game01.mp3", 0.3, 0.015},
        {"data/musics/Game02.mp3", 0.3, 0.015},     {"data/musics/Game03.mp3", 0.3, 0.015},
    };
    for (const Balance& b : balances) {
        SCOPED_TRACE(b.path);
        const DecodedSound sound = decodeSoundFile(b.path);
        ASSERT_FALSE(sound.empty());
        const std::vector<double> x = firstChannel(sound);
        const double low = bandShare(x, sound.rate, 100, false), high = bandShare(x, sound.rate, 3000, true);
        EXPECT_LE(low, b.maxBelow100) << "energy below 100 Hz";
        EXPECT_GE(high, b.minAbove3000) << "energy above 3 kHz";
        // The blow itself lies in the middle, where every speaker plays.
        if (std::string(b.path).find("crash") != std::string::npos) {
            EXPECT_GE(1.0 - bandShare(x, sound.rate, 300, false) - high, 0.5) << "energy from 300 Hz to 3 kHz";
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DecodedSound sound = decodeSoundFile(c.path);
        ASSERT_FALSE(sound.empty());
        for (int channel = 0; channel < sound.channels; ++channel) {
            std::vector<double> x;
            for (size_t i = size_t(channel); i < sound.samples.size(); i += size_t(sound.channels))
                x.push_back(sound.samples[i] / 32768.0);
            EXPECT_LT(std::fabs(offset(x)), 0.001) << "offset of channel " << channel;
        }
    }
}

// The tunes are mixed with their instruments spread left and right and a wide reverb: they are
// stereo files whose two channels really differ.
TEST_F(AudioContent, TunesAreStereo) {
    for (const char* path : {"data/musics/menu.mp3", "data/musics/credits.mp3", "data/musics/Game01.mp3",
                             "data/musics/Game02.mp3", "data/musics/Game03.mp3"}) {
        SCOPED_TRACE(path);
        const DecodedSound sound = decodeSoundFile(path);
        ASSERT_EQ(sound.channels, 2);
        double middle = 0, side = 0;
        for (size_t i = 0; i + 1 < sound.samples.size(); i += 2) {
            const double l = sound.samples[i], r = sound.samples[i + 1];
            middle += (l + r) * (l + r);
            side += (l - r) * (l - r);
        }
        EXPECT_GE(side, 0.02 * middle) << "the channels hardly differ";
    }
}

}  // namespace
