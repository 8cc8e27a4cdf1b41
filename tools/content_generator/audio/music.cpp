// Content generator, music: the menu and credits themes and the three game tunes, as MP3.
#include <cstdio>

#include "audio/music_render.h"
#include "audio/music_score.h"
#include "generator.h"

namespace {

// Chord roots as scale degrees: 0 tonic, 1 supertonic, 3 subdominant, 4 dominant, 5 submediant...
enum Degree { I = 0, II = 1, III = 2, IV = 3, V = 4, VI = 5, VII = 6 };

// The menu: calm and inviting, slow, with a breathy flute over soft pads and a rippling piano.
// The last bar sits on the dominant so the loop falls back into its first chord.
TuneStyle menuTheme() {
    TuneStyle style{};
    style.seed = 101;
    style.beatsPerMinute = 84;
    style.tonic = 41;  // F
    style.minor = false;
    style.swing = 0.5;
    style.loops = true;
    style.sections = {
        {'A', {I, VI, IV, V, I, VI, II, V}, 0.5, true},
        {'B', {IV, V, III, VI, II, V, IV, V}, 0.7, true},
    };
    style.lead = Instrument::Flute;
    style.leadOctave = 2;
    style.busyMelody = false;
    style.pad = Instrument::WarmPad;
    style.comp = Instrument::ElectricPiano;
    style.compStyle = ChordStyle::Arpeggio;
    style.bass = BassStyle::LongRoots;
    style.drums = DrumStyle::Brushed;
    return style;
}

// The credits: warm and unhurried, electric piano singing over a plucked arpeggio and walking bass.
TuneStyle creditsTheme() {
    TuneStyle style{};
    style.seed = 202;
    style.beatsPerMinute = 96;
    style.tonic = 46;  // B flat
    style.minor = false;
    style.swing = 0.54;
    style.loops = true;
    style.sections = {
        {'A', {I, V, VI, IV, I, V, IV, IV}, 0.6, true},
        {'A', {I, V, VI, IV, I, V, IV, IV}, 0.75, true},
        {'B', {VI, IV, I, V, VI, IV, II, V}, 0.85, true},
    };
    style.lead = Instrument::ElectricPiano;
    style.leadOctave = 2;
    style.busyMelody = false;
    style.pad = Instrument::WarmPad;
    style.comp = Instrument::Pluck;
    style.compStyle = ChordStyle::Arpeggio;
    style.bass = BassStyle::Walking;
    style.drums = DrumStyle::Soft;
    return style;
}

// First game tune: a sunny calypso with a steel pan tune over off-beat strummed chords.
TuneStyle gameTuneHarbour() {
    TuneStyle style{};
    style.seed = 303;
    style.beatsPerMinute = 124;
    style.tonic = 43;  // G
    style.minor = false;
    style.swing = 0.5;
    style.loops = false;
    style.sections = {
        {'I', {I, IV, V, V}, 0.4, false},
        {'A', {I, VI, IV, V, I, VI, II, I}, 0.75, true},
        {'A', {I, VI, IV, V, I, VI, II, I}, 0.85, true},
        {'B', {IV, I, V, VI, IV, I, II, V}, 1.0, true},
        {'A', {I, VI, IV, V, I, VI, II, I}, 0.9, true},
        {'O', {IV, V, I, I}, 0.6, true},
    };
    style.lead = Instrument::SteelDrum;
    style.leadOctave = 2;
    style.busyMelody = true;
    style.pad = Instrument::None;
    style.comp = Instrument::Pluck;
    style.compStyle = ChordStyle::OffbeatSkank;
    style.bass = BassStyle::Calypso;
    style.drums = DrumStyle::Calypso;
    return style;
}

// Second game tune: an adventure in D minor, driving eighths, strings and a pulse lead.
TuneStyle gameTuneOpenSea() {
    TuneStyle style{};
    style.seed = 404;
    style.beatsPerMinute = 132;
    style.tonic = 38;  // D
    style.minor = true;
    style.swing = 0.5;
    style.loops = false;
    style.sections = {
        {'I', {I, VI, VII, V}, 0.45, false},
        {'A', {I, VI, III, VII, I, VI, IV, V}, 0.8, true},
        {'B', {VI, VII, I, I, IV, VI, V, V}, 1.0, true},
        {'A', {I, VI, III, VII, I, VI, IV, V}, 0.85, true},
        {'B', {VI, VII, I, I, IV, VI, V, V}, 1.0, true},
        {'O', {VI, VII, I, I}, 0.6, true},
    };
    style.lead = Instrument::SquareLead;
    style.leadOctave = 3;
    style.busyMelody = true;
    style.pad = Instrument::StringPad;
    style.comp = Instrument::ElectricPiano;
    style.compStyle = ChordStyle::PianoComp;
    style.bass = BassStyle::DrivingEighths;
    style.drums = DrumStyle::Driving;
    return style;
}

// Third game tune: a breezy shuffle along the coast, marimba over swung piano and walking bass.
TuneStyle gameTuneCoastline() {
    TuneStyle style{};
    style.seed = 505;
    style.beatsPerMinute = 108;
    style.tonic = 45;  // A
    style.minor = false;
    style.swing = 0.63;
    style.loops = false;
    style.sections = {
        {'I', {I, IV, I, V}, 0.45, false},
        {'A', {I, III, IV, V, I, III, IV, I}, 0.75, true},
        {'B', {IV, V, III, VI, II, V, I, V}, 0.95, true},
        {'A', {I, III, IV, V, I, III, IV, I}, 0.9, true},
        {'O', {IV, V, I, I}, 0.6, true},
    };
    style.lead = Instrument::Marimba;
    style.leadOctave = 2;
    style.busyMelody = true;
    style.pad = Instrument::None;
    style.comp = Instrument::ElectricPiano;
    style.compStyle = ChordStyle::PianoComp;
    style.bass = BassStyle::Walking;
    style.drums = DrumStyle::Shuffle;
    return style;
}

struct Tune {
    const char* file;
    TuneStyle (*style)();
    double loudness;  // RMS of the mix: the menu sits lower than the game tunes
};

}  // namespace

bool generateMusic(const GeneratorPaths& paths) {
    const std::string folder = paths.dataDir + "/musics";
    if (!makeFolders(folder)) {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return false;
    }
    const Tune tunes[] = {
        {"menu.mp3", menuTheme, 0.11},          {"credits.mp3", creditsTheme, 0.12},
        {"Game01.mp3", gameTuneHarbour, 0.14},  {"Game02.mp3", gameTuneOpenSea, 0.14},
        {"Game03.mp3", gameTuneCoastline, 0.14},
    };
    for (const Tune& tune : tunes) {
        const TuneStyle style = tune.style();
        const Score score = composeTune(style);
        if (!writeMp3(folder + "/" + tune.file, renderScore(score, style.loops, tune.loudness), musicSampleRate))
            return false;
    }
    return true;
}
