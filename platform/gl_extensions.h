// OpenGL extensions: the entry points the game fetches by name from the driver.
#pragma once

#include <GL/gl.h>

using MultitextureUnitFunction = void (*)(GLenum unit);

// The ARB multitexture calls: the active texture unit for texturing, and the client unit whose
// texture-coordinate array the array calls address. Null until fetched.
extern MultitextureUnitFunction activeTextureARB;
extern MultitextureUnitFunction clientActiveTextureARB;

// Fetches both with the current context. False, with both null, when the driver does not offer
// the ARB multitexture extension.
bool fetchMultitextureEntryPoints();
