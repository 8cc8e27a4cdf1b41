// Music composition: a tune's style (tempo, key, progression, instruments) becomes a list of notes.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/synth_instruments.h"

enum class ChordStyle { None, PianoComp, OffbeatSkank, Arpeggio };
enum class BassStyle { LongRoots, Calypso, DrivingEighths, Walking };
enum class DrumStyle { Brushed, Soft, Calypso, Driving, Shuffle };

// A run of bars. Sections with the same name share their melody, so a tune's themes come back.
struct Section {
    char name;                 // 'I' intro, 'O' outro (the last bar holds the final chord), else a theme
    std::vector<int> chords;   // one chord per bar, as the scale degree of its root (0 = tonic)
    double intensity;          // 0..1: how many parts play and how hard
    bool melody;               // whether the lead plays in this section
};

struct TuneStyle {
    uint64_t seed;
    double beatsPerMinute;
    int tonic;                 // MIDI note of the key's tonic in the bass octave
    bool minor;
    double swing;              // where the off-beat eighth falls within the beat: 0.5 straight, 0.66 triplet
    bool loops;                // a theme the game loops: no ending, and its tail wraps onto its start
    std::vector<Section> sections;
    Instrument lead;
    int leadOctave;            // octaves above `tonic` for the melody's home note
    bool busyMelody;           // lively rhythms rather than long calm notes
    Instrument pad;            // sustained chords, or Instrument::None
    Instrument comp;           // rhythmic chords or arpeggios
    ChordStyle compStyle;
    BassStyle bass;
    DrumStyle drums;
};

struct Score {
    std::vector<NoteEvent> notes;
    double barSeconds;
    double musicSeconds;       // bars times bar length: the loop length of a looping theme
};

// Composes the whole tune; the same style gives the same notes on every run.
Score composeTune(const TuneStyle& style);
