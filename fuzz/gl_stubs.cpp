// OpenGL stubs: every OpenGL call the linked game code makes does nothing, except that an upload
// reads every byte it is handed, as a driver would, so the sanitizer sees a pixel buffer shorter
// than its size. A call that is not stubbed here fails the link, never the run.
#include <GL/gl.h>

#include <cstddef>

extern "C" {

void glBegin(GLenum) {}
void glBindTexture(GLenum, GLuint) {}
void glBlendFunc(GLenum, GLenum) {}
void glClipPlane(GLenum, const GLdouble*) {}
void glColor3f(GLfloat, GLfloat, GLfloat) {}
void glDisable(GLenum) {}
void glDrawArrays(GLenum, GLint, GLsizei) {}
void glEnable(GLenum) {}
void glEnd() {}
void glLoadMatrixf(const GLfloat*) {}
void glPopMatrix() {}
void glPushMatrix() {}
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glTexCoord2f(GLfloat, GLfloat) {}
void glTexParameteri(GLenum, GLenum, GLint) {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}

// Queries answer with zeros.
void glGetFloatv(GLenum pname, GLfloat* params) {
    const int count = pname == GL_PROJECTION_MATRIX || pname == GL_MODELVIEW_MATRIX ? 16 : 4;
    for (int i = 0; i < count; ++i) params[i] = 0;
}

void glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum type,
                  const void* pixels) {
    if (!pixels || width <= 0 || height <= 0 || format != GL_RGBA || type != GL_UNSIGNED_BYTE) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(pixels);
    const std::size_t count = std::size_t(width) * std::size_t(height) * 4;
    volatile unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum = sum + bytes[i];
}

}  // extern "C"
