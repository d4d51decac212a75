// The browser's stand-in for <GL/glu.h>: GLU's perspective projection,
// implemented in web/gl/glu.cpp over the matrices of web/gl/gl.cpp.
#pragma once

#include <GL/gl.h>

// C linkage, as the real header has.
#ifdef __cplusplus
extern "C" {
#endif

// Multiply the current matrix by a perspective projection of vertical angle
// fovy degrees and the given aspect and depth range.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

#ifdef __cplusplus
}
#endif
