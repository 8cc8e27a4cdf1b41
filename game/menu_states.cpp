// Menu states: the main menu, the new-game warning, the options and the quit question.
#include "game/menu_states.h"

#include "common/game_flags.h"
#include "game/credits.h"
#include "game/game_flow.h"
#include "game/mission_start.h"
#include "game/saved_game.h"
#include "physics/boat.h"
#include "platform/messages.h"
#include "resources/game_sounds.h"
#include "resources/glyph_font.h"

namespace {

MenuButton* const buttons = gameFlow.buttons;

void playClick() { FSOUND_PlaySound(clickChannel, gameSounds.click); }

void setMainButtonsActive(bool active) {
    for (int i = NewGameButton; i <= QuitButton; ++i) buttons[i].active = active;
}

void setYesNoActive(bool active) {
    buttons[YesButton].active = active;
    buttons[NoButton].active = active;
}

bool continueOffered() { return gameStarted && !missionFailed; }

int update(ButtonIndex index, int codePassedIn) {
    return buttons[index].updateButton(gameFlow.cursorX, gameFlow.cursorY, codePassedIn);
}

// Behind a question or the options the main column stays drawn; a click on it is taken and
// does nothing.
void drawInactiveMainColumn() {
    if (continueOffered()) update(ContinueButton, 0);
    for (int i = NewGameButton; i <= QuitButton; ++i) update(ButtonIndex(i), 0);
}

void printBlack(const char* text, int x, int y) { printText(text, largeFont, x, y, 0, 0, 0); }

void runMainMenu() {
    GameFlow& flow = gameFlow;
    if (continueOffered()) flow.clickResult = update(ContinueButton, 0);
    for (int i = NewGameButton; i <= QuitButton; ++i) flow.clickResult = update(ButtonIndex(i), flow.clickResult);
    flow.menuState = flow.clickResult;
    switch (flow.menuState) {
    case QuitConfirm:
    case NewGameConfirm:
        playClick();
        setMainButtonsActive(false);
        setYesNoActive(true);
        break;
    case LoadGame:
        // Plays the click itself; without a saved game the menu stays as it was.
        if (!loadSavedGame()) flow.menuState = MainMenu;
        break;
    case Options:
        playClick();
        setMainButtonsActive(false);
        buttons[LanguageButton].active = true;
        buttons[ReflectionButton].active = true;
        buttons[BackButton].active = true;
        break;
    case CreditsRequest:
        playClick();
        flow.menuState = CreditsScreen;
        startCredits();
        FSOUND_StopSound(musicChannel);
        FSOUND_PlaySound(musicChannel, gameSounds.creditsMusic);
        break;
    case ContinueGame:
        // The exact pose of the pause, all four floats of both vectors.
        playerBoat.position = flow.savedPosition;
        playerBoat.orientation = flow.savedOrientation;
        FSOUND_SetPaused(FSOUND_ALL, false);
        FSOUND_PlaySound(continueClickChannel, gameSounds.click);
        FSOUND_StopSound(musicChannel);
        playRandomGameTune();
        inGame = true;
        break;
    default:
        break;
    }
}

// Read anew in every frame: the warning is shown only while there is a saved game to lose.
void runNewGameConfirm() {
    GameFlow& flow = gameFlow;
    if (readSavedMissionNumber() == 0) {
        startNewGame();
        return;
    }
    drawInactiveMainColumn();
    if (language != 0) {
        printBlack("Save game will lost,", 170, 180);
        printBlack("if you start play new game !", 170, 205);
    } else {
        printBlack("Pokud za\xE8nete hr\xE1t od za\xE8\xE1tku,", 150, 180);
        printBlack("p\xF8ijdete o ulo\x9E" "enou pozici !", 150, 205);
    }
    flow.clickResult = update(YesButton, flow.clickResult);
    flow.clickResult = update(NoButton, flow.clickResult);
    if (flow.clickResult == YesCode) {
        playClick();
        startNewGame();
    } else if (flow.clickResult == NoCode) {
        playClick();
        setMainButtonsActive(true);
        setYesNoActive(false);
        flow.menuState = MainMenu;
    }
}

void runOptions() {
    GameFlow& flow = gameFlow;
    drawInactiveMainColumn();
    flow.clickResult = update(LanguageButton, flow.clickResult);
    flow.clickResult = update(ReflectionButton, flow.clickResult);
    flow.clickResult = update(BackButton, flow.clickResult);
    if (flow.clickResult == ReflectionCode) {
        playClick();
        reflectionsEnabled = !reflectionsEnabled;
    } else if (flow.clickResult == LanguageCode) {
        playClick();
        language = 1 - language;
    } else if (flow.clickResult == BackCode) {
        playClick();
        // The Language button keeps its flag; it is drawn only in the options.
        buttons[ReflectionButton].active = false;
        buttons[BackButton].active = false;
        setMainButtonsActive(true);
        flow.menuState = MainMenu;
    }
}

void runQuitConfirm() {
    GameFlow& flow = gameFlow;
    drawInactiveMainColumn();
    printBlack(language != 0 ? "Really quit ?" : "Opravdu konec ?", 250, 200);
    flow.clickResult = update(YesButton, flow.clickResult);
    flow.clickResult = update(NoButton, flow.clickResult);
    if (flow.clickResult == YesCode) {
        playClick();
        // The loop ends after this frame.
        postQuitMessage(0);
    } else if (flow.clickResult == NoCode) {
        playClick();
        setYesNoActive(false);
        setMainButtonsActive(true);
        flow.menuState = MainMenu;
    }
}

}  // namespace

void runMenuState() {
    switch (gameFlow.menuState) {
    case MainMenu:
        runMainMenu();
        break;
    case NewGameConfirm:
        runNewGameConfirm();
        break;
    case Options:
        runOptions();
        break;
    case QuitConfirm:
        runQuitConfirm();
        break;
    default:
        // The states that stay while a game runs, and the credits' last frame: nothing to click.
        break;
    }
}
