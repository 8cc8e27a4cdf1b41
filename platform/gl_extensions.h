// OpenGL extensions: the entry points the game fetches by name from the driver.
#pragma once

#include <GL/gl.h>

#include <cstddef>

using MultitextureUnitFunction = void (*)(GLenum unit);

// The ARB multitexture calls: the active texture unit for texturing, and the client unit whose
// texture-coordinate array the array calls address. Null until fetched.
extern MultitextureUnitFunction activeTextureARB;
extern MultitextureUnitFunction clientActiveTextureARB;

// Fetches both with the current context. False, with both null, when the driver does not offer
// the ARB multitexture extension.
bool fetchMultitextureEntryPoints();

// The OpenGL 1.5 buffer-object calls, which keep vertex and index arrays in the driver's memory.
// Null until fetched, and null on a driver older than 1.5.
using GenBuffersFunction = void (*)(GLsizei count, GLuint* names);
using DeleteBuffersFunction = void (*)(GLsizei count, const GLuint* names);
using BindBufferFunction = void (*)(GLenum target, GLuint name);
using BufferDataFunction = void (*)(GLenum target, std::ptrdiff_t size, const void* data, GLenum usage);
extern GenBuffersFunction genBuffers;
extern DeleteBuffersFunction deleteBuffers;
extern BindBufferFunction bindBuffer;
extern BufferDataFunction bufferData;

// Fetches the four with the current context when its OpenGL version is 1.5 or newer. False, with
// all four null, otherwise.
bool fetchBufferObjectEntryPoints();
