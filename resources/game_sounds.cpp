// Game sounds: the sound system's start and the six samples of the music and the menu.
#include "resources/game_sounds.h"

// Its pointers are null until startSoundAndLoadMusic has run.
GameSounds gameSounds;

namespace {

// Every sample is loaded with the same sampleLoadMode; the looping is set on the loaded sample
// afterwards.
FSOUND_SAMPLE* loadSample(const char* path, unsigned int mode) {
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, path, sampleLoadMode, 0, 0);
    FSOUND_Sample_SetMode(sample, mode);
    return sample;
}

}  // namespace

void startSoundAndLoadMusic() {
    FSOUND_Init(44000, 0, 0);
    FSOUND_SetOutput(2);
    FSOUND_SetMixer(0);
    gameSounds.menuMusic = loadSample("data/musics/menu.mp3", FSOUND_LOOP_NORMAL);
    gameSounds.creditsMusic = loadSample("data/musics/credits.mp3", FSOUND_LOOP_NORMAL);
    // Without looping a tune reaches its end, which moving on to the next one depends on; the two
    // samples above repeat until they are stopped.
    gameSounds.gameTunes[0] = loadSample("data/musics/Game01.mp3", FSOUND_LOOP_OFF);
    gameSounds.gameTunes[1] = loadSample("data/musics/Game02.mp3", FSOUND_LOOP_OFF);
    gameSounds.gameTunes[2] = loadSample("data/musics/Game03.mp3", FSOUND_LOOP_OFF);
    gameSounds.click = loadSample("data/sounds/button.wav", FSOUND_LOOP_OFF);
    FSOUND_SetSFXMasterVolume(200);
}
