// Misuses of the browser layer's OpenGL, each made twice, in a debug build of
// the layer run under Node.js: the browser test (page.test.mjs) expects on the
// console each case's name followed by one report, however often it is made.
// (The errors that glGetError gives for them are tests/web/gl's.)
#include <GL/gl.h>

#include <cstdio>

#include "web/gl/gl_state.h"

// GL_TRIANGLES, a primitive the program never draws (the layer's header does
// not name it).
static const GLenum kTriangles = 0x0004;
// Wider than the glyph atlas of a window can grow (2048 pixels).
static const GLsizei kWideBitmap = 2049;
// A capability the layer does not take (GL_TEXTURE_2D).
static const GLenum kTexture2d = 0x0DE1;
static const GLubyte wideRows[kWideBitmap / 8] = {};

struct Misuse {
  const char* name;
  void (*make)();
};

static const Misuse kMisuses[] = {
    // First: before any window exists.
    {"a call with no window", [] { glLoadIdentity(); }},
    {"a push on a full matrix stack",
     [] {
       for (int i = 0; i < 40; ++i) glPushMatrix();
       for (int i = 1; i < 32; ++i) glPopMatrix();
     }},
    {"a pop of the last matrix", [] { glPopMatrix(); }},
    {"glBegin inside glBegin",
     [] {
       glBegin(GL_LINES);
       glBegin(GL_LINES);
       glEnd();
     }},
    {"a primitive the layer does not draw", [] { glBegin(kTriangles); }},
    {"glEnd without glBegin", [] { glEnd(); }},
    {"a bitmap wider than the atlas",
     [] { glBitmap(kWideBitmap, 1, 0.0f, 0.0f, 0.0f, 0.0f, wideRows); }},
    {"a push on a full attribute stack",
     [] {
       for (int i = 0; i < 17; ++i) glPushAttrib(GL_DEPTH_BUFFER_BIT);
       for (int i = 0; i < 16; ++i) glPopAttrib();
     }},
    {"a pop with no attributes saved", [] { glPopAttrib(); }},
    {"a call that GL refuses between glBegin and glEnd",
     [] {
       glBegin(GL_POINTS);
       glTranslatef(1.0f, 0.0f, 0.0f);
       glEnd();
     }},
    {"glEndList without glNewList", [] { glEndList(); }},
    {"a call that a compiling list cannot keep",
     [] {
       glNewList(1, GL_COMPILE);
       glTranslatef(1.0f, 0.0f, 0.0f);
       glEndList();
     }},
    {"an enum the layer does not take", [] { glEnable(kTexture2d); }},
    {"a value out of range", [] { glLineWidth(0.0f); }},
};

int main() {
  for (const Misuse& misuse : kMisuses) {
    std::fprintf(stderr, "case: %s\n", misuse.name);
    misuse.make();
    misuse.make();
    if (&misuse == &kMisuses[0]) glStateCreate(1, 16, 16);
  }
  return 0;
}
