// OpenGL extensions: looks the multitexture calls up in the driver of the current context.
#include "platform/gl_extensions.h"

#include <SDL2/SDL.h>

MultitextureUnitFunction activeTextureARB = nullptr;
MultitextureUnitFunction clientActiveTextureARB = nullptr;

bool fetchMultitextureEntryPoints() {
    activeTextureARB = nullptr;
    clientActiveTextureARB = nullptr;
    // The driver hands out an address for any name, so the extension string decides.
    if (!SDL_GL_GetCurrentContext() || !SDL_GL_ExtensionSupported("GL_ARB_multitexture")) return false;
    auto active = reinterpret_cast<MultitextureUnitFunction>(SDL_GL_GetProcAddress("glActiveTextureARB"));
    auto clientActive = reinterpret_cast<MultitextureUnitFunction>(SDL_GL_GetProcAddress("glClientActiveTextureARB"));
    if (!active || !clientActive) return false;
    activeTextureARB = active;
    clientActiveTextureARB = clientActive;
    return true;
}
