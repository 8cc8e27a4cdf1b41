// Music composition: chords voiced with smooth voice leading, a bass line, drum patterns and a
// melody built from a repeated motif that answers itself and comes home at the end of a phrase.
#include "audio/music_score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "audio/synth_core.h"

namespace {

// Semitones above the tonic for each of the seven scale degrees. degreeSemitones indexes these
// with 0 to 6 after taking out whole octaves.
const int majorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// One sounded span on the sixteenth grid, shared by the melody rhythms and the chord and bass
// patterns. Steps that no hit covers are rests, so a rhythm whose first hit is at step 2 begins
// with an eighth of silence.
struct Hit {
    int step;    // sixteenths from the bar start
    int length;  // sixteenths
};
using Rhythm = std::vector<Hit>;

// Melody rhythms, one bar each.
const Rhythm calmRhythms[] = {
    {{0, 6}, {6, 2}, {8, 8}},
    {{0, 4}, {4, 4}, {8, 4}, {12, 4}},
    {{0, 12}, {12, 4}},
    {{2, 2}, {4, 4}, {8, 6}, {14, 2}},
    {{0, 4}, {4, 2}, {6, 6}, {12, 4}},
};
// Cadence bars end on a long note. melodyFor steers the last hit of these rhythms to a chord tone
// or to home, so the last entry has to be the resting note.
const Rhythm calmHalfCadence = {{0, 4}, {4, 12}};
const Rhythm calmFullCadence = {{0, 16}};
const Rhythm busyRhythms[] = {
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
    {{0, 4}, {6, 2}, {8, 2}, {10, 4}, {14, 2}},
    {{2, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
    {{0, 2}, {2, 4}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
};
const Rhythm busyHalfCadence = {{0, 4}, {4, 4}, {8, 8}};
const Rhythm busyFullCadence = {{0, 6}, {6, 10}};

// Holds a scale degree, not a pitch. playMelody turns it into a pitch when the section is played,
// so one stored melody serves each section of the same name.
struct MelodyNote {
    int bar;  // within the section
    Hit hit;
    int degree;  // diatonic steps from the lead's home note
};

// Division rounding towards minus infinity for a positive b, where plain int division would round
// towards zero. With b = 7, -1 and -7 both give -1 and -8 gives -2, so degrees below home land in
// the octave beneath.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Builds one score, bar by bar, by appending notes to shared state. It keeps a reference to the
// style, which must outlive it, and compose is meant to run once per object because the score is
// never cleared.
class Composer {
public:
    explicit Composer(const TuneStyle& style)
        : style(style), random(style.seed), scale(style.minor ? minorScale : majorScale) {
        // Four beats to the bar: at 84 beats per minute a bar lasts 240 / 84 = 2.857 seconds.
        // stepTime and add scale by this, so it has to be set before any note is added.
        score.barSeconds = 4.0 * 60.0 / style.beatsPerMinute;
    }

    // Walks the sections in order, with bar counting through the whole tune and b within the
    // section. The order of the play calls matters: each added note draws from the shared random
    // stream, so moving or adding one changes the timing and velocity of those after it.
    Score compose() {
        int bar = 0;
        const int totalBars = countBars();
        for (size_t s = 0; s < style.sections.size(); ++s) {
            const Section& section = style.sections[s];
            const std::vector<MelodyNote>& melody = melodyFor(section);
            for (int b = 0; b < int(section.chords.size()); ++b, ++bar) {
                // A looping tune has no final bar, so its last bar plays the normal patterns and
                // leads back to the start.
                const bool finalBar = !style.loops && bar == totalBars - 1;
                const int next = nextChord(s, b);
                const bool sectionStart = b == 0 && s > 0;
                const bool sectionEnd = b == int(section.chords.size()) - 1;
                playChords(bar, section, section.chords[b], finalBar);
                playBass(bar, section, section.chords[b], next, finalBar);
                // The section end is passed on only when another section follows, so neither a
                // loop's last bar nor the final bar of an ending tune gets a drum fill.
                playDrums(bar, section, sectionStart, sectionEnd && !finalBar && s + 1 < style.sections.size(), finalBar);
                if (section.melody)
                    for (const MelodyNote& note : melody)
                        if (note.bar == b) playMelody(bar, note, section.chords[b], section.intensity, finalBar);
            }
        }
        // Nominal length without any ring-out. renderScore cuts a looping theme to exactly this,
        // so it must stay a whole number of bars.
        score.musicSeconds = totalBars * score.barSeconds;
        // Notes were appended part by part, with strums and jitter shifting their starts. The
        // renderer picks alternating drum takes in list order, so the list has to follow time.
        std::sort(score.notes.begin(), score.notes.end(),
                  [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
        return score;
    }

private:
    const TuneStyle& style;
    // Used only by add, for timing and velocity. Melody choices draw from a separate generator in
    // melodyFor, so changing an accompaniment pattern leaves the tune itself alone.
    SynthRandom random;
    const int* scale;
    Score score;
    // Finished melodies by section name. compose holds a reference into this map while playing a
    // section, which stays valid because a std::map does not move its elements on insertion.
    std::map<char, std::vector<MelodyNote>> melodies;
    // The last voicing of each part, kept apart so that pad and comp each move smoothly from their
    // own previous chord.
    std::vector<int> padVoicing, compVoicing;

    int countBars() const {
        int bars = 0;
        for (const Section& section : style.sections) bars += int(section.chords.size());
        return bars;
    }

    // The chord after bar b of section s; a loop's last bar leads into its first.
    int nextChord(size_t s, int b) const {
        const Section& section = style.sections[s];
        if (b + 1 < int(section.chords.size())) return section.chords[b + 1];
        // Reads the first chord of the following section, so each section needs at least one
        // chord.
        if (s + 1 < style.sections.size()) return style.sections[s + 1].chords[0];
        return style.sections[0].chords[0];
    }

    // Semitones above the tonic of a diatonic degree (any integer, octaves included).
    int degreeSemitones(int degree) const {
        // Degree 9 in major is octave 1 plus scale step 2, giving 12 + 4 = 16. Degree -3 is octave
        // -1 plus step 4, giving -12 + 7 = -5.
        const int octave = floorDiv(degree, 7);
        return 12 * octave + scale[degree - 7 * octave];
    }

    // Pitch classes of the chord on a root degree; in minor the dominant takes the leading tone.
    std::vector<int> chordClasses(int root, bool seventh) const {
        std::vector<int> classes;
        for (int i = 0; i < (seventh ? 4 : 3); ++i) {
            int semitones = degreeSemitones(root + 2 * i);
            // i == 1 is the chord's third. In minor the dominant's third is degree 6, 10 semitones
            // up, and becomes 11, a semitone below the tonic.
            if (style.minor && ((root % 7) == 4) && i == 1) semitones += 1;
            classes.push_back(((semitones % 12) + 12) % 12);
        }
        return classes;
    }

    // The inversion of the chord within [low, high] that moves least from the previous voicing.
    std::vector<int> voiceChord(const std::vector<int>& classes, std::vector<int>& previous, int low, int high) {
        // Tries each chord tone as the lowest note, in two octaves, stacking the others as closely
        // as possible above it. The lowest chord tone at or above low gives a stack that spans
        // less than an octave, so with the ranges used here, 19 semitones wide, at least one
        // candidate fits and the result is not empty.
        std::vector<int> best;
        double bestCost = 1e9;
        for (size_t rotation = 0; rotation < classes.size(); ++rotation) {
            for (int octaveShift = 0; octaveShift < 2; ++octaveShift) {
                std::vector<int> notes;
                // The first pitch at or above low with the wanted pitch class. The double
                // remainder keeps the offset in 0 to 11 even when the difference is negative.
                int pitch = low + ((style.tonic + classes[rotation] - low) % 12 + 12) % 12 + 12 * octaveShift;
                notes.push_back(pitch);
                for (size_t i = 1; i < classes.size(); ++i) {
                    const int pc = classes[(rotation + i) % classes.size()];
                    int nextPitch = pitch + 1;
                    while (((nextPitch - style.tonic - pc) % 12 + 12) % 12 != 0) ++nextPitch;
                    notes.push_back(nextPitch);
                    pitch = nextPitch;
                }
                if (notes.back() > high) continue;
                double cost = 0;
                // Voices are compared one by one, which needs equal counts. At the first chord, or
                // when a triad follows a seventh chord, the voicing centred best in the range wins
                // instead. For the menu's first pad chord the range is 53 to 72: 53 57 60 64
                // averages 58.5 and costs 4, while 57 60 64 65 averages 61.5, costs 1 and is
                // chosen.
                if (previous.size() == notes.size()) {
                    for (size_t i = 0; i < notes.size(); ++i) cost += std::abs(notes[i] - previous[i]);
                } else {
                    double mean = 0;
                    for (int n : notes) mean += n;
                    cost = std::fabs(mean / notes.size() - (low + high) / 2.0);
                }
                if (cost < bestCost) bestCost = cost, best = notes;
            }
        }
        previous = best;
        return best;
    }

    // Time of a sixteenth step in a bar, with the off-beat eighths swung.
    double stepTime(int bar, double step) const {
        const double beat = std::floor(step / 4.0);
        const double within = step - 4.0 * beat;
        // Swing is the share of a beat taken by its first eighth. At 0.5 the grid is unchanged; at
        // 0.63 step 2 moves to 2.52 and step 3 to 3.26, while steps 0 and 4 stay on the beat.
        const double swungEighth = 4.0 * style.swing;
        const double mapped = within < 2.0 ? within / 2.0 * swungEighth
                                            : swungEighth + (within - 2.0) / 2.0 * (4.0 - swungEighth);
        return (bar * 16.0 + beat * 4.0 + mapped) * score.barSeconds / 16.0;
    }

    // The single way into the score. Jitter is in seconds, and a jitter of 0 still consumes a
    // random draw. Only the start is swung; the length is counted in even sixteenths.
    void add(Instrument instrument, int bar, double step, double lengthSteps, double pitch, double velocity,
             double jitter = 0.004) {
        // Jitter could pull the first notes before time 0. The renderer converts the start to an
        // unsigned sample index, so it must not be negative.
        const double start = std::max(0.0, stepTime(bar, step) + jitter * random.signedUnit());
        const double length = lengthSteps * score.barSeconds / 16.0;
        const double humanVelocity = std::clamp(velocity * (0.92 + 0.16 * random.unit()), 0.0, 1.0);
        score.notes.push_back({start, length, pitch, humanVelocity, instrument});
    }

    void playChords(int bar, const Section& section, int root, bool finalBar) {
        // Calm tunes colour their chords with sevenths, except on the dominant, which stays a
        // triad. Busy tunes use triads throughout.
        const bool sevenths = !style.busyMelody && (root % 7) != 4;
        const std::vector<int> classes = chordClasses(root, sevenths);
        if (style.pad != Instrument::None) {
            const std::vector<int> voicing = voiceChord(classes, padVoicing, style.tonic + 12, style.tonic + 31);
            for (int pitch : voicing)
                add(style.pad, bar, 0, finalBar ? 24 : 16, pitch, 0.22 + 0.12 * section.intensity, 0.0);
        }
        if (style.compStyle == ChordStyle::None) return;
        const std::vector<int> voicing = voiceChord(classes, compVoicing, style.tonic + 14, style.tonic + 33);
        const double level = 0.3 + 0.25 * section.intensity;
        // The closing chord is spread slightly from the bottom up and held for the whole bar,
        // whatever the comp style.
        if (finalBar) {
            for (size_t i = 0; i < voicing.size(); ++i) add(style.comp, bar, 0.15 * i, 16, voicing[i], level);
            return;
        }
        switch (style.compStyle) {
        case ChordStyle::PianoComp: {
            const Hit hits[] = {{0, 4}, {6, 2}, {8, 4}, {12, 2}, {14, 2}};
            for (const Hit& hit : hits) {
                // Quiet sections keep just the hits on steps 0 and 8.
                if (section.intensity < 0.5 && hit.step % 8 != 0) continue;
                for (size_t i = 0; i < voicing.size(); ++i)
                    add(style.comp, bar, hit.step + 0.08 * i, hit.length * 0.9, voicing[i],
                        level * (hit.step % 8 == 0 ? 1.0 : 0.8));
            }
            break;
        }
        case ChordStyle::OffbeatSkank:
            for (int step = 2; step < 16; step += 4)
                for (size_t i = 0; i < voicing.size(); ++i)
                    add(style.comp, bar, step + 0.05 * i, 1.4, voicing[i], level);
            break;
        case ChordStyle::Arpeggio: {
            // Up and back down the voicing, with the root an octave higher at the top.
            std::vector<int> line = voicing;
            // The top note is the lowest note of the current inversion, an octave up.
            line.push_back(voicing[0] + 12);
            std::vector<int> order;
            for (size_t i = 0; i < line.size(); ++i) order.push_back(int(i));
            for (int i = int(line.size()) - 2; i > 0; --i) order.push_back(i);
            // Eight eighths per bar, each held for two so neighbours overlap. A seventh chord
            // gives an order of 0 1 2 3 4 3 2 1, exactly one bar; a triad gives six entries, so
            // the bar plays 0 1 2 3 2 1 0 1.
            for (int k = 0; k < 8; ++k)
                add(style.comp, bar, 2 * k, 4, line[order[k % order.size()]], level * (k % 2 == 0 ? 0.9 : 0.7));
            break;
        }
        case ChordStyle::None: break;
        }
    }

    int bassPitch(int degree) const {
        int pitch = style.tonic + degreeSemitones(((degree % 7) + 7) % 7);
        // Keeps roots between 4 semitones below the tonic and 7 above. In major the dominant stays
        // at +7, while the submediant drops from +9 to -3.
        if (pitch > style.tonic + 7) pitch -= 12;
        return pitch;
    }

    void playBass(int bar, const Section& section, int root, int next, bool finalBar) {
        const int rootPitch = bassPitch(root);
        const int fifth = rootPitch + 7;
        const int nextPitch = bassPitch(next);
        // A semitone from the next root, on the side the line comes from: moving from 43 up to 48
        // gives 47. When the next root is lower or the same, it lies a semitone above.
        const int approach = nextPitch + (nextPitch > rootPitch ? -1 : 1);
        const double level = 0.6 + 0.3 * section.intensity;
        if (finalBar) {
            add(Instrument::Bass, bar, 0, 14, rootPitch, level, 0.0);
            return;
        }
        switch (style.bass) {
        case BassStyle::LongRoots:
            if (section.intensity < 0.5) {
                add(Instrument::Bass, bar, 0, 15.5, rootPitch, level);
            } else {
                add(Instrument::Bass, bar, 0, 9.5, rootPitch, level);
                // Takes the lower fifth unless it falls more than 5 semitones below the tonic.
                // With tonic 41, root 41 gets 36, but root 38 would need 33 and so gets 45.
                add(Instrument::Bass, bar, 10, 5.5, fifth - 12 >= style.tonic - 5 ? fifth - 12 : fifth, level * 0.8);
            }
            break;
        case BassStyle::Calypso: {
            const Hit hits[] = {{0, 3}, {3, 3}, {6, 2}, {8, 3}, {11, 3}, {14, 2}};
            const int pitches[] = {rootPitch, rootPitch, fifth, rootPitch, rootPitch + 12, approach};
            for (int i = 0; i < 6; ++i) {
                // Quiet sections drop the hits at steps 3 and 11, leaving the root on both half
                // bars and the pickups into them.
                if (section.intensity < 0.5 && (i == 1 || i == 4)) continue;
                add(Instrument::Bass, bar, hits[i].step, hits[i].length * 0.85, pitches[i], level * (i % 3 == 0 ? 1.0 : 0.8));
            }
            break;
        }
        case BassStyle::DrivingEighths:
            for (int k = 0; k < 8; ++k) {
                int pitch = (k == 3 || k == 7) ? rootPitch + 12 : rootPitch;
                // The last eighth leads into a new chord; if the chord stays, it keeps the octave
                // jump.
                if (k == 7 && next != root) pitch = approach;
                add(Instrument::Bass, bar, 2 * k, 1.7, pitch, level * (k % 2 == 0 ? 1.0 : 0.75));
            }
            break;
        case BassStyle::Walking: {
            // The third is added as a distance from the root because bassPitch may have dropped
            // the root an octave. It comes out as 3 or 4 semitones depending on the degree.
            const int third = rootPitch + degreeSemitones(root + 2) - degreeSemitones(root);
            const int pitches[] = {rootPitch, third, fifth, approach};
            for (int k = 0; k < 4; ++k) add(Instrument::Bass, bar, 4 * k, 3.6, pitches[k], level * (k == 0 ? 1.0 : 0.8));
            break;
        }
        }
    }

    // Patterns thicken as intensity passes fixed thresholds, so a section's intensity chooses its
    // drum parts as well as the level of the other instruments.
    void playDrums(int bar, const Section& section, bool sectionStart, bool sectionEnd, bool finalBar) {
        const double i = section.intensity;
        if (finalBar) {
            add(Instrument::Kick, bar, 0, 1, 36, 0.8, 0.0);
            add(Instrument::Cymbal, bar, 0, 1, 60, 0.45, 0.0);
            return;
        }
        if (sectionStart && i >= 0.75 && style.drums != DrumStyle::Brushed)
            add(Instrument::Cymbal, bar, 0, 1, 60, 0.3);
        const bool fill = sectionEnd && i >= 0.7;
        // A fill takes over the last beat, steps 12 to 15. Patterns that loop up to fillFrom stop
        // their closed hats there, and the backbeat snare on step 12 is left out so that it does
        // not double the fill.
        const int fillFrom = fill ? 12 : 16;
        switch (style.drums) {
        case DrumStyle::Brushed:
            for (int step = 0; step < 16; step += 2) add(Instrument::Shaker, bar, step, 1, 60, step % 4 == 2 ? 0.32 : 0.2);
            if (i >= 0.6) {
                add(Instrument::Kick, bar, 0, 1, 36, 0.5);
                add(Instrument::Kick, bar, 10, 1, 36, 0.3);
                add(Instrument::Snare, bar, 8, 1, 60, 0.16);
            }
            break;
        case DrumStyle::Soft:
            add(Instrument::Kick, bar, 0, 1, 36, 0.7);
            add(Instrument::Kick, bar, 10, 1, 36, 0.45);
            if (i >= 0.5) {
                add(Instrument::Snare, bar, 4, 1, 60, 0.4);
                if (!fill) add(Instrument::Snare, bar, 12, 1, 60, 0.4);
            }
            for (int step = 0; step < 16; step += 2) add(Instrument::ClosedHat, bar, step, 1, 60, step % 4 == 0 ? 0.3 : 0.2);
            if (i >= 0.8)
                for (int step = 1; step < 16; step += 2) add(Instrument::Shaker, bar, step, 1, 60, 0.12);
            break;
        case DrumStyle::Calypso:
            for (int step = 0; step < 16; step += 4) add(Instrument::Kick, bar, step, 1, 36, 0.75);
            if (i >= 0.5) {
                add(Instrument::Snare, bar, 4, 1, 60, 0.5);
                if (!fill) add(Instrument::Snare, bar, 12, 1, 60, 0.5);
                if (i >= 0.7) {
                    add(Instrument::Snare, bar, 7, 1, 60, 0.16);
                    if (!fill) add(Instrument::Snare, bar, 15, 1, 60, 0.16);
                }
            }
            for (int step = 0; step < fillFrom; ++step) add(Instrument::ClosedHat, bar, step, 1, 60, step % 4 == 2 ? 0.36 : 0.14);
            // Counts bars from the start of the tune, not of the section, so the open hat falls on
            // every second bar at most.
            if (bar % 2 == 1 && i >= 0.7 && !fill) add(Instrument::OpenHat, bar, 14, 1, 60, 0.22);
            for (int step = 0; step < 16; step += 2) add(Instrument::Shaker, bar, step + 1, 1, 60, 0.16);
            break;
        case DrumStyle::Driving: {
            const int kicks[] = {0, 3, 6, 8, 11};
            for (int step : kicks) add(Instrument::Kick, bar, step, 1, 36, step % 8 == 0 ? 0.8 : 0.55);
            if (i >= 0.5) {
                add(Instrument::Snare, bar, 4, 1, 60, 0.6);
                if (!fill) add(Instrument::Snare, bar, 12, 1, 60, 0.6);
            }
            for (int step = 0; step < fillFrom; step += 2) add(Instrument::ClosedHat, bar, step, 1, 60, step % 4 == 0 ? 0.34 : 0.22);
            if (i >= 0.9 && !fill) add(Instrument::OpenHat, bar, 14, 1, 60, 0.2);
            break;
        }
        case DrumStyle::Shuffle:
            add(Instrument::Kick, bar, 0, 1, 36, 0.7);
            add(Instrument::Kick, bar, 8, 1, 36, 0.6);
            add(Instrument::Kick, bar, 10, 1, 36, 0.35);
            if (i >= 0.5) {
                add(Instrument::Snare, bar, 4, 1, 60, 0.5);
                if (!fill) add(Instrument::Snare, bar, 12, 1, 60, 0.5);
            }
            // Written on plain eighths; the shuffle feel comes from stepTime delaying the
            // off-beats.
            for (int step = 0; step < fillFrom; step += 2) add(Instrument::ClosedHat, bar, step, 1, 60, step % 4 == 0 ? 0.3 : 0.2);
            for (int step = 2; step < 16; step += 4) add(Instrument::Shaker, bar, step, 1, 60, 0.14);
            break;
        }
        if (fill) {
            // Four sixteenths growing louder into the next section. The toms also descend: 52, 49,
            // 46, 43.
            for (int k = 0; k < 4; ++k) {
                if (style.drums == DrumStyle::Driving || style.drums == DrumStyle::Shuffle)
                    add(Instrument::Tom, bar, 12 + k, 1, 52 - 3 * k, 0.35 + 0.08 * k);
                else
                    add(Instrument::Snare, bar, 12 + k, 1, 60, 0.25 + 0.1 * k);
            }
        }
    }

    void playMelody(int bar, const MelodyNote& note, int root, double intensity, bool finalBar) {
        // Degree 0 of the melody. With tonic 43 and lead octave 2 it is 67, so degree 2 in major
        // sounds at 71.
        const int home = style.tonic + 12 * style.leadOctave;
        int pitch = home + degreeSemitones(note.degree);
        // Over the dominant of a minor key the seventh is raised, as it is in the chord.
        if (style.minor && root % 7 == 4 && ((note.degree % 7) + 7) % 7 == 6) pitch += 1;
        // Held notes sound for most of their length so phrases breathe between notes.
        const double legato = style.busyMelody ? 0.8 : 0.93;
        // In the final bar each note gets a full bar, which works because melodyFor gives that bar
        // a single hit.
        const double length = finalBar ? 16.0 : note.hit.length * legato;
        const bool strong = note.hit.step % 8 == 0;
        add(style.lead, bar, note.hit.step, length, pitch, (0.62 + 0.15 * intensity) * (strong ? 1.0 : 0.85));
    }

    // Degrees of a chord's tones within one octave of scale steps.
    bool isChordTone(int degree, int root) const {
        // Root, third and fifth in any octave. Sevenths do not count, even when the accompaniment
        // plays them.
        const int d = ((degree - root) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }

    // Searches outwards from the target, trying the given direction, 1 or -1, first. Any degree is
    // at most one step from a chord tone, so direction matters only for ties: degree 1 over the
    // tonic becomes 2 going up and 0 going down.
    int nearestChordTone(int target, int root, int direction) const {
        for (int distance = 0; distance < 4; ++distance) {
            const int first = target + distance * direction, second = target - distance * direction;
            if (isChordTone(first, root)) return first;
            if (isChordTone(second, root)) return second;
        }
        return target;
    }

    // Composes a section's melody once and reuses it for later sections of the same name. It is
    // fitted to the chords of the first such section, so sections sharing a name should share
    // their chords and their melody flag.
    const std::vector<MelodyNote>& melodyFor(const Section& section) {
        auto found = melodies.find(section.name);
        if (found != melodies.end()) return found->second;
        std::vector<MelodyNote>& melody = melodies[section.name];
        if (!section.melody) return melody;
        // Seeding from the style and the section name makes the melody independent of the order in
        // which sections and accompaniment are generated.
        SynthRandom local(style.seed * 131 + uint64_t(section.name));
        const Rhythm* library = style.busyMelody ? busyRhythms : calmRhythms;
        // Must match the number of entries in both rhythm tables.
        const int librarySize = 5;
        const Rhythm& halfCadence = style.busyMelody ? busyHalfCadence : calmHalfCadence;
        const Rhythm& fullCadence = style.busyMelody ? busyFullCadence : calmFullCadence;
        const int first = local.below(librarySize);
        // An offset of 1 to 4 around the five rhythms, so it differs from first: 3 with a draw of
        // 3 gives 7 % 5 = 2.
        const int second = (first + 1 + local.below(librarySize - 1)) % librarySize;
        int third = local.below(librarySize);
        if (third == first) third = (third + 2) % librarySize;

        const int bars = int(section.chords.size());
        // Compares addresses, so the section passed in has to be the element of style.sections and
        // not a copy.
        const bool finalSection = &section == &style.sections.back() && !style.loops;
        std::vector<int> motif;  // the first bar's degrees relative to its first note
        int motifStart = 0;
        int previous = 2;  // start on the third above home
        int direction = 1;
        for (int b = 0; b < bars; ++b) {
            const int inPhrase = b % 4;
            const bool lastBar = b == bars - 1;
            const Rhythm* rhythm;
            bool full = false;
            // The order of the tests sets priority. An eight-bar section reads first, second,
            // first, half cadence, first, second, third, full cadence.
            if (lastBar) rhythm = &fullCadence, full = true;
            else if (inPhrase == 3) rhythm = &halfCadence;
            else if (inPhrase == 1) rhythm = &library[second];
            else if (b % 8 == 6) rhythm = &library[third];
            else rhythm = &library[first];
            // One whole-bar note, even in busy tunes, to suit the full-bar length playMelody uses
            // at the end.
            if (finalSection && lastBar) rhythm = &calmFullCadence;
            const int root = section.chords[b];
            // Bars that use the first rhythm restate the motif, moved onto their own chord.
            const bool restate = !motif.empty() && rhythm == &library[first] && motif.size() == rhythm->size();
            int base = previous;
            // Bar 2 of each eight starts the motif one step higher before snapping to a chord
            // tone, so that the repeat climbs.
            if (restate) base = nearestChordTone(motifStart + (b % 8 == 2 ? 1 : 0), root, 1);
            for (size_t k = 0; k < rhythm->size(); ++k) {
                const Hit& hit = (*rhythm)[k];
                // Notes on half bars and long notes are heard against the harmony, so they are
                // moved to chord tones; the others may pass between.
                const bool strong = hit.step % 8 == 0 || hit.length >= 6;
                const bool cadenceNote = (inPhrase == 3 || lastBar) && k + 1 == rhythm->size();
                int degree;
                if (restate) {
                    degree = base + motif[k];
                    if (strong) degree = nearestChordTone(degree, root, direction);
                } else {
                    // Phrases rise through their first half and fall back through the second.
                    direction = inPhrase < 2 ? 1 : -1;
                    if (local.unit() < 0.25) direction = -direction;
                    const double r = local.unit();
                    // Mostly single steps: 65% move one degree, 25% two, and 10% repeat the note.
                    const int stepSize = r < 0.65 ? 1 : (r < 0.9 ? 2 : 0);
                    degree = previous + direction * stepSize;
                    // A bar entering off the beat moves by exactly one step, so it neither repeats
                    // nor leaps from the previous bar.
                    if (k == 0 && b > 0 && !strong) degree = previous + direction;
                    if (strong) degree = nearestChordTone(degree, root, direction);
                }
                if (cadenceNote) {
                    // Rounds to the nearest multiple of 7: from 3 the tune falls to 0, from 4 it
                    // rises to 7. Over another chord it rests on the nearest chord tone,
                    // preferring the lower.
                    if (full && (root % 7) == 0) {
                        // Home, from whichever side is nearer.
                        degree = int(std::lround(previous / 7.0)) * 7;
                    } else {
                        degree = nearestChordTone(previous, root, -1);
                    }
                }
                // Turns the line back by two degrees when it leaves the range -3 to 9, so 10
                // becomes 8 and the line heads down.
                if (degree > 9) degree -= 2, direction = -1;
                if (degree < -3) degree += 2, direction = 1;
                // Recorded after all adjustments, so later bars restate the shape that is actually
                // heard.
                if (b == 0) {
                    if (k == 0) motifStart = degree;
                    motif.push_back(degree - motifStart);
                }
                melody.push_back({b, hit, degree});
                previous = degree;
            }
        }
        return melody;
    }
};

}  // namespace

Score composeTune(const TuneStyle& style) { return Composer(style).compose(); }
