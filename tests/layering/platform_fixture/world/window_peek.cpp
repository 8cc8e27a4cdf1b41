// Fixture for the platform-header check: a game folder that reaches past the platform layer.
#include <SDL2/SDL.h>
