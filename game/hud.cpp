// HUD: the one head-up display record.
#include "game/hud.h"

Hud hud;
