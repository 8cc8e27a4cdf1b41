// Boat engine sounds: firing pulses through an exhaust body, with water burble and a starter motor.
#include "audio/sound_engine.h"

#include <algorithm>
#include <cmath>

#include "audio/synth_core.h"

namespace {

constexpr double rate = engineSampleRate;

// An eight-cylinder engine at idle fires 45 times a second. The firing period is a whole number of
// samples, so a whole number of cycles fills the loop exactly.
constexpr int firingPeriod = 490;   // samples, 45 Hz
constexpr int cylinders = 8;
constexpr int loopCycles = 12;      // 12 cycles of 8 firings: 2.13 s
constexpr int loopLength = firingPeriod * cylinders * loopCycles;

// Each cylinder fires a little early or late and a little stronger or weaker than the others; the
// pattern repeats every cycle and gives the idle its uneven burble.
const double cylinderOffset[cylinders] = {0.0, 0.06, -0.04, 0.09, -0.02, 0.05, -0.07, 0.03};
const double cylinderStrength[cylinders] = {1.0, 0.82, 0.95, 0.78, 1.06, 0.88, 0.9, 0.97};

struct Firing {
    double time;      // samples
    double strength;  // 1 for a normal combustion, less for a weak one or a bare compression
};

// Where the k-th firing of the idle grid lies, counting from a loop boundary.
double gridTime(long k) {
    const int cylinder = int(((k % cylinders) + cylinders) % cylinders);
    return double(k) * firingPeriod + cylinderOffset[cylinder] * firingPeriod;
}
double gridStrength(long k) { return cylinderStrength[((k % cylinders) + cylinders) % cylinders]; }

// Renders firing pulses through the exhaust body. `noise` is read at index n % noise.size(), so a
// noise table of the loop's length keeps the result periodic.
std::vector<float> renderFirings(const std::vector<Firing>& firings, size_t length,
                                 const std::vector<float>& noise) {
    // Excitation: a sharp pressure pulse per firing, and an envelope for the gas and water noise.
    std::vector<double> pulse(length, 0.0), hiss(length, 0.0), bubble(length, 0.0);
    const int kernel = int(rate * 0.09);
    for (const Firing& firing : firings) {
        const long start = long(std::floor(firing.time));
        const double fraction = firing.time - double(start);
        for (int i = 0; i < kernel; ++i) {
            const long n = start + i;
            if (n < 0 || n >= long(length)) continue;
            const double t = (double(i) - fraction) / rate;
            if (t < 0) continue;
            const double shape = std::exp(-t / 0.0035) * (1.0 - std::exp(-t / 0.0004));
            pulse[n] += firing.strength * shape;
            hiss[n] += firing.strength * std::exp(-t / 0.006);
            bubble[n] += firing.strength * std::exp(-t / 0.03) * (1.0 - std::exp(-t / 0.004));
        }
    }
    StateVariableFilter exhaust, pipe, water;
    exhaust.set(120.0, 1.6, rate);
    pipe.set(380.0, 3.5, rate);
    water.set(650.0, 1.2, rate);
    OnePole tone, bubbleSmooth;
    tone.set(2200.0, rate);
    bubbleSmooth.set(900.0, rate);
    // The pulses push one way only and the exhaust's low-pass passes that on as an offset, which a
    // sound must not carry (it thumps when the channel starts and stops): a high-pass well under
    // the 45 Hz firing rate takes it out and settles within a few firings.
    Biquad offset = Biquad::highPass(18.0, 0.7071, rate);
    std::vector<float> out(length);
    for (size_t n = 0; n < length; ++n) {
        const double grain = noise[n % noise.size()];
        const double excitation = pulse[n] + 0.35 * hiss[n] * grain;
        exhaust.process(excitation);
        pipe.process(excitation);
        water.process(bubbleSmooth.process(grain) * bubble[n]);
        const double body = 1.0 * exhaust.band + 0.35 * pipe.band + 0.5 * water.band + 0.15 * exhaust.low;
        out[n] = float(offset.process(tone.process(body)));
    }
    return out;
}

std::vector<float> makeNoise(size_t length, uint64_t seed) {
    SynthRandom random(seed);
    std::vector<float> noise(length);
    for (float& value : noise) value = float(random.signedUnit());
    return noise;
}

// The idle loop as it is rendered before the level is set: three loops are rendered and the last
// kept, so every filter has settled into its periodic state and the end runs into the start.
std::vector<float> renderIdleLoop() {
    const std::vector<float> noise = makeNoise(loopLength, 11);
    std::vector<Firing> firings;
    const long perLoop = long(cylinders) * loopCycles;
    for (long k = -2; k < 3 * perLoop + 2; ++k) firings.push_back({gridTime(k), gridStrength(k)});
    const std::vector<float> three = renderFirings(firings, size_t(3 * loopLength), noise);
    return std::vector<float>(three.begin() + 2 * loopLength, three.end());
}

// One gain for all three engine sounds, so start, idle and stop keep their relative loudness.
float engineGain() {
    const std::vector<float> loop = renderIdleLoop();
    float peak = 0;
    for (float s : loop) peak = std::max(peak, std::fabs(s));
    return peak > 0 ? 0.55f / peak : 1.0f;
}

void scale(std::vector<float>& samples, float gain) {
    for (float& s : samples) s *= gain;
}

// Schedules firings from a firing-rate curve (Hz over seconds) between two times.
void scheduleByRate(std::vector<Firing>& firings, double from, double to, double (*rateAt)(double),
                    double (*strengthAt)(double, int), SynthRandom& random) {
    double t = from;
    int count = 0;
    while (t < to) {
        const double hz = rateAt(t);
        firings.push_back({t * rate, strengthAt(t, count) * cylinderStrength[count % cylinders] *
                                         (0.9 + 0.2 * random.unit())});
        t += 1.0 / hz;
        ++count;
    }
}

// Start timeline, seconds.
constexpr double starterEngage = 0.03;
constexpr double catchTime = 0.75;
constexpr double flareTime = 0.98;
constexpr double gridFrom = 1.55;     // from here the firings follow the idle grid
constexpr double startLength = 2.05;  // ends on a loop boundary of the idle
constexpr double blendFrom = 1.7, blendTo = 1.9;

double startRate(double t) {
    if (t < catchTime) return 10.5;  // compression strokes while cranking
    if (t < flareTime) {
        const double x = (t - catchTime) / (flareTime - catchTime);
        return 10.5 + (105.0 - 10.5) * x * x;
    }
    return 45.0 + (105.0 - 45.0) * std::exp(-(t - flareTime) / 0.16);
}

double startStrength(double t, int count) {
    if (t < catchTime) return 0.4;  // bare compression puffs
    // The first firings catch unevenly: every third misses.
    if (t < catchTime + 0.12) return (count % 3 == 1) ? 0.3 : 1.1;
    if (t < flareTime + 0.1) return 1.25;
    return 1.0;
}

}  // namespace

std::vector<float> makeEngineIdle() {
    std::vector<float> loop = renderIdleLoop();
    scale(loop, engineGain());
    return loop;
}

std::vector<float> makeEngineStart() {
    const size_t length = size_t(startLength * rate);
    SynthRandom random(23);
    std::vector<Firing> firings;
    scheduleByRate(firings, starterEngage + 0.12, gridFrom, startRate, startStrength, random);
    // The grid is counted back from the end, so the last sample sits on an idle loop boundary.
    const double end = double(length);
    const double lastScheduled = firings.empty() ? 0.0 : firings.back().time;
    for (long k = -long(length / firingPeriod) - 2; k <= 0; ++k) {
        const double t = end + gridTime(k);
        if (t > lastScheduled + 0.8 * firingPeriod && t < end) firings.push_back({t, gridStrength(k)});
    }
    std::vector<float> engine = renderFirings(firings, length, makeNoise(length, 29));

    // The starter motor: a geared whine that spins up, sags on each compression and drops away
    // when the engine catches.
    std::vector<float> starter(length, 0.0f);
    double phase = 0;
    StateVariableFilter gearBand;
    gearBand.set(900.0, 2.0, rate);
    SynthRandom grit(31);
    for (size_t n = 0; n < length; ++n) {
        const double t = double(n) / rate;
        if (t < starterEngage || t > catchTime + 0.35) continue;
        const double spin = 1.0 - std::exp(-(t - starterEngage) / 0.06);
        const double load = 0.5 + 0.5 * std::cos(twoPi * 10.5 * (t - starterEngage - 0.12));
        const double overrun = t > catchTime ? 1.0 + 0.6 * (t - catchTime) / 0.35 : 1.0;
        const double hz = (190.0 - 28.0 * load) * spin * overrun;
        phase += hz / rate;
        phase -= std::floor(phase);
        const double saw = 2.0 * phase - 1.0;
        gearBand.process(saw + 0.3 * grit.signedUnit());
        double level = spin * (0.8 - 0.5 * load);
        if (t > catchTime) level *= std::max(0.0, 1.0 - (t - catchTime) / 0.35);
        starter[n] = float(level * (0.45 * saw + 0.6 * gearBand.band));
    }
    // The pinion slamming into the ring gear.
    SynthRandom clack(37);
    StateVariableFilter clackBand;
    clackBand.set(2600.0, 3.0, rate);
    for (size_t n = size_t(starterEngage * rate); n < size_t((starterEngage + 0.04) * rate); ++n) {
        const double t = double(n) / rate - starterEngage;
        clackBand.process(clack.signedUnit() * std::exp(-t / 0.006));
        starter[n] += float(1.6 * clackBand.band);
    }

    const float gain = engineGain();
    std::vector<float> idle = makeEngineIdle();
    std::vector<float> out(length);
    for (size_t n = 0; n < length; ++n) {
        const double t = double(n) / rate;
        const double mixed = double(engine[n]) * gain + 0.16 * starter[n];
        // Blend into the idle loop's own samples, aligned so the last sample here is the last of
        // the loop: the channel then goes on with the loop's first sample without a step.
        const long fromEnd = long(length) - long(n);
        const float loopSample = idle[size_t((long(loopLength) - fromEnd % loopLength) % loopLength)];
        double blend = 0;
        if (t >= blendTo) blend = 1;
        else if (t > blendFrom) blend = 0.5 - 0.5 * std::cos(3.141592653589793 * (t - blendFrom) / (blendTo - blendFrom));
        out[n] = float(mixed * (1.0 - blend) + loopSample * blend);
    }
    fadeEdges(out, size_t(0.004 * rate), 0);
    return out;
}

std::vector<float> makeEngineStop() {
    const double seconds = 1.7;
    const size_t length = size_t(seconds * rate);
    std::vector<Firing> firings;
    // Runs on at idle for a moment, then the fuel is cut: the firings weaken into compression puffs
    // and slow down, with one late cough, and the crankshaft rocks back once.
    double t = 0.0;
    int count = 0;
    while (t < 1.25) {
        double hz = 45.0;
        double strength = 1.0;
        if (t > 0.12) {
            const double x = (t - 0.12) / 1.1;
            hz = 45.0 * std::pow(1.0 - std::min(x, 0.93), 1.6) + 2.0;
            strength = t < 0.3 ? 0.7 : 0.28 * (1.0 - 0.5 * x);
        }
        if (count == 12) strength = 1.3;  // the cough
        firings.push_back({t * rate, strength * cylinderStrength[count % cylinders]});
        t += 1.0 / hz;
        ++count;
    }
    std::vector<float> out = renderFirings(firings, length, makeNoise(length, 41));
    scale(out, engineGain());
    // The rock-back: a dull low thump as the engine settles against compression.
    const double thumpAt = std::min(t, 1.3);
    for (size_t n = size_t(thumpAt * rate); n < length; ++n) {
        const double s = double(n) / rate - thumpAt;
        out[n] += float(0.12 * std::sin(twoPi * (55.0 * s - 40.0 * s * s)) * std::exp(-s / 0.07));
    }
    fadeEdges(out, size_t(0.015 * rate), size_t(0.25 * rate));
    return out;
}
