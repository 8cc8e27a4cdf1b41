// Menu states: what each state of the start menu draws and does with a click.
#pragma once

// Runs the handler of gameFlow.menuState for one menu frame, between the background and the
// cursor: draws the state's buttons and texts and acts on the click one of them takes.
void runMenuState();
