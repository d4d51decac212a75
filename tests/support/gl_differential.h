// The browser's GL layer (web/gl/) held against Mesa, natively: the same
// sequence of GL calls goes to Mesa (the current context, in feedback mode:
// its transformed vertices, lit colours and raster positions) and to the
// layer built with its recording renderer (what it would hand WebGL, taken as
// WebGL takes it), and what each drew, what each read on its way and the state
// each is left in (glGet) must agree within the tolerances below.
//
// The layer defines glBegin and the rest, as Mesa's libGL does. So it is
// built as a shared module of its own, opened with RTLD_LOCAL (its names do
// not replace Mesa's) and linked with -Bsymbolic (its calls among themselves
// stay its own; RTLD_DEEPBIND would do the same, but AddressSanitizer refuses
// it), and a sequence reaches either through a GlApi, one struct of pointers.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/recording_renderer.h"

// The calls of the layer's <GL/gl.h> that a sequence may make, without their
// "gl": result, name, parameters.
#define VELORANE_GL_CALLS(X)                                                                 \
  X(void, Begin, (GLenum mode))                                                              \
  X(void, End, (void))                                                                       \
  X(void, Normal3d, (GLdouble x, GLdouble y, GLdouble z))                                    \
  X(void, Normal3f, (GLfloat x, GLfloat y, GLfloat z))                                       \
  X(void, Vertex3d, (GLdouble x, GLdouble y, GLdouble z))                                    \
  X(void, Vertex3f, (GLfloat x, GLfloat y, GLfloat z))                                       \
  X(void, Vertex3fv, (const GLfloat* v))                                                     \
  X(void, Vertex4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w))                            \
  X(void, Color4fv, (const GLfloat* c))                                                      \
  X(void, Enable, (GLenum capability))                                                       \
  X(void, Disable, (GLenum capability))                                                      \
  X(void, BlendFunc, (GLenum source, GLenum destination))                                    \
  X(void, DepthFunc, (GLenum function))                                                      \
  X(void, PixelStorei, (GLenum parameter, GLint value))                                      \
  X(void, Lightfv, (GLenum light, GLenum parameter, const GLfloat* value))                   \
  X(void, LightModeli, (GLenum parameter, GLint value))                                      \
  X(void, Materialfv, (GLenum face, GLenum parameter, const GLfloat* value))                 \
  X(void, PushAttrib, (GLbitfield mask))                                                     \
  X(void, PopAttrib, (void))                                                                 \
  X(void, MatrixMode, (GLenum mode))                                                         \
  X(void, LoadIdentity, (void))                                                              \
  X(void, PushMatrix, (void))                                                                \
  X(void, PopMatrix, (void))                                                                 \
  X(void, Rotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z))                         \
  X(void, Scalef, (GLfloat x, GLfloat y, GLfloat z))                                         \
  X(void, Translatef, (GLfloat x, GLfloat y, GLfloat z))                                     \
  X(void, Ortho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f))   \
  X(void, Frustum, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)) \
  X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                       \
  X(void, Clear, (GLbitfield mask))                                                          \
  X(void, ClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha))         \
  X(void, Flush, (void))                                                                     \
  X(void, RasterPos4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w))                         \
  X(void, Bitmap,                                                                            \
    (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,             \
     GLfloat ymove, const GLubyte* bitmap))                                                  \
  X(GLuint, GenLists, (GLsizei range))                                                       \
  X(void, DeleteLists, (GLuint list, GLsizei range))                                         \
  X(void, NewList, (GLuint list, GLenum mode))                                               \
  X(void, EndList, (void))                                                                   \
  X(void, ListBase, (GLuint base))                                                           \
  X(void, CallLists, (GLsizei n, GLenum type, const GLvoid* lists))                          \
  X(void, GetBooleanv, (GLenum parameter, GLboolean * value))                                \
  X(void, GetFloatv, (GLenum parameter, GLfloat * value))                                    \
  X(void, GetIntegerv, (GLenum parameter, GLint * value))                                    \
  X(GLenum, GetError, (void))                                                                \
  X(void, LineWidth, (GLfloat width))

// GL and GLU's perspective, as pointers.
struct GlApi {
#define VELORANE_GL_MEMBER(result, name, parameters) result(*name) parameters;
  VELORANE_GL_CALLS(VELORANE_GL_MEMBER)
#undef VELORANE_GL_MEMBER
  void (*Perspective)(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
};

// Mesa's calls (the current context's).
const GlApi& mesaGl();
// The layer's calls, its module opened at the first use.
const GlApi& layerGl();

// The layer's own calls: a window's state (GL's first) of width x height
// pixels, made current; the frame's end; the recording renderer's record.
struct GlLayerWindows {
  void (*stateCreate)(int window, int width, int height);
  void (*finish)();
  Recording* (*recording)();
};
const GlLayerWindows& layerWindows();

// What a sequence reads on its way (errors, raster positions, ...), by name,
// compared like the rest.
struct Observed {
  std::vector<std::string> names;
  std::vector<float> values;
  void add(const std::string& name, float value) {
    names.push_back(name);
    values.push_back(value);
  }
};

// A sequence of GL calls, written once for both.
using GlSequence = std::function<void(const GlApi& gl, Observed* seen)>;

// How far the two may differ. Both compute in single precision, in other
// orders (Mesa's vertex stage may fuse a multiply and an add); each figure is
// about ten times the largest difference measured over the table of
// tests/web/gl and 100,000 of the fuzzer's inputs, and far below what a
// picture shows. Positions in window pixels (measured: 9e-5), depths in the
// window's [0, 1] (2e-7).
constexpr float kPositionTolerance = 1e-3f;
constexpr float kDepthTolerance = 2e-6f;
// Colours, each channel from 0 to 1 (measured: 2.4e-7; one level of the
// picture is 1/255).
constexpr float kColorTolerance = 3e-6f;
// Matrices and other state, relative to the larger of 1 and the values
// (measured: 2.6e-6).
constexpr float kStateTolerance = 3e-5f;
// Polygons of less area than this, in square pixels, may be drawn by one and
// not by the other, or in part (their facing is a matter of rounding, and
// Mesa leaves out triangles of no area).
constexpr float kTinyArea = 1e-2f;

// Run `sequence` on Mesa in the current context (a window of width x height
// pixels) from GL's first state and on a new window state of the layer of the
// same size, and compare them; the first difference found, in words, or ""
// when they agree. Mesa's stacks are at their first level for the sequence
// (what was saved on them is restored) and as deep as they were afterwards.
std::string differenceFromMesa(const GlSequence& sequence, int width, int height);

// Bitmaps for sequences to draw, each of its own size (the comparison knows a
// bitmap drawn by the layer by its size): with their origins, moves and the
// unpack alignment their rows are laid out for.
struct TestBitmap {
  GLsizei width, height;
  GLfloat xorig, yorig, xmove, ymove;
  GLint alignment;
  std::vector<GLubyte> rows;
};
const std::vector<TestBitmap>& testBitmaps();
// Draw (or compile) test bitmap `which`, setting the unpack alignment it needs.
void drawTestBitmap(const GlApi& gl, size_t which);
