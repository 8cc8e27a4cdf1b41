// OpenGL extensions: looks the multitexture calls up in the driver of the current context.
#include "platform/gl_extensions.h"

#include <SDL2/SDL.h>

#include <cstdio>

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

GenBuffersFunction genBuffers = nullptr;
DeleteBuffersFunction deleteBuffers = nullptr;
BindBufferFunction bindBuffer = nullptr;
BufferDataFunction bufferData = nullptr;

bool fetchBufferObjectEntryPoints() {
    genBuffers = nullptr;
    deleteBuffers = nullptr;
    bindBuffer = nullptr;
    bufferData = nullptr;
    if (!SDL_GL_GetCurrentContext()) return false;
    // The version string starts "major.minor", whatever the vendor writes after it.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
    if (major < 1 || (major == 1 && minor < 5)) return false;
    auto gen = reinterpret_cast<GenBuffersFunction>(SDL_GL_GetProcAddress("glGenBuffers"));
    auto remove = reinterpret_cast<DeleteBuffersFunction>(SDL_GL_GetProcAddress("glDeleteBuffers"));
    auto bind = reinterpret_cast<BindBufferFunction>(SDL_GL_GetProcAddress("glBindBuffer"));
    auto data = reinterpret_cast<BufferDataFunction>(SDL_GL_GetProcAddress("glBufferData"));
    if (!gen || !remove || !bind || !data) return false;
    genBuffers = gen;
    deleteBuffers = remove;
    bindBuffer = bind;
    bufferData = data;
    return true;
}
