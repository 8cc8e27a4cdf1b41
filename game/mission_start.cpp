// Mission start: saving, loading the script named in the levels file, resetting the boat, resuming play.
#include "game/mission_start.h"

#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "common/write_failures.h"
#include "game/game_flow.h"
#include "game/mission_queue.h"
#include "game/mission_script.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "platform/sound.h"
#include "resources/game_sounds.h"

void advanceMission() {
    ++missionQueue.missionNumber;
    // The player is told in the HUD; the game goes on with the previous save.
    if (!writeSavedGame()) showWriteFailure(SavedGameWriteFailure);
    loadMissionScript(missionScriptPath(missionQueue.missionNumber));
    resetBoat(playerBoat);
    inGame = true;
    FSOUND_SetPaused(FSOUND_ALL, false);
}

bool loadSavedGame() {
    missionFailed = false;
    FSOUND_PlaySound(clickChannel, gameSounds.click);
    SavedGame saved;
    if (!readSavedGame(saved)) return false;
    missionQueue.missionNumber = saved.missionNumber;
    playerBoat.position.x = saved.position.x;
    playerBoat.position.y = saved.position.y;
    playerBoat.position.z = saved.position.z;
    playerBoat.orientation.x = saved.orientation.x;
    playerBoat.orientation.y = saved.orientation.y;
    playerBoat.orientation.z = saved.orientation.z;
    // A saved pose that the boat cannot pass from (on a pier's deck, aground, beyond the hard
    // limit: a file edited by hand, or saved by a build that could leave the boat so) would crash
    // in every frame for good and hold the boat until it is wrecked, at every load; the mission
    // starts where a new game does instead.
    if (!poseIsClear(playerBoat)) {
        diagnosticLog << "SAVE : the saved boat at " << saved.position.x << ", " << saved.position.z
                      << " cannot move from there, it starts by the Varnok pier" << std::endl;
        placeBoatAtStart();
    }
    // The mission starts over from its first command, with the full time and a sound boat.
    loadMissionScript(missionScriptPath(saved.missionNumber));
    resetBoat(playerBoat);
    FSOUND_SetPaused(FSOUND_ALL, false);
    FSOUND_StopSound(musicChannel);
    playRandomGameTune();
    inGame = true;
    return true;
}
