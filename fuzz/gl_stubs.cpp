// OpenGL stubs: the calls whose effect the loaders and the startup code rely on behave like a
// driver's (names are handed out, queries answer, an upload reads every byte it is handed, so
// the sanitizer sees a pixel buffer shorter than its size). Every other OpenGL call the game makes
// is a generated no-op (fuzz/generate_gl_stubs.sh).
#include <GL/gl.h>

#include <cstddef>

namespace {
// How many values a query writes: a matrix 16, a rectangle 4, anything else one.
int valueCount(GLenum pname) {
    switch (pname) {
        case GL_MODELVIEW_MATRIX:
        case GL_PROJECTION_MATRIX:
        case GL_TEXTURE_MATRIX:
            return 16;
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX:
        case GL_COLOR_CLEAR_VALUE:
        case GL_CURRENT_COLOR:
            return 4;
        default:
            return 1;
    }
}
GLuint nextName = 1;
}  // namespace

extern "C" {

void glGenTextures(GLsizei n, GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) textures[i] = nextName++;
}
GLuint glGenLists(GLsizei range) {
    const GLuint first = nextName;
    nextName += GLuint(range);
    return first;
}
void glGetFloatv(GLenum pname, GLfloat* params) {
    for (int i = 0; i < valueCount(pname); ++i) params[i] = 0;
}
void glGetIntegerv(GLenum pname, GLint* params) {
    for (int i = 0; i < valueCount(pname); ++i) params[i] = 0;
}
const GLubyte* glGetString(GLenum) { return reinterpret_cast<const GLubyte*>(""); }
GLenum glGetError() { return GL_NO_ERROR; }

void glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum type,
                  const void* pixels) {
    if (!pixels || width <= 0 || height <= 0 || format != GL_RGBA || type != GL_UNSIGNED_BYTE) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(pixels);
    const std::size_t count = std::size_t(width) * std::size_t(height) * 4;
    volatile unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum = sum + bytes[i];
}

}  // extern "C"
