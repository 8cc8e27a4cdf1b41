// The music's instruments: each renders one note into a mono buffer.
#pragma once

#include <cstdint>
#include <vector>

enum class Instrument {
    None,           // no instrument: a part of the tune left out
    ElectricPiano,  // FM tine piano, for chords and gentle melodies
    WarmPad,        // detuned saws through a soft low-pass, slow attack
    StringPad,      // brighter, slower pad for the adventurous tune
    Pluck,          // plucked string (ukulele or guitar)
    Bass,           // round bass: sine and filtered saw
    Flute,          // breathy sine lead with delayed vibrato
    Marimba,        // struck wooden bar
    SteelDrum,      // tuned steel pan
    SquareLead,     // soft pulse lead
    Kick,
    Snare,
    ClosedHat,
    OpenHat,
    Shaker,
    Tom,
    Cymbal,
};

// The drums: struck once, they sound for their release time whatever the note's length.
constexpr bool isDrum(Instrument instrument) {
    switch (instrument) {
    case Instrument::Kick:
    case Instrument::Snare:
    case Instrument::ClosedHat:
    case Instrument::OpenHat:
    case Instrument::Shaker:
    case Instrument::Tom:
    case Instrument::Cymbal: return true;
    default: return false;
    }
}

// One note of a tune. Times in seconds, pitch as a MIDI note number, velocity 0..1.
struct NoteEvent {
    double start;
    double length;
    double pitch;
    double velocity;
    Instrument instrument;
};

// Renders the note (its sounding length plus its release) into `out`, resized to fit, at the given
// sample rate; a note of no instrument renders as no samples. `seed` feeds the note's noise so repeated notes are not bit-identical.
void renderNote(const NoteEvent& note, int sampleRate, uint64_t seed, std::vector<float>& out);

// Seconds a note keeps sounding after its length has passed.
double releaseTime(Instrument instrument);
