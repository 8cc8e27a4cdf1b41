// Content generator, sounds: the menu click, the boat's engine, horn and crash, as 16-bit WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/sound_engine.h"
#include "audio/synth_core.h"
#include "generator.h"

namespace {

constexpr int effectRate = 44100;
constexpr double pi = 3.141592653589793;

// A short mechanical click: a bright tick as the button goes down and a softer one as it returns.
std::vector<float> makeButtonClick() {
    const size_t length = size_t(0.06 * effectRate);
    std::vector<float> out(length, 0.0f);
    SynthRandom random(3);
    struct Tick {
        double at, level, toneHz, decay;
    };
    const Tick ticks[] = {{0.0005, 1.0, 1750.0, 0.004}, {0.032, 0.45, 2300.0, 0.003}};
    for (const Tick& tick : ticks) {
        StateVariableFilter band;
        band.set(3400.0, 2.5, effectRate);
        for (size_t n = size_t(tick.at * effectRate); n < length; ++n) {
            const double t = double(n) / effectRate - tick.at;
            band.process(random.signedUnit() * std::exp(-t / 0.0012));
            const double tone = std::sin(twoPi * tick.toneHz * t) * std::exp(-t / tick.decay);
            out[n] += float(tick.level * (0.8 * band.band + 0.6 * tone));
        }
    }
    normalizePeak(out, 0.7f);
    fadeEdges(out, 8, size_t(0.01 * effectRate));
    return out;
}

// A two-tone air horn: two reedy tones a major third apart, shaped by the horn's resonances, with
// a rise in pitch as the air pressure builds, and a faint echo from across the bay.
std::vector<float> makeHorn() {
    const double held = 1.3, release = 0.18, echoDelay = 0.42;
    const size_t length = size_t((held + release + echoDelay + 0.3) * effectRate);
    std::vector<float> dry(length, 0.0f);
    const double tones[] = {196.0, 247.0};
    // Resonances of the bell: centre, width, gain.
    const double formants[][3] = {{650.0, 350.0, 1.0}, {1500.0, 500.0, 0.55}, {2900.0, 900.0, 0.2}};
    SynthRandom random(5);
    for (int voice = 0; voice < 2; ++voice) {
        const double base = tones[voice];
        const int harmonics = int(7000.0 / base);
        std::vector<double> weight(harmonics + 1, 0.0);
        for (int h = 1; h <= harmonics; ++h) {
            const double hz = base * h;
            double resonance = 0.15;
            for (const auto& formant : formants) {
                const double x = (hz - formant[0]) / formant[1];
                resonance += formant[2] * std::exp(-x * x);
            }
            weight[h] = resonance / std::sqrt(double(h));
        }
        double phase = random.unit();
        const double wobble = random.unit() * twoPi;
        for (size_t n = 0; n < length; ++n) {
            const double t = double(n) / effectRate;
            if (t > held + release) break;
            const double attack = std::min(1.0, t / 0.05);
            const double level = t < held ? attack : std::max(0.0, 1.0 - (t - held) / release);
            const double pressure = 1.0 - 0.035 * std::exp(-t / 0.08);
            const double vibrato = 1.0 + 0.003 * std::sin(twoPi * 5.3 * t + wobble);
            phase += base * pressure * vibrato / effectRate;
            phase -= std::floor(phase);
            double sum = 0;
            for (int h = 1; h <= harmonics; ++h) sum += weight[h] * std::sin(twoPi * h * phase);
            dry[n] += float(level * level * sum);
        }
    }
    // The echo comes back duller and quieter.
    std::vector<float> out = dry;
    OnePole dull;
    dull.set(1200.0, effectRate);
    const size_t delay = size_t(echoDelay * effectRate);
    for (size_t n = delay; n < length; ++n) out[n] += float(0.22 * dull.process(dry[n - delay]));
    normalizePeak(out, 0.8f);
    fadeEdges(out, 16, size_t(0.2 * effectRate));
    return out;
}

// An impact: the knock of the hull on rock or wood, cracking of the fibreglass, the hollow ring of
// the hull and the splash of thrown-up water. Small speakers give nothing below about 150 Hz, so
// the blow is carried by the hull's ring and the knock between 150 Hz and 2 kHz; the low thump
// under it only adds weight where the speakers can give it.
std::vector<float> makeCrash() {
    const double seconds = 1.5;
    const size_t length = size_t(seconds * effectRate);
    std::vector<float> out(length, 0.0f);
    SynthRandom random(7);
    StateVariableFilter crunch, splash, knock;
    crunch.set(1300.0, 1.0, effectRate);
    knock.set(620.0, 1.8, effectRate);
    splash.set(3000.0, 0.7, effectRate);
    struct Mode {
        double hz, decay, level;
    };
    const Mode hullModes[] = {{187.0, 0.3, 0.35}, {311.0, 0.26, 0.55}, {463.0, 0.2, 0.6}, {694.0, 0.15, 0.5},
                              {1031.0, 0.1, 0.35}, {1487.0, 0.07, 0.22}, {2150.0, 0.05, 0.12}};
    // Cracks: short grains that thin out over the first quarter second.
    struct Grain {
        double at, level;
    };
    std::vector<Grain> grains;
    for (double t = 0.004; t < 0.28; t += 0.004 + 0.03 * random.unit() * (t / 0.28 + 0.2))
        grains.push_back({t, (0.5 + 0.5 * random.unit()) * (1.0 - t / 0.3)});
    StateVariableFilter crackBand;
    crackBand.set(2400.0, 1.5, effectRate);
    // What the speakers cannot give is left out rather than wasting the peak level on it.
    Biquad rumble = Biquad::highPass(70.0, 0.7071, effectRate);
    for (size_t n = 0; n < length; ++n) {
        const double t = double(n) / effectRate;
        const double noise = random.signedUnit();
        // Thump: a falling low tone, from 160 Hz to 80 Hz: the phase is the integral of
        // 80 + 80 e^(-t/0.05).
        const double thumpPhase = twoPi * (80.0 * t + 80.0 * 0.05 * (1.0 - std::exp(-t / 0.05)));
        const double thump = std::sin(thumpPhase) * std::exp(-t / 0.09) * (1.0 - std::exp(-t / 0.002));
        // Knock: the first blow, a burst of noise through the hull's main resonance.
        knock.process(noise * std::exp(-t / 0.025));
        crunch.process(noise * std::exp(-t / 0.07));
        double hull = 0;
        for (const Mode& mode : hullModes) hull += mode.level * std::sin(twoPi * mode.hz * t) * std::exp(-t / mode.decay);
        double crack = 0;
        for (const Grain& grain : grains) {
            const double since = t - grain.at;
            if (since >= 0 && since < 0.01) crack += grain.level * std::exp(-since / 0.0015);
        }
        crackBand.process(noise * crack);
        const double splashLevel = (1.0 - std::exp(-t / 0.03)) * std::exp(-t / 0.35);
        splash.set(3500.0 - 2200.0 * std::min(1.0, t / 1.2), 0.7, effectRate);
        splash.process(random.signedUnit() * splashLevel);
        out[n] = float(rumble.process(0.5 * thump + 1.6 * knock.band + 0.9 * crunch.band +
                                      0.8 * hull * (1.0 - std::exp(-t / 0.003)) + 1.2 * crackBand.band +
                                      0.5 * splash.band));
    }
    normalizePeak(out, 0.85f);
    fadeEdges(out, 24, size_t(0.3 * effectRate));
    return out;
}

}  // namespace

bool generateSounds(const GeneratorPaths& paths) {
    const std::string folder = paths.dataDir + "/sounds";
    if (!makeFolders(folder + "/boat")) {
        std::fprintf(stderr, "cannot create %s/boat\n", folder.c_str());
        return false;
    }
    return writeWav16(folder + "/button.wav", makeButtonClick(), effectRate) &&
           writeWav16(folder + "/boat/boat_start.wav", makeEngineStart(), engineSampleRate) &&
           writeWav16(folder + "/boat/boat_idle.wav", makeEngineIdle(), engineSampleRate) &&
           writeWav16(folder + "/boat/boat_end.wav", makeEngineStop(), engineSampleRate) &&
           writeWav16(folder + "/boat/trubka.wav", makeHorn(), effectRate) &&
           writeWav16(folder + "/boat/crash.wav", makeCrash(), effectRate);
}
