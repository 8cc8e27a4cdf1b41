// Game flow: the frame state machine that shows the credits, the start menu or the running game.
#pragma once

#include "game/menu_button.h"
#include "physics/vector3.h"

// Menu states. A button's code is the state its click leads to; the codes that never stay in
// the state (Yes, No, Reflection, Back, Language) are acted on by the states that show them.
enum MenuState {
    MainMenu = 0,
    NewGameConfirm = 1,  // the new-game warning; kept while a game started from it runs
    LoadGame = 2,        // kept while a loaded game runs
    Options = 3,
    CreditsRequest = 4,  // becomes CreditsScreen at once
    QuitConfirm = 5,
    ContinueGame = 10,  // kept while the resumed game runs
    CreditsScreen = 15,
};
constexpr int YesCode = 6;
constexpr int NoCode = 7;
constexpr int ReflectionCode = 8;
constexpr int BackCode = 9;
constexpr int LanguageCode = 11;

// The buttons' places in GameFlow::buttons.
enum ButtonIndex {
    NewGameButton = 0,
    LoadGameButton = 1,
    OptionsButton = 2,
    CreditsButton = 3,
    QuitButton = 4,
    YesButton = 5,
    NoButton = 6,
    BackButton = 7,
    ReflectionButton = 8,
    ContinueButton = 9,
    LanguageButton = 10,
    buttonCount = 11,
};

struct GameFlow {
    MenuButton buttons[buttonCount];
    // The code handed from button to button in one menu frame; 0 at the start of each.
    int clickResult = 0;
    // Slot of the menu background; the cursor picture is in the next slot.
    int backgroundSlot = 0;
    int menuState = MainMenu;
    // The cursor in overlay units, read at the start of each menu frame.
    int cursorX = 0;
    int cursorY = 0;
    // The player boat's pose when the game was last left, for Continue.
    Vector3 savedPosition;
    Vector3 savedOrientation;

    // One whole frame into the back buffer (the loop presents it): the credits alone while they
    // run; otherwise the scene, the mission commands and panels, the failure and pause checks and,
    // when no game runs, the menu with its cursor. Input left over from another screen is dropped
    // when the screen changes: Escape held in the menu does not pause the next game, and a click
    // released during the game or the credits is not taken by the first menu frame.
    void runFrame();
};

extern GameFlow gameFlow;

// Where leaveGame puts the player boat: the camera follows it and frames the bay behind the menu
// from there. A position and a heading in degrees.
struct MenuBackdrop {
    float x, y, z, heading;
};
constexpr MenuBackdrop menuBackdrop = {4270, 1, 1080, 200};

// Leaves the running game for the main menu (pause or failure): the main buttons and Continue
// active, the pose kept for Continue and the boat moved to the menu backdrop.
void leaveGame();

// Puts the player boat at the tutorial's start, loads the tutorial in the current language and
// starts play with a random game tune.
void startNewGame();

// Puts the player boat where a new game starts it, in open water by the Varnok pier: (6420, 1.5,
// 3272), heading 90; its pitch and roll stay.
void placeBoatAtStart();

// Plays one of the three game tunes on the music channel, chosen by the program's random generator.
void playRandomGameTune();
