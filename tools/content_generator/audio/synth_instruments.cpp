// The music's instruments: FM, additive, subtractive and plucked-string voices and a drum kit.
#include "audio/synth_instruments.h"

#include <algorithm>
#include <cmath>

#include "audio/synth_core.h"

namespace {

// A sine table read with linear interpolation: the tunes call sine tens of millions of times.
struct SineTable {
    static constexpr int size = 4096;
    // The extra last entry repeats the start of the cycle, so interpolation can read index + 1
    // without wrapping.
    float values[size + 1];
    SineTable() {
        for (int i = 0; i <= size; ++i) values[i] = float(std::sin(twoPi * i / size));
    }
};
// Filled during static initialisation, so rendering a note from another file's static initialiser
// could read it too early.
const SineTable sineTable;

// Sine of a phase given in cycles.
inline float sine(double cycles) {
    // Truncation is far cheaper than floor on a plain x86-64 build.
    double wrapped = cycles - double(static_cast<long long>(cycles));
    // Truncation goes toward zero, so -0.25 stays -0.25 and needs this step to become 0.75.
    if (wrapped < 0) wrapped += 1.0;
    const double position = wrapped * SineTable::size;
    // A tiny negative phase can round up to exactly 1.0 after the addition above. The limit then
    // gives index 4095 with fraction 1, which is still inside the table.
    const int index = std::min(int(position), SineTable::size - 1);
    const float fraction = float(position - index);
    return sineTable.values[index] + fraction * (sineTable.values[index + 1] - sineTable.values[index]);
}

// Band-limited sawtooth by the polynomial step correction, phase in cycles, increment per sample.
inline double saw(double phase, double increment) {
    // The plain ramp climbs from -1 to 1 and drops at the wrap. The branches below bend the sample
    // on either side of that drop. The phase must already be wrapped to 0..1, and increment must
    // be positive.
    double value = 2.0 * phase - 1.0;
    if (phase < increment) {
        const double t = phase / increment;
        // Just after the wrap t runs from 0 to 1. At t = 0 the correction lifts -1 to 0, and at t
        // = 1 it has vanished, so it joins the ramp smoothly.
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        // Just before the wrap t runs from -1 to 0, and the correction pulls the value from the
        // ramp down toward 0, meeting the other branch there.
        value -= t * t + t + t + 1.0;
    }
    return value;
}

// The difference of two shifted saws is a pulse whose two edges both get the step correction. With
// width 0.3 it is -0.7 for the first 30% of the cycle and 0.3 for the rest, so its mean is zero.
inline double pulse(double phase, double increment, double width) {
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    return 0.5 * (saw(phase, increment) - saw(shifted, increment));
}

// e^(-t / time) at sample n, by one multiplication per sample instead of an exponential: the
// notes are read sample after sample, so n only grows.
struct Decay {
    // Holds the level at sample `reached`, starting from 1 at sample 0.
    double value = 1.0, factor;
    size_t reached = 0;
    // The level falls to 1/e after time * rate samples: 0.35 s at 44100 Hz is 15435 samples.
    Decay(double time, double rate) : factor(std::exp(-1.0 / (time * rate))) {}
    double at(size_t n) {
        while (reached < n) value *= factor, ++reached;
        if (value < 1e-20) value = 0;  // no denormals in long tails
        return value;
    }
};

// The hold-then-release gate every melodic note shares: 1 while held, falling to 0 over `release`.
inline double gate(double t, double held, double release) {
    if (t < held) return 1.0;
    const double x = (t - held) / release;
    // The square makes the fall end with no slope: halfway through the release the level is 0.25.
    // The release must be above zero.
    return x >= 1.0 ? 0.0 : (1.0 - x) * (1.0 - x);
}

// Frequency modulation with the modulator at the note's own pitch. The modulation depth falls with
// time, so the tone starts bright and mellows. As in the other voices, renderNote has already set
// the length of out.
void renderPiano(const NoteEvent& note, double rate, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    const double brightness = 0.6 + 0.8 * note.velocity;
    Decay decay0(0.35, rate);
    Decay decay1(0.08, rate);
    Decay decay2(0.002, rate);
    Decay decay3(1.6, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // At velocity 1 the index starts near 2.87 and settles toward 0.35, while softer notes
        // start duller.
        const double index = brightness * (1.8 * decay0.at(n) + 0.25);
        // The index is in radians but sine takes cycles, hence the division by twoPi.
        const double body = sine(f * t + index / twoPi * sine(f * t));
        // A bell-like partial at 14 times the pitch, which fades far sooner than the body.
        const double tine = 0.25 * sine(14.0 * f * t) * decay1.at(n);
        // One minus a fast decay is a rise of a few milliseconds, which prevents a click at the
        // start.
        const double amplitude = (1.0 - decay2.at(n)) * decay3.at(n) * gate(t, note.length, 0.25);
        out[n] = float(note.velocity * amplitude * (body + tine));
    }
}

// Three detuned saws through a slowly moving low-pass. The strings flag picks a brighter filter
// and a quicker rise and release.
void renderPad(const NoteEvent& note, double rate, std::vector<float>& out, bool strings) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    // The outer voices sit about 8 cents below and 9 above the note. The unequal offsets make them
    // beat against the middle voice at different speeds.
    const double detune[3] = {-0.0045, 0.0, 0.0052};
    // Staggered starting phases keep the three drops from lining up on the first cycle.
    double phases[3] = {0.1, 0.6, 0.35};
    StateVariableFilter filter;
    const double attack = strings ? 0.35 : 0.6;
    const double release = strings ? 0.5 : 0.9;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // Retuning costs sines, and the sweep is slow enough to update every 32 samples. Sample 0
        // is included, so the filter is tuned before its first use. The cutoff swings by 25%
        // either way, 1200 to 2000 Hz without strings.
        if ((n & 31) == 0) {
            const double cutoff = (strings ? 3600.0 : 1600.0) * (1.0 + 0.25 * std::sin(twoPi * 0.3 * t));
            filter.set(cutoff, 0.9, rate);
        }
        double sum = 0;
        for (int v = 0; v < 3; ++v) {
            const double increment = f * (1.0 + detune[v]) / rate;
            phases[v] += increment;
            // One subtraction is enough while the increment is below 1, and it keeps the phase in
            // the range saw needs.
            if (phases[v] >= 1.0) phases[v] -= 1.0;
            sum += saw(phases[v], increment);
        }
        filter.process(sum / 3.0);
        const double rise = std::min(1.0, t / attack);
        // The cubic curve starts and ends its rise without a corner. On a note shorter than the
        // attack the rise goes on under the falling gate.
        const double amplitude = rise * rise * (3.0 - 2.0 * rise) * gate(t, note.length, release);
        out[n] = float(note.velocity * amplitude * filter.low);
    }
}

void renderPluck(const NoteEvent& note, double rate, uint64_t seed, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    // Karplus-Strong: a burst of noise circulating in a delay line one period long.
    const double f = noteFrequency(note.pitch);
    // The line is read between its oldest two samples, and the averaging adds half a sample, so
    // the line is one sample longer than the delay that remains.
    const double delay = rate / f - 0.5;
    // At 44100 Hz and 440 Hz the delay is about 99.73, so length is 100 and fraction about 0.27.
    // Reading that far from the oldest sample toward the next, plus the half sample of averaging,
    // gives the full period of 100.23.
    const size_t length = size_t(std::ceil(delay));
    const double fraction = double(length) - delay;
    // At least two entries, so that the neighbour read below differs from the current one.
    std::vector<double> line(std::max<size_t>(length, 2), 0.0);
    SynthRandom random(seed);
    OnePole soften;
    // Harder notes start with brighter noise: the cutoff is 9000 Hz at velocity 1 and nears 4500
    // Hz at low velocity.
    soften.set(4500.0 + 4500.0 * note.velocity, rate);
    for (double& value : line) value = soften.process(random.signedUnit());
    size_t index = 0;
    double previous = 0;
    Decay decay0(0.001, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        const size_t next = (index + 1) % line.size();
        // Averaging two neighbours damps the highs; the fractional blend keeps the pitch in tune.
        const double current = line[index] * (1.0 - fraction) + line[next] * fraction;
        const double averaged = 0.5 * (current + previous);
        previous = current;
        // The loss applies once per trip round the line, so higher notes fade faster. At 440 Hz,
        // 0.997 alone leaves about 27% after one second. The lower factor after the note's end
        // damps the string quickly.
        const double decay = t < note.length ? 0.997 : 0.96;
        // Written only after both neighbours have been read, since this replaces the oldest sample
        // with the one that will come round a period later.
        line[index] = averaged * decay;
        index = next;
        out[n] = float(note.velocity * current * (1.0 - decay0.at(n)));
    }
}

// A pure sine carries the fundamental, and a filtered saw adds an edge that closes soon after the
// attack.
void renderBass(const NoteEvent& note, double rate, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    StateVariableFilter filter;
    double phase = 0;
    Decay decay0(0.09, rate);
    Decay decay1(0.004, rate);
    Decay decay2(0.2, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // At velocity 1 the cutoff falls from 1150 Hz toward 250 Hz. It is updated every 16
        // samples, starting with the first.
        if ((n & 15) == 0) filter.set(250.0 + 900.0 * note.velocity * decay0.at(n), 1.2, rate);
        const double increment = f / rate;
        phase += increment;
        if (phase >= 1.0) phase -= 1.0;
        filter.process(saw(phase, increment));
        // A quick rise to full level, then a slow settling to 75% for as long as the note is held.
        const double amplitude = (1.0 - decay1.at(n)) * (0.75 + 0.25 * decay2.at(n)) *
                                 gate(t, note.length, 0.07);
        out[n] = float(note.velocity * amplitude * (0.8 * sine(f * t) + 0.5 * filter.low));
    }
}

void renderFlute(const NoteEvent& note, double rate, uint64_t seed, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    SynthRandom random(seed);
    // Breath: a band of noise round the second harmonic, and the air of the embouchure above it.
    StateVariableFilter breath, air;
    breath.set(f * 2.0, 2.0, rate);
    air.set(6500.0, 0.8, rate);
    double phase = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // The vibrato waits 0.25 s and reaches its full 0.6% depth at 0.55 s, so short notes stay
        // steady.
        const double vibratoDepth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3));
        // The pitch varies, so the phase is summed sample by sample. It is left unwrapped because
        // sine wraps it, and the 2 and 3 times harmonics stay locked to it.
        phase += f * (1.0 + vibratoDepth * std::sin(twoPi * 5.2 * t)) / rate;
        // One noise value feeds both filters, so the two breath bands come from the same draw.
        const double noise = random.signedUnit();
        breath.process(noise);
        air.process(noise);
        const double tone = sine(phase) + 0.22 * sine(2.0 * phase) + 0.07 * sine(3.0 * phase);
        const double amplitude = std::min(1.0, t / 0.05) * gate(t, note.length, 0.12);
        out[n] = float(note.velocity * amplitude * (tone + 0.12 * breath.band + 0.08 * air.band));
    }
}

// Three decaying sines make the bar, with a very short noise burst for the mallet. The same seed
// gives the same burst.
void renderMarimba(const NoteEvent& note, double rate, uint64_t seed, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    SynthRandom random(seed);
    Decay decay0(0.45, rate);
    Decay decay1(0.06, rate);
    Decay decay2(0.015, rate);
    Decay decay3(0.002, rate);
    Decay decay4(0.0008, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // The upper partials at 3.93 and 9.4 times the pitch are not whole multiples, which gives
        // the wooden colour. They die in 0.06 s and 0.015 s against 0.45 s for the fundamental.
        const double bar = sine(f * t) * decay0.at(n) + 0.35 * sine(3.93 * f * t) * decay1.at(n) +
                           0.1 * sine(9.4 * f * t) * decay2.at(n);
        const double strike = random.signedUnit() * decay3.at(n) * 0.3;
        // The gate runs 0.3 s past the note and closes over 0.1 s, so the bar rings on for 0.4 s.
        // That must fit within the 0.45 s releaseTime allows.
        out[n] = float(note.velocity * (1.0 - decay4.at(n)) * gate(t, note.length + 0.3, 0.1) * (bar + strike));
    }
}

void renderSteelDrum(const NoteEvent& note, double rate, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    Decay decay0(0.02, rate);
    Decay decay1(0.12, rate);
    Decay decay2(0.4, rate);
    Decay decay3(0.2, rate);
    Decay decay4(0.001, rate);
    Decay decay5(0.7, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // The pan's note area rings with its octave and twelfth; the strike bends the pitch briefly.
        const double bend = 1.0 + 0.01 * decay0.at(n);
        // The strike starts 1% sharp and settles within a few hundredths of a second. All three
        // partials use this phase, so they bend together.
        const double phase = f * bend * t;
        const double index = 1.2 * decay1.at(n);
        const double tone = sine(phase + index / twoPi * sine(phase)) + 0.5 * sine(2.0 * phase) * decay2.at(n) +
                            0.25 * sine(3.0 * phase) * decay3.at(n);
        // Ringing on 0.2 s and closing over 0.15 s takes 0.35 s, inside the 0.4 s from
        // releaseTime.
        const double amplitude = (1.0 - decay4.at(n)) * decay5.at(n) * gate(t, note.length + 0.2, 0.15);
        out[n] = float(note.velocity * amplitude * tone);
    }
}

// A narrow pulse, softened by a fixed low-pass, for melody lines.
void renderSquareLead(const NoteEvent& note, double rate, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    const double f = noteFrequency(note.pitch);
    StateVariableFilter filter;
    filter.set(3800.0, 0.8, rate);
    double phase = 0;
    Decay decay0(0.15, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // The vibrato grows from nothing to 0.5% over the first 0.4 s, so the note starts on
        // pitch.
        const double vibrato = 1.0 + 0.005 * std::min(1.0, t / 0.4) * std::sin(twoPi * 5.5 * t);
        const double increment = f * vibrato / rate;
        phase += increment;
        if (phase >= 1.0) phase -= 1.0;
        filter.process(pulse(phase, increment, 0.3));
        // A 10 ms rise, then a settling to 70% of the level while the note is held.
        const double amplitude = std::min(1.0, t / 0.01) * (0.7 + 0.3 * decay0.at(n)) * gate(t, note.length, 0.1);
        out[n] = float(note.velocity * amplitude * filter.low);
    }
}

void renderKick(const NoteEvent& note, double rate, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    Decay decay0(0.035, rate);
    Decay decay1(0.22, rate);
    Decay decay2(0.003, rate);
    Decay decay3(0.0006, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        // Sweeps from 150 Hz to 48 Hz; the phase is the sweep's integral.
        const double phase = 48.0 * t + 102.0 * 0.035 * (1.0 - decay0.at(n));
        const double body = sine(phase) * decay1.at(n);
        // A very short 1800 Hz tick marks the beat where the low body alone would sound soft.
        const double click = sine(1800.0 * t) * decay2.at(n) * 0.25;
        out[n] = float(note.velocity * (1.0 - decay3.at(n)) * (body + click));
    }
}

// Six percussion sounds share this path: filtered noise plus an optional decaying tone, set apart
// by the values chosen in the switch. The note's length plays no part.
void renderNoiseHit(const NoteEvent& note, double rate, uint64_t seed, std::vector<float>& out) {
    const double secondsPerSample = 1.0 / rate;
    SynthRandom random(seed);
    StateVariableFilter filter;
    // These defaults stand wherever a case sets nothing. Hats, shaker and cymbal leave toneLevel
    // at 0 and so are pure noise.
    double toneLevel = 0, toneHz = 0, noiseDecay = 0.05, toneDecay = 0.05, attack = 0.0005;
    bool highPass = false;
    switch (note.instrument) {
    case Instrument::Snare:
        filter.set(3800.0, 0.8, rate);
        toneLevel = 0.55, toneHz = 190.0, noiseDecay = 0.11, toneDecay = 0.06;
        break;
    case Instrument::ClosedHat:
        filter.set(8000.0, 0.7, rate);
        highPass = true, noiseDecay = 0.028;
        break;
    case Instrument::OpenHat:
        filter.set(7500.0, 0.7, rate);
        highPass = true, noiseDecay = 0.18;
        break;
    case Instrument::Shaker:
        filter.set(6000.0, 1.5, rate);
        // The slower 12 ms rise gives a swish instead of a hit.
        noiseDecay = 0.045, attack = 0.012;
        break;
    case Instrument::Cymbal:
        filter.set(6500.0, 0.6, rate);
        highPass = true, noiseDecay = 1.2, attack = 0.002;
        break;
    case Instrument::Tom:
    default:
        filter.set(900.0, 1.0, rate);
        // Only here does the written pitch matter; the other cases ignore it.
        toneLevel = 1.0, toneHz = noteFrequency(note.pitch), noiseDecay = 0.03, toneDecay = 0.25;
        break;
    }
    Decay decay0(noiseDecay, rate);
    Decay decay1(0.03, rate);
    Decay decay2(toneDecay, rate);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) * secondsPerSample;
        filter.process(random.signedUnit());
        // The high-pass output keeps the whole top end for hats and cymbal, while the band output
        // gives the others a more focused noise.
        const double noise = (highPass ? filter.high : filter.band) * decay0.at(n);
        // A tom starts 30% sharp and drops to its pitch, like a struck skin.
        const double bend = note.instrument == Instrument::Tom ? 1.0 + 0.3 * decay1.at(n) : 1.0;
        const double tone = toneLevel * sine(toneHz * bend * t) * decay2.at(n);
        // Every case leaves attack above zero, which this division needs.
        out[n] = float(note.velocity * std::min(1.0, t / attack) * (noise + tone));
    }
}

}  // namespace

// Seconds rendered after a melodic note ends, or the whole length of a drum. Each value must cover
// the voice's own gate: the warm pad releases over 0.9 s and gets 0.95 s. If a release is
// lengthened without this, the tail is cut.
double releaseTime(Instrument instrument) {
    switch (instrument) {
    case Instrument::None: return 0.0;
    case Instrument::ElectricPiano: return 0.3;
    case Instrument::WarmPad: return 0.95;
    case Instrument::StringPad: return 0.55;
    case Instrument::Pluck: return 0.35;
    case Instrument::Bass: return 0.08;
    case Instrument::Flute: return 0.13;
    case Instrument::Marimba: return 0.45;
    case Instrument::SteelDrum: return 0.4;
    case Instrument::SquareLead: return 0.11;
    case Instrument::Kick: return 0.6;
    case Instrument::Snare: return 0.45;
    case Instrument::ClosedHat: return 0.12;
    case Instrument::OpenHat: return 0.6;
    case Instrument::Shaker: return 0.2;
    case Instrument::Tom: return 0.8;
    case Instrument::Cymbal: return 2.5;
    }
    // Reached only by a value that matches no case above.
    return 0.3;
}

// Sizes and clears out, then lets one voice fill it from the note's start. The seed reaches only
// the voices that use noise, so equal arguments give equal samples. An Instrument::None note
// yields an empty buffer.
void renderNote(const NoteEvent& note, int sampleRate, uint64_t seed, std::vector<float>& out) {
    if (note.instrument == Instrument::None) {
        out.clear();
        return;
    }
    const bool drum = isDrum(note.instrument);
    // A drum ignores how long its note is written, so its sound is not stretched or cut by the
    // score.
    const double seconds = (drum ? 0.0 : note.length) + releaseTime(note.instrument);
    // The extra sample keeps the buffer from being empty, and assign discards whatever an earlier
    // note left in a reused vector.
    out.assign(size_t(seconds * sampleRate) + 1, 0.0f);
    const double rate = sampleRate;
    switch (note.instrument) {
    case Instrument::ElectricPiano: renderPiano(note, rate, out); break;
    case Instrument::WarmPad: renderPad(note, rate, out, false); break;
    case Instrument::StringPad: renderPad(note, rate, out, true); break;
    case Instrument::Pluck: renderPluck(note, rate, seed, out); break;
    case Instrument::Bass: renderBass(note, rate, out); break;
    case Instrument::Flute: renderFlute(note, rate, seed, out); break;
    case Instrument::Marimba: renderMarimba(note, rate, seed, out); break;
    case Instrument::SteelDrum: renderSteelDrum(note, rate, out); break;
    case Instrument::SquareLead: renderSquareLead(note, rate, out); break;
    case Instrument::Kick: renderKick(note, rate, out); break;
    case Instrument::Snare:
    case Instrument::ClosedHat:
    case Instrument::OpenHat:
    case Instrument::Shaker:
    case Instrument::Tom:
    case Instrument::Cymbal: renderNoiseHit(note, rate, seed, out); break;
    case Instrument::None: break;
    }
    // Every note ends at silence, so a cut-off release never leaves a step behind.
    const size_t tail = std::min(out.size(), size_t(0.004 * sampleRate));
    // Counts back from the end, so the last sample is multiplied by 0. At 44100 Hz the ramp covers
    // 176 samples, which matters most for voices with no gate, such as the pluck and the drums.
    for (size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= float(i) / float(tail);
}
