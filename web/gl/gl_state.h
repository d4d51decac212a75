// The GL layer's seam up to the window layer that uses it (web/glut/glut.cpp in
// the browser, the tests natively): each window owns one GL state, as each
// window of the real GLUT owns one OpenGL context, and the window layer says
// which one is current and when its frames end.
#pragma once

#include <GL/gl.h>

// Create the GL state of window `window` (1 or more), in OpenGL's initial
// state, drawing on its canvas of width x height pixels, and make it current;
// a state the window had already is dropped with what it held back. Until a
// first window is made current, GL calls are refused: they draw nowhere, and
// record GL_INVALID_OPERATION.
void glStateCreate(int window, int width, int height);
// Make the GL state of window `window` the current one.
void glStateMakeCurrent(int window);
// Tell window `window`'s state the new size of its canvas, in pixels: its next
// frame is handed over whatever it draws, as a canvas given a size is cleared.
void glStateResize(int window, int width, int height);
// End the frame of the current state (at the swap of its window): hand what
// it holds back to the renderer.
void glStateFinish();
// Hand what every window holds back to the renderer now: the end of the
// program's turn, after which a window's drawing without a swap or glFlush
// (a single-buffered window) is shown too.
void glStateDrawHeld();
// Window `window`'s canvas has a new WebGL context in place of one the browser
// took away: the renderer gets the state's viewport and bitmap atlas again
// with its next frame. The window then needs drawing anew.
void glStateRestored(int window);
// Multiply the current matrix by a column-major matrix of doubles, which is
// rounded to floats first (as GLU's results are by OpenGL).
void webMultiplyMatrix(const double* m);
// Draw a bitmap as glBitmap does with unpack alignment 1, keeping its pixels
// in the current window's atlas under `key` from its first use on (GLUT's
// font glyphs, by the address of their data).
void webCachedBitmap(const void* key, GLsizei width, GLsizei height, GLfloat xorig,
                     GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap);
