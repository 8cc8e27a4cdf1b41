// Game sounds: the music and the menu click, loaded once at startup and played on fixed channels.
#pragma once

#include "platform/sound.h"

// Channel 0 carries the music; menu clicks play on channel 1 (the Continue click on channel 5).
constexpr int musicChannel = 0;
constexpr int clickChannel = 1;
constexpr int continueClickChannel = 5;

struct GameSounds {
    FSOUND_SAMPLE* menuMusic = nullptr;     // loops
    FSOUND_SAMPLE* creditsMusic = nullptr;  // loops
    FSOUND_SAMPLE* gameTunes[3] = {};       // each plays once; the frame starts the next
    FSOUND_SAMPLE* click = nullptr;         // plays once
};

// Filled by startSoundAndLoadMusic; every sample stays loaded for the program's run.
extern GameSounds gameSounds;

// Starts the sound system (44000 Hz, default output and mixer), loads the menu music, the
// credits music, the three game tunes and the click in that order, each with its loop mode,
// and sets the master volume to 200. A file that cannot be loaded leaves an empty sample that
// plays silence; without a sound device every call still works and the game runs silent.
void startSoundAndLoadMusic();
