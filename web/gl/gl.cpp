// OpenGL 1.1 as fixed-function teaching diagrams draw with it: points, lines,
// quads and convex polygons under the modelview and projection stacks, lit per
// vertex by two lights on one or both faces, and bitmap text at raster
// positions from display lists. The fixed-function state of each window is
// computed here in plain C++ as an OpenGL 1.1 implementation computes it per
// vertex, and handed to a renderer as finished clip-space vertices with their
// colours, a frame at a time (web/gl/renderer.h: in the browser GLUT's
// WebGL 1 renderer, web/glut/renderer.js, which draws them with one shader;
// natively the recording renderer of the tests, which hold this file against
// Mesa).
//
// Calls covered, and how each differs from the real one:
// - glBegin/glEnd with GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_QUADS and
//   GL_POLYGON; glVertex3d/3f/3fv/4f, glNormal3d/3f, glColor4fv. Vertices are
//   transformed and lit on the CPU in single precision (the combined
//   projection-modelview matrix for positions, the inverse modelview for
//   normals), quads and polygons are split into triangle fans from their
//   first vertex. Other primitives are refused (GL_INVALID_ENUM).
// - Lighting: GL_LIGHT0 and GL_LIGHT1 (ambient, diffuse, specular colours and
//   position, directional or positional without attenuation), the default
//   light-model ambient, GL_LIGHT_MODEL_TWO_SIDE, the front and back
//   materials' ambient, diffuse and specular (no shininess: the specular term
//   is the colours' product when the light faces the surface); GL_NORMALIZE.
//   Other lights and parameters are refused (GL_INVALID_ENUM).
// - glEnable/glDisable: GL_LIGHTING, GL_LIGHT0/1, GL_CULL_FACE (back faces,
//   counter-clockwise front), GL_DEPTH_TEST, GL_BLEND, GL_NORMALIZE,
//   GL_LINE_SMOOTH (see glLineWidth); GL_ALPHA_TEST
//   and GL_AUTO_NORMAL are kept but change nothing (the alpha function is
//   never set, so every fragment passes; there are no evaluators).
// - glBlendFunc, glDepthFunc, glViewport, glClear, glClearColor, glFlush: as
//   WebGL's own (glFlush hands what is held back to the renderer, which draws it).
// - glMatrixMode, glLoadIdentity, glPushMatrix/glPopMatrix (32 modelview,
//   4 projection levels), glRotatef, glScalef, glTranslatef, glOrtho,
//   glFrustum.
// - glRasterPos4f: transformed and clipped like a vertex, window position and
//   depth from the viewport, colour latched from the current colour (lit when
//   lighting is on).
// - glBitmap, glPixelStorei(GL_UNPACK_ALIGNMENT): the bitmap's lower-left pixel
//   at the floor of the raster position (plus 0.0001) less its origin, bits
//   most significant first, drawn in the latched colour at the raster depth,
//   depth-tested and blended like other fragments, not clipped by the viewport
//   (only by the canvas). Bitmaps go to an atlas texture of each window, at
//   compile time for a display list and at every call outside one. The atlas
//   starts at 512 x 128 pixels and grows as bitmaps fill it, doubling its
//   height, then its width, up to 2048 x 2048; a bitmap that finds no room
//   there draws nothing (GL_OUT_OF_MEMORY) but still moves the raster position.
// - glGenLists, glDeleteLists, glNewList(GL_COMPILE), glEndList, glListBase,
//   glCallLists(GL_UNSIGNED_BYTE): a list keeps the glBitmap calls made while
//   it compiles. The calls that GL runs at once rather than keeping them
//   (glGenLists, glDeleteLists, glPixelStorei, glFlush, the queries) run; any
//   other call is refused (GL_INVALID_OPERATION): GL would keep it for later,
//   this layer cannot.
// - glPushAttrib/glPopAttrib: 16 levels (GL's least), each group restoring the
//   part of its state that this layer keeps (the groups of no such state have
//   nothing to restore).
// - glGetBooleanv, glGetFloatv, glGetIntegerv: the capabilities above, the
//   raster position, its validity and colour, the current colour and normal,
//   both matrices and the depths of their stacks and of the attribute stack,
//   the matrix mode, the viewport, the line width, the depth function, the
//   blend factors, the list base and the unpack alignment; other names are
//   refused (GL_INVALID_ENUM).
// - glLineWidth: WebGL draws lines one pixel wide, so a line wider than one
//   pixel, and every line while GL_LINE_SMOOTH is on, is drawn as triangles
//   here, as Mesa's software renderers draw it: a line of width w is a
//   parallelogram w pixels across, widened vertically when it runs more
//   across than up (horizontally otherwise), its ends where the line's ends
//   are (Mesa moves an end by up to half a pixel by the diamond-exit rule of
//   thin lines, so an end may differ by a column of pixels). A smooth line is
//   a rectangle along the line, w + 1 pixels across and one pixel longer than
//   it, whose alpha is multiplied by the coverage: 1 inside, falling linearly
//   to 0 over the outermost pixel of each side and over the half pixel before
//   and after each end (Mesa computes the same coverage per fragment; here it
//   is interpolated between vertices, which differs slightly at the corners).
//   A line with an end behind the eye (clip w not above 0) stays one pixel
//   wide and sharp.
// - glGetError: GL's codes as GL records them (the first error is kept until
//   it is read): a call between glBegin and glEnd that GL refuses there, a
//   nested glBegin, glEnd without glBegin and glNewList or glEndList out of
//   order (GL_INVALID_OPERATION), an enum that this layer does not take
//   (GL_INVALID_ENUM), a value out of range (GL_INVALID_VALUE), a push on a
//   full stack or a pop of its last level (GL_STACK_OVERFLOW,
//   GL_STACK_UNDERFLOW); each is ignored, as GL ignores it. Besides GL's own:
//   a call with no current window (before the first glutCreateWindow), which
//   is refused and draws nowhere, and a call that a compiling list cannot keep
//   (GL_INVALID_OPERATION), and a bitmap or polygon beyond the atlas or the
//   renderer's 65536 vertices (GL_OUT_OF_MEMORY). In debug builds (without
//   NDEBUG, as for assert) each kind of misuse is also said once on the
//   renderer's console.
// - A window's drawing is gathered into one frame (one array of each kind of
//   vertex, one of indices, and the commands), handed to the renderer at the
//   swap, at glFlush and at the end of the program's turn (glStateDrawHeld);
//   a draw ends only when its state changes. A frame the same as the last one
//   handed over, which clears colour and depth before it draws, is not handed
//   over again: the canvas shows it already.
// - Everything a WebGL context holds can be sent again from the state
//   (glStateRestored) when the browser gives a lost context back.
#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "web/gl/gl_state.h"
#include "web/gl/renderer.h"

// The sections below, each tagged for a search (">>lighting"), each concern's
// struct of state tagged the same in >>types: >>limits, >>types, >>errors,
// >>matrices, >>lighting, >>batch, >>primitives, >>fragments, >>raster,
// >>lists, >>attributes, >>queries, >>windows.

// >>limits ====================================================================

// Primitives of a draw command, as WebGL numbers them.
static const int kPrimitivePoints = 0;
static const int kPrimitiveLines = 1;
static const int kPrimitiveTriangles = 4;
// Depths of the matrix stacks, and of the attribute stack (GL's least).
static const size_t kModelviewDepth = 32;
static const size_t kProjectionDepth = 4;
static const size_t kAttributeDepth = 16;
// The glyph atlas of a window: its first size, in pixels (a text's glyphs
// take a few rows, and a small texture goes up sooner), and its largest side.
static const int kAtlasFirstWidth = 512;
static const int kAtlasFirstHeight = 128;
static const int kAtlasLargestSide = 2048;
// The most vertices of each kind in a frame handed over: its indices are 16 bits.
static const size_t kFrameVertices = 65536;
// Added to the raster position before its floor gives a bitmap's pixel.
static const float kBitmapEpsilon = 0.0001f;

// >>types =====================================================================
// One struct of state per concern, each read and written by its section
// below; GlState, a window's whole state, holds one of each.

struct Matrix {
  float m[16];  // column-major, as OpenGL keeps it
};

// One vertex on its way to the renderer.
using Vertex = CanvasVertex;

// >>matrices: the stacks and what is derived from them.
struct MatrixState {
  std::vector<Matrix> modelview, projection;  // current matrix last
  GLenum mode = GL_MODELVIEW;
  // projection x modelview, and the inverse transpose of the modelview's
  // upper 3 x 3 part; `stale` when the stacks changed since they were made.
  Matrix combined, normal;
  bool stale = true;
};

struct Light {
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float position[4];  // eye space
  bool enabled;
};

struct Material {
  float ambient[4];
  float diffuse[4];
  float specular[4];
};

// >>lighting: lights, the light model, the materials.
struct LightingState {
  bool enabled;
  Light lights[2];
  bool twoSide;
  bool normalize;  // normals made unit length after their transform
  Material front, back;
};

// GL's first lighting: GL_LIGHT0 white, the others black, both materials
// grey. (A constant rather than member initializers: the attribute stack's
// copies are then not initialized each, and the page is smaller.)
static const LightingState kFirstLighting = {
    false,
    {{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, false},
     {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}, false}},
    false,
    false,
    {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}},
    {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}}};

// >>primitives: glBegin/glEnd, the current colour and normal, lines, faces.
struct PrimitiveState {
  GLenum mode = 0;
  bool inside = false;  // between glBegin and glEnd
  std::vector<Vertex> vertices;
  std::vector<const Vertex*> corners;  // of the polygon being split into triangles
  float color[4] = {1, 1, 1, 1};
  float normal[3] = {0, 0, 1};
  float lineWidth = 1.0f;  // pixels
  bool lineSmooth = false;
  bool cullFace = false;
};

// >>fragments: the per-fragment operations, the viewport and the clear colour.
struct FragmentState {
  bool depthTest, blend, alphaTest, autoNormal;
  GLenum depthFunction;
  GLenum blendSource, blendDestination;
  float clearColor[4];
  int viewport[4];  // x, y, width, height in pixels
};

// GL's first fragment state (the viewport is the canvas's, set with it).
static const FragmentState kFirstFragments = {
    false, false, false, false, GL_LESS, GL_ONE, GL_ZERO, {0, 0, 0, 0}, {0, 0, 0, 0}};

// A bitmap kept in the atlas.
struct AtlasBitmap {
  int width, height;
  int atlasX, atlasY;  // its lower-left pixel in the atlas; -1 when it did not fit
  float xorig, yorig, xmove, ymove;
};

// >>raster: the raster position, and the atlas of the bitmaps drawn there.
struct RasterState {
  float position[4] = {0, 0, 0, 1};  // window x, y, depth and clip w
  bool valid = true;
  float color[4] = {1, 1, 1, 1};
  int unpackAlignment = 4;
  // The atlas: a byte a pixel, rows from the bottom; `changed` since the
  // renderer last had it.
  std::vector<unsigned char> atlas;
  int atlasWidth = kAtlasFirstWidth, atlasHeight = kAtlasFirstHeight;
  bool changed = false;
  // Shelf packing: the current column's left edge, then the shelf being
  // filled: where its next bitmap goes and its height so far.
  int columnX = 0, shelfX = 0, shelfY = 0, shelfHeight = 0;
  // Bitmaps of webCachedBitmap in the atlas, by their caller's key.
  std::map<const void*, AtlasBitmap> cached;
};

// >>lists: display lists (of bitmaps).
struct ListState {
  std::map<GLuint, std::vector<AtlasBitmap>> lists;
  GLuint next = 1;
  GLuint base = 0;
  GLuint compiling = 0;  // the list being compiled, or 0
};

// >>attributes: a level of the attribute stack, the state of its groups.
struct SavedAttributes {
  GLbitfield mask;
  LightingState lighting;
  FragmentState fragments;
  float color[4], normal[3];
  float lineWidth;
  bool lineSmooth, cullFace;
  float rasterPosition[4], rasterColor[4];
  bool rasterValid;
  GLenum matrixMode;
  GLuint listBase;
};

// >>batch: the frame being gathered for the renderer.
struct FrameBatch {
  int window = 0;
  int canvasWidth = 0, canvasHeight = 0;  // pixels
  // The draw being gathered: its vertices, its indices (from its first
  // vertex) and its state.
  std::vector<Vertex> draw;
  std::vector<unsigned short> drawIndices;
  int primitive = -1, flags = 0;
  GLenum source = 0, destination = 0, depth = 0;
  // The frame held back: its commands, vertices of each kind and indices.
  std::vector<CanvasCommand> commands;
  std::vector<CanvasPlainVertex> plain;
  std::vector<Vertex> full;
  std::vector<unsigned short> indices;
  bool textured = false;  // it draws bitmaps (the atlas goes with it if it changed)
  // The frame last handed over, while the canvas still shows what it drew
  // (no commands otherwise).
  std::vector<CanvasCommand> shownCommands;
  std::vector<CanvasPlainVertex> shownPlain;
  std::vector<Vertex> shownFull;
  std::vector<unsigned short> shownIndices;
};

// >>windows: a window's whole state.
struct GlState {
  GLenum error = GL_NO_ERROR;  // the first error not yet read
  MatrixState matrices;
  LightingState lighting = kFirstLighting;
  PrimitiveState primitives;
  FragmentState fragments = kFirstFragments;
  RasterState raster;
  ListState lists;
  SavedAttributes attributes[kAttributeDepth];
  size_t attributeDepth = 0;
  FrameBatch batch;
};

// The state of no window, current until the first window is: every call
// made on it is refused.
static GlState noWindow;
// The current window's state, never null.
static GlState* gl = &noWindow;
// The windows' states, by window.
static std::map<int, GlState*> states;

// >>errors ====================================================================
// Misuse: its GL error, its report on the console in debug builds, and the
// door every call goes through.

enum Misuse {
  kMisuseNoWindow,
  kMisuseMatrixFull,
  kMisuseMatrixEmpty,
  kMisuseAttributesFull,
  kMisuseAttributesEmpty,
  kMisuseNestedBegin,
  kMisuseEndWithoutBegin,
  kMisuseInsideBegin,
  kMisuseListOrder,
  kMisuseNotKept,
  kMisusePrimitive,
  kMisuseEnum,
  kMisuseValue,
  kMisuseTooLarge,
  kMisuseKinds
};

// The GL error of each kind of misuse, in Misuse's order.
static const GLenum kMisuseErrors[kMisuseKinds] = {
    GL_INVALID_OPERATION, GL_STACK_OVERFLOW,    GL_STACK_UNDERFLOW,   GL_STACK_OVERFLOW,
    GL_STACK_UNDERFLOW,   GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_OPERATION,
    GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_ENUM,      GL_INVALID_ENUM,
    GL_INVALID_VALUE,     GL_OUT_OF_MEMORY,
};

// What the console says of each kind of misuse, in Misuse's order.
[[maybe_unused]] static const char* const kMisuseReports[kMisuseKinds] = {
    "a GL call with no current window was refused",
    "glPushMatrix on a full matrix stack was ignored (GL_STACK_OVERFLOW)",
    "glPopMatrix of the last matrix of a stack was ignored (GL_STACK_UNDERFLOW)",
    "glPushAttrib on a full attribute stack (16 levels) was ignored (GL_STACK_OVERFLOW)",
    "glPopAttrib with no level saved was ignored (GL_STACK_UNDERFLOW)",
    "glBegin inside glBegin was ignored (GL_INVALID_OPERATION)",
    "glEnd without glBegin was ignored (GL_INVALID_OPERATION)",
    "a call that GL refuses between glBegin and glEnd was ignored (GL_INVALID_OPERATION)",
    "glNewList inside glNewList, or glEndList without it, was ignored (GL_INVALID_OPERATION)",
    ("a call that a compiling display list cannot keep (it keeps glBitmap) was refused "
     "(GL_INVALID_OPERATION)"),
    "glBegin with a primitive this layer does not draw was ignored (GL_INVALID_ENUM)",
    "an enum this layer does not take was ignored (GL_INVALID_ENUM)",
    "a value out of range was ignored (GL_INVALID_VALUE)",
    ("a bitmap beyond the 2048 x 2048 glyph atlas or a polygon beyond 65536 corners draws "
     "nothing (GL_OUT_OF_MEMORY)"),
};

// Whether each kind of misuse has been said on the console.
[[maybe_unused]] static bool misuseReported[kMisuseKinds] = {};

// Record a misuse: its error, unless one waits to be read (GL keeps the
// first), and in debug builds a line on the console, once for each kind.
// (Called, not copied into every call: the page is smaller.)
__attribute__((noinline)) static void misuse(Misuse kind) {
  if (gl->error == GL_NO_ERROR) gl->error = kMisuseErrors[kind];
#ifndef NDEBUG
  if (misuseReported[kind]) return;
  misuseReported[kind] = true;
  rendererReportMisuse(kMisuseReports[kind]);
#endif
}

// What a call may do between glBegin and glEnd and while a list compiles.
enum Admission {
  kAdmitState,      // neither: GL refuses it in glBegin, and a list cannot keep it
  kAdmitVertex,     // taken in glBegin; a list cannot keep it
  kAdmitImmediate,  // refused in glBegin; run at once while a list compiles, as GL runs
                    // it (or kept by the list: glBitmap, which sees to it)
};

// The door of every call: whether it may go on now; if not, its misuse is
// recorded.
__attribute__((noinline)) static bool admit(Admission admission) {
  if (gl == &noWindow) {
    misuse(kMisuseNoWindow);
    return false;
  }
  if (gl->primitives.inside && admission != kAdmitVertex) {
    misuse(kMisuseInsideBegin);
    return false;
  }
  if (gl->lists.compiling != 0 && admission != kAdmitImmediate) {
    misuse(kMisuseNotKept);
    return false;
  }
  return true;
}

static void copy4(float* to, const float* from) {
  for (int i = 0; i < 4; ++i) to[i] = from[i];
}

static void set4(float* to, float a, float b, float c, float d) {
  to[0] = a;
  to[1] = b;
  to[2] = c;
  to[3] = d;
}

// >>matrices ==================================================================
// The matrix stacks, the calls that multiply them, and the derived matrices.

static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

static Matrix identity() {
  Matrix m;
  for (int i = 0; i < 16; ++i) m.m[i] = kIdentity[i];
  return m;
}

// The product a * b of two column-major matrices.
static Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix p;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      p.m[i + 4 * j] = a.m[i] * b.m[4 * j] + a.m[i + 4] * b.m[4 * j + 1] +
                       a.m[i + 8] * b.m[4 * j + 2] + a.m[i + 12] * b.m[4 * j + 3];
    }
  }
  return p;
}

// Transform a homogeneous point by a matrix.
static void transform(const Matrix& a, const float* in, float* out) {
  for (int i = 0; i < 4; ++i) {
    out[i] = a.m[i] * in[0] + a.m[i + 4] * in[1] + a.m[i + 8] * in[2] + a.m[i + 12] * in[3];
  }
}

// The inverse of a matrix's upper-left 3 x 3 part, transposed, in a Matrix.
static Matrix normalTransform(const Matrix& a) {
  const float* m = a.m;
  const float c00 = m[5] * m[10] - m[9] * m[6];
  const float c01 = m[9] * m[2] - m[1] * m[10];
  const float c02 = m[1] * m[6] - m[5] * m[2];
  const float determinant = m[0] * c00 + m[4] * c01 + m[8] * c02;
  Matrix n;
  for (float& value : n.m) value = 0.0f;
  if (determinant == 0.0f) return n;
  const float d = 1.0f / determinant;
  // Inverse rows (r, c), stored transposed: n(c, r) = inverse(r, c).
  float inverse[3][3];
  inverse[0][0] = c00 * d;
  inverse[0][1] = (m[8] * m[6] - m[4] * m[10]) * d;
  inverse[0][2] = (m[4] * m[9] - m[8] * m[5]) * d;
  inverse[1][0] = c01 * d;
  inverse[1][1] = (m[0] * m[10] - m[8] * m[2]) * d;
  inverse[1][2] = (m[8] * m[1] - m[0] * m[9]) * d;
  inverse[2][0] = c02 * d;
  inverse[2][1] = (m[4] * m[2] - m[0] * m[6]) * d;
  inverse[2][2] = (m[0] * m[5] - m[4] * m[1]) * d;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) n.m[r + 4 * c] = inverse[c][r];
  }
  return n;
}

static std::vector<Matrix>& currentStack() {
  MatrixState& s = gl->matrices;
  return s.mode == GL_PROJECTION ? s.projection : s.modelview;
}

static Matrix& currentMatrix() { return currentStack().back(); }

// Multiply the current matrix by m on the right.
static void multiplyCurrent(const Matrix& m) {
  currentMatrix() = multiply(currentMatrix(), m);
  gl->matrices.stale = true;
}

static void refreshDerived() {
  MatrixState& s = gl->matrices;
  if (!s.stale) return;
  s.combined = multiply(s.projection.back(), s.modelview.back());
  s.normal = normalTransform(s.modelview.back());
  s.stale = false;
}

void glMatrixMode(GLenum mode) {
  if (!admit(kAdmitState)) return;
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION) return misuse(kMisuseEnum);
  gl->matrices.mode = mode;
}

void glLoadIdentity(void) {
  if (!admit(kAdmitState)) return;
  currentMatrix() = identity();
  gl->matrices.stale = true;
}

void glPushMatrix(void) {
  if (!admit(kAdmitState)) return;
  std::vector<Matrix>& stack = currentStack();
  const size_t depth = gl->matrices.mode == GL_PROJECTION ? kProjectionDepth : kModelviewDepth;
  if (stack.size() >= depth) return misuse(kMisuseMatrixFull);
  stack.push_back(stack.back());
}

void glPopMatrix(void) {
  if (!admit(kAdmitState)) return;
  std::vector<Matrix>& stack = currentStack();
  if (stack.size() <= 1) return misuse(kMisuseMatrixEmpty);
  stack.pop_back();
  gl->matrices.stale = true;
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  if (!admit(kAdmitState)) return;
  Matrix r = identity();
  const float radians = static_cast<float>(static_cast<double>(angle) * M_PI / 180.0);
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  if (x == 0.0f && y == 0.0f && z != 0.0f) {
    // About z alone: exact zeros and ones.
    const float sign = z < 0.0f ? -s : s;
    r.m[0] = c;
    r.m[5] = c;
    r.m[1] = sign;
    r.m[4] = -sign;
  } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
    const float sign = y < 0.0f ? -s : s;
    r.m[0] = c;
    r.m[10] = c;
    r.m[8] = sign;
    r.m[2] = -sign;
  } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
    const float sign = x < 0.0f ? -s : s;
    r.m[5] = c;
    r.m[10] = c;
    r.m[6] = sign;
    r.m[9] = -sign;
  } else {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) return;
    x /= length;
    y /= length;
    z /= length;
    const float one = 1.0f - c;
    r.m[0] = one * x * x + c;
    r.m[4] = one * x * y - z * s;
    r.m[8] = one * z * x + y * s;
    r.m[1] = one * x * y + z * s;
    r.m[5] = one * y * y + c;
    r.m[9] = one * y * z - x * s;
    r.m[2] = one * z * x - y * s;
    r.m[6] = one * y * z + x * s;
    r.m[10] = one * z * z + c;
  }
  multiplyCurrent(r);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  if (!admit(kAdmitState)) return;
  float* m = currentMatrix().m;
  for (int i = 0; i < 4; ++i) {
    m[i] *= x;
    m[i + 4] *= y;
    m[i + 8] *= z;
  }
  gl->matrices.stale = true;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  if (!admit(kAdmitState)) return;
  float* m = currentMatrix().m;
  for (int i = 0; i < 4; ++i) m[i + 12] = m[i] * x + m[i + 4] * y + m[i + 8] * z + m[i + 12];
  gl->matrices.stale = true;
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
  if (!admit(kAdmitState)) return;
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (l == r || b == t || n == f) return misuse(kMisuseValue);
  Matrix o = identity();
  o.m[0] = 2.0f / (r - l);
  o.m[12] = -(r + l) / (r - l);
  o.m[5] = 2.0f / (t - b);
  o.m[13] = -(t + b) / (t - b);
  o.m[10] = -2.0f / (f - n);
  o.m[14] = -(f + n) / (f - n);
  multiplyCurrent(o);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar) {
  if (!admit(kAdmitState)) return;
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (n <= 0.0f || f <= 0.0f || l == r || b == t || n == f) return misuse(kMisuseValue);
  Matrix p;
  for (float& value : p.m) value = 0.0f;
  p.m[0] = (2.0f * n) / (r - l);
  p.m[5] = (2.0f * n) / (t - b);
  p.m[8] = (r + l) / (r - l);
  p.m[9] = (t + b) / (t - b);
  p.m[10] = -(f + n) / (f - n);
  p.m[11] = -1.0f;
  p.m[14] = -(2.0f * f * n) / (f - n);
  multiplyCurrent(p);
}

void webMultiplyMatrix(const double* m) {
  if (!admit(kAdmitState)) return;
  Matrix product;
  for (int i = 0; i < 16; ++i) product.m[i] = static_cast<float>(m[i]);
  multiplyCurrent(product);
}

// >>lighting ==================================================================
// Lights, the light model and materials, and a vertex's colours from them.

// The colour of a lit vertex at eye position `eye` with eye normal `n`.
static void lightVertex(const Material& material, const float* eye, const float* n,
                        float* out) {
  // Model ambient (0.2, 0.2, 0.2, 1) times the material's ambient.
  for (int i = 0; i < 3; ++i) out[i] = 0.2f * material.ambient[i];
  out[3] = material.diffuse[3];
  for (const Light& light : gl->lighting.lights) {
    if (!light.enabled) continue;
    float l[3];
    if (light.position[3] == 0.0f) {
      for (int i = 0; i < 3; ++i) l[i] = light.position[i];
    } else {
      for (int i = 0; i < 3; ++i) l[i] = light.position[i] / light.position[3] - eye[i];
    }
    const float length = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    if (length > 0.0f) {
      for (float& c : l) c /= length;
    }
    const float facing = n[0] * l[0] + n[1] * l[1] + n[2] * l[2];
    for (int i = 0; i < 3; ++i) out[i] += material.ambient[i] * light.ambient[i];
    if (facing > 0.0f) {
      for (int i = 0; i < 3; ++i) {
        out[i] += facing * material.diffuse[i] * light.diffuse[i];
        out[i] += material.specular[i] * light.specular[i];
      }
    }
  }
  for (int i = 0; i < 4; ++i) out[i] = out[i] < 0.0f ? 0.0f : (out[i] > 1.0f ? 1.0f : out[i]);
}

// Clip position and front and back colours of a point, as a vertex would get them.
static Vertex makeVertex(float x, float y, float z, float w) {
  refreshDerived();
  const MatrixState& matrices = gl->matrices;
  const LightingState& lighting = gl->lighting;
  const float* color = gl->primitives.color;
  const float* normal = gl->primitives.normal;
  Vertex vertex;
  const float in[4] = {x, y, z, w};
  transform(matrices.combined, in, vertex.position);
  if (lighting.enabled) {
    float eye[4];
    transform(matrices.modelview.back(), in, eye);
    if (eye[3] != 0.0f && eye[3] != 1.0f) {
      for (int i = 0; i < 3; ++i) eye[i] /= eye[3];
    }
    const Matrix& nm = matrices.normal;
    float n[3];
    for (int i = 0; i < 3; ++i) {
      n[i] = nm.m[i] * normal[0] + nm.m[i + 4] * normal[1] + nm.m[i + 8] * normal[2];
    }
    if (lighting.normalize) {
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      if (length > 0.0f) {
        for (float& c : n) c /= length;
      }
    }
    lightVertex(lighting.front, eye, n, vertex.front);
    if (lighting.twoSide) {
      const float flipped[3] = {-n[0], -n[1], -n[2]};
      lightVertex(lighting.back, eye, flipped, vertex.back);
    } else {
      copy4(vertex.back, vertex.front);
    }
  } else {
    copy4(vertex.front, color);
    copy4(vertex.back, color);
  }
  vertex.atlas[0] = 0.0f;
  vertex.atlas[1] = 0.0f;
  return vertex;
}

void glLightfv(GLenum light, GLenum parameter, const GLfloat* value) {
  if (!admit(kAdmitState)) return;
  if (light != GL_LIGHT0 && light != GL_LIGHT1) return misuse(kMisuseEnum);
  Light& l = gl->lighting.lights[light - GL_LIGHT0];
  switch (parameter) {
    case GL_AMBIENT: copy4(l.ambient, value); break;
    case GL_DIFFUSE: copy4(l.diffuse, value); break;
    case GL_SPECULAR: copy4(l.specular, value); break;
    case GL_POSITION:
      // Kept in eye space: transformed by the modelview matrix of the moment.
      transform(gl->matrices.modelview.back(), value, l.position);
      break;
    default: misuse(kMisuseEnum); break;
  }
}

void glLightModeli(GLenum parameter, GLint value) {
  if (!admit(kAdmitState)) return;
  if (parameter != GL_LIGHT_MODEL_TWO_SIDE) return misuse(kMisuseEnum);
  gl->lighting.twoSide = value != 0;
}

void glMaterialfv(GLenum face, GLenum parameter, const GLfloat* value) {
  if (!admit(kAdmitVertex)) return;
  if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK)
    return misuse(kMisuseEnum);
  if (parameter != GL_AMBIENT && parameter != GL_DIFFUSE && parameter != GL_SPECULAR &&
      parameter != GL_AMBIENT_AND_DIFFUSE) {
    return misuse(kMisuseEnum);
  }
  LightingState& l = gl->lighting;
  for (Material* m : {&l.front, &l.back}) {
    if (face == (m == &l.front ? GL_BACK : GL_FRONT)) continue;
    copy4(parameter == GL_SPECULAR  ? m->specular
          : parameter == GL_DIFFUSE ? m->diffuse
                                    : m->ambient,
          value);
    if (parameter == GL_AMBIENT_AND_DIFFUSE) copy4(m->diffuse, value);
  }
}

// >>batch =====================================================================
// A window's frame: each draw gathered until its state changes, then put in
// the frame, which goes to the renderer at the swap, glFlush or the end of
// the program's turn.

// Put the draw being gathered into the frame: as plain vertices (the front
// colour) where every vertex has one colour for both faces, or where back
// faces are culled.
static void endDraw();

// Hand the frame held back to the renderer, with the atlas if a bitmap of the
// frame needs it as it is now.
static void handFrame() {
  FrameBatch& b = gl->batch;
  RasterState& raster = gl->raster;
  CanvasFrame frame = {b.commands.data(),
                       static_cast<int>(b.commands.size()),
                       b.plain.data(),
                       static_cast<int>(b.plain.size()),
                       b.full.data(),
                       static_cast<int>(b.full.size()),
                       b.indices.data(),
                       static_cast<int>(b.indices.size()),
                       nullptr,
                       0,
                       0};
  if (b.textured && raster.changed) {
    frame.atlas = raster.atlas.data();
    frame.atlasWidth = raster.atlasWidth;
    frame.atlasHeight = raster.atlasHeight;
    raster.changed = false;
  }
  rendererDrawFrame(b.window, &frame);
}

// Whether two arrays hold the same bytes.
template <typename T>
static bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether a frame's drawing depends on nothing drawn or set before it: it
// clears colour and depth before its first draw, and sets the viewport only
// before it (each draw carries the rest of its state).
static bool drawsAlone(const std::vector<CanvasCommand>& commands) {
  int cleared = 0;
  bool drawn = false;
  for (const CanvasCommand& c : commands) {
    if (c.kind == kCanvasClear && !drawn) cleared |= c.flags;
    if (c.kind == kCanvasViewport && drawn) return false;
    if (c.kind == kCanvasDraw) drawn = true;
  }
  return cleared == (kCanvasClearColor | kCanvasClearDepth);
}

// Hand the frame held back to the renderer, and start the next one. A frame
// that would draw what the canvas shows already (the same as the last handed
// over, drawing alone, with the atlas as it was: the values of a window whose
// numbers did not change) is not handed over: the canvas keeps its pixels
// (the renderer's drawing buffer is preserved), and the browser need not
// show them anew.
static void sendFrame() {
  FrameBatch& b = gl->batch;
  if (b.commands.empty()) return;
  if (!sameBytes(b.commands, b.shownCommands) || !sameBytes(b.plain, b.shownPlain) ||
      !sameBytes(b.full, b.shownFull) || !sameBytes(b.indices, b.shownIndices) ||
      !drawsAlone(b.commands) || (b.textured && gl->raster.changed)) {
    handFrame();
  }
  // The arrays swap places, so that nothing is copied.
  b.commands.swap(b.shownCommands);
  b.plain.swap(b.shownPlain);
  b.full.swap(b.shownFull);
  b.indices.swap(b.shownIndices);
  b.commands.clear();
  b.plain.clear();
  b.full.clear();
  b.indices.clear();
  b.textured = false;
}

static void endDraw() {
  FrameBatch& b = gl->batch;
  const size_t count = b.draw.size();
  if (count == 0) return;
  bool plain = true;
  for (const Vertex& v : b.draw) {
    if (std::memcmp(v.front, v.back, sizeof v.front) != 0 && (b.flags & kCanvasCull) == 0) {
      plain = false;
    }
  }
  size_t held = plain ? b.plain.size() : b.full.size();
  if (held + count > kFrameVertices) {
    sendFrame();
    held = 0;
  }
  const size_t first = b.indices.size();
  b.commands.resize(b.commands.size() + 1);
  CanvasCommand& command = b.commands.back();
  command.kind = kCanvasDraw;
  command.primitive = b.primitive;
  command.flags = b.flags | (plain ? kCanvasPlain : 0);
  command.first = static_cast<int>(first);
  command.count = static_cast<int>(b.drawIndices.size());
  command.blendSource = static_cast<int>(b.source);
  command.blendDestination = static_cast<int>(b.destination);
  command.depthFunction = static_cast<int>(b.depth);
  b.indices.resize(first + b.drawIndices.size());
  for (size_t i = 0; i < b.drawIndices.size(); ++i) {
    b.indices[first + i] = static_cast<unsigned short>(held + b.drawIndices[i]);
  }
  if (plain) {
    b.plain.resize(held + count);
    for (size_t i = 0; i < count; ++i) {
      CanvasPlainVertex& p = b.plain[held + i];
      copy4(p.position, b.draw[i].position);
      copy4(p.colour, b.draw[i].front);
      p.atlas[0] = b.draw[i].atlas[0];
      p.atlas[1] = b.draw[i].atlas[1];
    }
  } else {
    b.full.resize(held + count);
    std::memcpy(&b.full[held], b.draw.data(), count * sizeof(Vertex));
  }
  if ((b.flags & kCanvasTextured) != 0) b.textured = true;
  b.draw.clear();
  b.drawIndices.clear();
}

// End the draw being gathered and add a command after it.
static void addCommand(const CanvasCommand& command) {
  endDraw();
  std::vector<CanvasCommand>& commands = gl->batch.commands;
  commands.resize(commands.size() + 1);
  commands.back() = command;
}

// Make the draw being gathered one of a primitive under the state bits, with
// room for `count` more vertices.
static void drawStart(int primitive, int flags, size_t count) {
  FrameBatch& b = gl->batch;
  const FragmentState& f = gl->fragments;
  if (b.draw.size() + count > kFrameVertices || primitive != b.primitive || flags != b.flags ||
      f.blendSource != b.source || f.blendDestination != b.destination ||
      f.depthFunction != b.depth) {
    endDraw();
    b.primitive = primitive;
    b.flags = flags;
    b.source = f.blendSource;
    b.destination = f.blendDestination;
    b.depth = f.depthFunction;
  }
}

// Append a vertex to the draw of a primitive under the state bits.
static void drawVertex(int primitive, int flags, const Vertex& vertex) {
  FrameBatch& b = gl->batch;
  drawStart(primitive, flags, 1);
  b.drawIndices.push_back(static_cast<unsigned short>(b.draw.size()));
  b.draw.push_back(vertex);
}

// Append a convex polygon of `count` corners as triangles under the state
// bits: a fan from its first corner, as OpenGL splits it.
static void drawFan(int flags, const Vertex* const* corners, size_t count) {
  FrameBatch& b = gl->batch;
  drawStart(kPrimitiveTriangles, flags, count);
  const size_t first = b.draw.size();
  for (size_t i = 0; i < count; ++i) b.draw.push_back(*corners[i]);
  for (size_t i = 1; i + 1 < count; ++i) {
    for (size_t k : {first, first + i, first + i + 1}) {
      b.drawIndices.push_back(static_cast<unsigned short>(k));
    }
  }
}

// The draw flags of the fragment state.
static int fragmentFlags() {
  const FragmentState& f = gl->fragments;
  return (f.depthTest ? kCanvasDepthTest : 0) | (f.blend ? kCanvasBlend : 0);
}

// >>primitives ================================================================
// glBegin/glEnd and the vertex calls; lines (wide and smooth ones as triangles).

// A vertex moved by (dx, dy) window pixels at the same depth, its colours'
// alpha multiplied by `coverage`.
static Vertex offsetVertex(const Vertex& vertex, float dx, float dy, float coverage) {
  Vertex moved = vertex;
  const float w = vertex.position[3];
  moved.position[0] += dx * 2.0f / static_cast<float>(gl->fragments.viewport[2]) * w;
  moved.position[1] += dy * 2.0f / static_cast<float>(gl->fragments.viewport[3]) * w;
  moved.front[3] *= coverage;
  moved.back[3] *= coverage;
  return moved;
}

// A wide line from a to b: a parallelogram widened across its minor axis.
static void drawWideLine(int flags, const Vertex& a, const Vertex& b, float dx, float dy) {
  const float half = gl->primitives.lineWidth * 0.5f;
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  const float across[2] = {xMajor ? 0.0f : half, xMajor ? half : 0.0f};
  const Vertex corners[4] = {offsetVertex(a, -across[0], -across[1], 1.0f),
                             offsetVertex(a, across[0], across[1], 1.0f),
                             offsetVertex(b, across[0], across[1], 1.0f),
                             offsetVertex(b, -across[0], -across[1], 1.0f)};
  const Vertex* fan[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
  drawFan(flags, fan, 4);
}

// A smooth line from a to b: a grid of 3 x 3 quads along and across the line,
// whose outer vertices carry coverage 0 and inner ones coverage 1.
static void drawSmoothLine(int flags, const Vertex& a, const Vertex& b, float dx, float dy) {
  const float length = std::sqrt(dx * dx + dy * dy);
  const float ux = length > 0.0f ? dx / length : 1.0f;
  const float uy = length > 0.0f ? dy / length : 0.0f;
  const float outer = gl->primitives.lineWidth * 0.5f + 0.5f;
  // Across the line: offsets from its middle and their coverage.
  const float across[4] = {-outer, 1.0f - outer, outer - 1.0f, outer};
  const float acrossCoverage[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  // Along the line: offsets from the end they belong to (a, a, b, b).
  const float inner = length < 1.0f ? length * 0.5f : 0.5f;
  const float along[4] = {-0.5f, inner, -inner, 0.5f};
  const float alongCoverage[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  Vertex grid[4][4];
  for (int i = 0; i < 4; ++i) {
    const Vertex& end = i < 2 ? a : b;
    for (int j = 0; j < 4; ++j) {
      grid[i][j] =
          offsetVertex(end, along[i] * ux - across[j] * uy, along[i] * uy + across[j] * ux,
                       alongCoverage[i] * acrossCoverage[j]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Vertex* quad[4] = {&grid[i][j], &grid[i + 1][j], &grid[i + 1][j + 1],
                               &grid[i][j + 1]};
      drawFan(flags, quad, 4);
    }
  }
}

// A line from a to b: one pixel wide by the renderer itself, wider or smooth
// as triangles of the same depth and colours.
static void drawLine(int flags, const Vertex& a, const Vertex& b) {
  const PrimitiveState& p = gl->primitives;
  const int* viewport = gl->fragments.viewport;
  const bool wide = p.lineWidth > 1.0f || p.lineSmooth;
  if (!wide || a.position[3] <= 0.0f || b.position[3] <= 0.0f || viewport[2] <= 0 ||
      viewport[3] <= 0) {
    drawVertex(kPrimitiveLines, flags, a);
    drawVertex(kPrimitiveLines, flags, b);
    return;
  }
  // The line in window pixels.
  const float halfWidth = static_cast<float>(viewport[2]) * 0.5f;
  const float halfHeight = static_cast<float>(viewport[3]) * 0.5f;
  const float dx = (b.position[0] / b.position[3] - a.position[0] / a.position[3]) * halfWidth;
  const float dy = (b.position[1] / b.position[3] - a.position[1] / a.position[3]) * halfHeight;
  if (p.lineSmooth) {
    drawSmoothLine(flags, a, b, dx, dy);
  } else {
    drawWideLine(flags, a, b, dx, dy);
  }
}

void glBegin(GLenum mode) {
  PrimitiveState& p = gl->primitives;
  if (p.inside) return misuse(kMisuseNestedBegin);
  if (!admit(kAdmitState)) return;
  if (mode != GL_POINTS && mode != GL_LINES && mode != GL_LINE_STRIP && mode != GL_QUADS &&
      mode != GL_POLYGON) {
    return misuse(kMisusePrimitive);
  }
  p.mode = mode;
  p.inside = true;
  p.vertices.clear();
}

void glEnd(void) {
  PrimitiveState& p = gl->primitives;
  if (!admit(kAdmitVertex)) return;
  if (!p.inside) return misuse(kMisuseEndWithoutBegin);
  p.inside = false;
  const std::vector<Vertex>& v = p.vertices;
  const size_t n = v.size();
  const int flags = fragmentFlags();
  const int faces = flags | (p.cullFace ? kCanvasCull : 0);
  switch (p.mode) {
    case GL_POINTS:
      for (const Vertex& vertex : v) drawVertex(kPrimitivePoints, flags, vertex);
      break;
    case GL_LINES:
      for (size_t i = 0; i + 1 < n; i += 2) drawLine(flags, v[i], v[i + 1]);
      break;
    case GL_LINE_STRIP:
      for (size_t i = 0; i + 1 < n; ++i) drawLine(flags, v[i], v[i + 1]);
      break;
    case GL_QUADS:
      for (size_t i = 0; i + 3 < n; i += 4) {
        const Vertex* quad[4] = {&v[i], &v[i + 1], &v[i + 2], &v[i + 3]};
        drawFan(faces, quad, 4);
      }
      break;
    default:  // GL_POLYGON
      if (n > kFrameVertices) {
        misuse(kMisuseTooLarge);
      } else if (n >= 3) {
        p.corners.clear();
        for (const Vertex& vertex : v) p.corners.push_back(&vertex);
        drawFan(faces, p.corners.data(), n);
      }
      break;
  }
  p.vertices.clear();
}

void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
  glNormal3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  if (!admit(kAdmitVertex)) return;
  float* normal = gl->primitives.normal;
  normal[0] = x;
  normal[1] = y;
  normal[2] = z;
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  glVertex4f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1.0f);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { glVertex4f(x, y, z, 1.0f); }

void glVertex3fv(const GLfloat* v) { glVertex4f(v[0], v[1], v[2], 1.0f); }

void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
  if (!admit(kAdmitVertex) || !gl->primitives.inside) return;
  gl->primitives.vertices.push_back(makeVertex(x, y, z, w));
}

void glColor4fv(const GLfloat* c) {
  if (!admit(kAdmitVertex)) return;
  copy4(gl->primitives.color, c);
}

void glLineWidth(GLfloat width) {
  if (!admit(kAdmitState)) return;
  if (!(width > 0.0f)) return misuse(kMisuseValue);
  gl->primitives.lineWidth = width;
}

// >>fragments =================================================================
// Capabilities, blending, the depth test, the viewport and clearing.

// The flag of a capability this layer keeps, or null.
static bool* capabilityFlag(GLenum capability) {
  FragmentState& f = gl->fragments;
  LightingState& l = gl->lighting;
  switch (capability) {
    case GL_LIGHTING: return &l.enabled;
    case GL_LIGHT0: return &l.lights[0].enabled;
    case GL_LIGHT1: return &l.lights[1].enabled;
    case GL_NORMALIZE: return &l.normalize;
    case GL_CULL_FACE: return &gl->primitives.cullFace;
    case GL_LINE_SMOOTH: return &gl->primitives.lineSmooth;
    case GL_DEPTH_TEST: return &f.depthTest;
    case GL_BLEND: return &f.blend;
    case GL_ALPHA_TEST: return &f.alphaTest;
    case GL_AUTO_NORMAL: return &f.autoNormal;
    default: return nullptr;
  }
}

// Switch a capability on or off.
static void enable(GLenum capability, bool on) {
  if (!admit(kAdmitState)) return;
  bool* flag = capabilityFlag(capability);
  if (flag == nullptr) return misuse(kMisuseEnum);
  *flag = on;
}

void glEnable(GLenum capability) { enable(capability, true); }

void glDisable(GLenum capability) { enable(capability, false); }

// Whether GL takes `factor` as a blend factor of the source (or of the
// destination), as WebGL does too.
static bool blendFactor(GLenum factor, bool source) {
  return factor == GL_ZERO || factor == GL_ONE ||
         (factor >= GL_SRC_COLOR &&
          factor <= (source ? GL_SRC_ALPHA_SATURATE : GL_ONE_MINUS_DST_COLOR));
}

void glBlendFunc(GLenum source, GLenum destination) {
  if (!admit(kAdmitState)) return;
  if (!blendFactor(source, true) || !blendFactor(destination, false))
    return misuse(kMisuseEnum);
  gl->fragments.blendSource = source;
  gl->fragments.blendDestination = destination;
}

void glDepthFunc(GLenum function) {
  if (!admit(kAdmitState)) return;
  if (function < GL_NEVER || function > GL_ALWAYS) return misuse(kMisuseEnum);
  gl->fragments.depthFunction = function;
}

// Set the viewport and tell the renderer.
__attribute__((noinline)) static void setViewport(const int* rectangle) {
  for (int i = 0; i < 4; ++i) gl->fragments.viewport[i] = rectangle[i];
  CanvasCommand command = {};
  command.kind = kCanvasViewport;
  for (int i = 0; i < 4; ++i) command.rectangle[i] = rectangle[i];
  addCommand(command);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (!admit(kAdmitState)) return;
  if (width < 0 || height < 0) return misuse(kMisuseValue);
  const int rectangle[4] = {x, y, width, height};
  setViewport(rectangle);
}

void glClear(GLbitfield mask) {
  if (!admit(kAdmitState)) return;
  // GL's buffer bits: colour, depth, and the stencil (0x400) and accumulation
  // (0x200) buffers, which the renderer does not have.
  const GLbitfield buffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | 0x400 | 0x200;
  if ((mask & ~buffers) != 0) return misuse(kMisuseValue);
  CanvasCommand command = {};
  command.kind = kCanvasClear;
  command.flags = ((mask & GL_COLOR_BUFFER_BIT) != 0 ? kCanvasClearColor : 0) |
                  ((mask & GL_DEPTH_BUFFER_BIT) != 0 ? kCanvasClearDepth : 0);
  if (command.flags == 0) return;
  copy4(command.colour, gl->fragments.clearColor);
  addCommand(command);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
  if (!admit(kAdmitState)) return;
  set4(gl->fragments.clearColor, red, green, blue, alpha);
}

void glFlush(void) {
  if (!admit(kAdmitImmediate)) return;
  endDraw();
  sendFrame();
}

// >>raster ====================================================================
// The raster position, the atlas of bitmaps and their drawing.

void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
  if (!admit(kAdmitState)) return;
  RasterState& r = gl->raster;
  const int* viewport = gl->fragments.viewport;
  const Vertex vertex = makeVertex(x, y, z, w);
  const float* clip = vertex.position;
  const float cw = clip[3];
  r.valid = true;
  for (int i = 0; i < 3; ++i) {
    if (!(clip[i] <= cw && clip[i] >= -cw)) r.valid = false;
  }
  if (!r.valid) return;
  const float d = 1.0f / cw;
  const float sx = static_cast<float>(viewport[2]) * 0.5f;
  const float sy = static_cast<float>(viewport[3]) * 0.5f;
  r.position[0] = clip[0] * d * sx + (static_cast<float>(viewport[0]) + sx);
  r.position[1] = clip[1] * d * sy + (static_cast<float>(viewport[1]) + sy);
  r.position[2] = clip[2] * d * 0.5f + 0.5f;
  r.position[3] = cw;
  copy4(r.color, vertex.front);
}

// Double the atlas's width (`wider`) or height, keeping its pixels where they
// are: the atlas coordinates of the frame's vertices shrink by half (exactly,
// as both sides are powers of two times the first).
__attribute__((noinline)) static void growAtlas(bool wider) {
  RasterState& r = gl->raster;
  FrameBatch& b = gl->batch;
  const int width = wider ? 2 * r.atlasWidth : r.atlasWidth;
  const int height = wider ? r.atlasHeight : 2 * r.atlasHeight;
  std::vector<unsigned char> grown(static_cast<size_t>(width) * height, 0);
  for (int row = 0; row < r.atlasHeight; ++row) {
    std::memcpy(&grown[static_cast<size_t>(row) * width],
                &r.atlas[static_cast<size_t>(row) * r.atlasWidth],
                static_cast<size_t>(r.atlasWidth));
  }
  const int axis = wider ? 0 : 1;
  for (Vertex& v : b.draw) v.atlas[axis] *= 0.5f;
  for (Vertex& v : b.full) v.atlas[axis] *= 0.5f;
  for (CanvasPlainVertex& v : b.plain) v.atlas[axis] *= 0.5f;
  if (wider) {
    // A new column to the right, filled from the bottom.
    r.columnX = r.shelfX = r.atlasWidth;
    r.shelfY = r.shelfHeight = 0;
  }
  r.atlas.swap(grown);
  r.atlasWidth = width;
  r.atlasHeight = height;
}

// Find room for a bitmap in the atlas, growing it while it can grow; false
// when there is none.
static bool atlasRoom(int width, int height, int* x, int* y) {
  RasterState& r = gl->raster;
  for (;;) {
    if (r.shelfX + width > r.atlasWidth) {
      r.shelfX = r.columnX;
      r.shelfY += r.shelfHeight + 1;
      r.shelfHeight = 0;
    }
    if (r.shelfX + width <= r.atlasWidth && r.shelfY + height <= r.atlasHeight) break;
    if (r.atlasHeight < kAtlasLargestSide && width <= r.atlasWidth - r.columnX) {
      growAtlas(false);
    } else if (r.atlasWidth < kAtlasLargestSide) {
      growAtlas(true);
    } else {
      return false;
    }
  }
  *x = r.shelfX;
  *y = r.shelfY;
  r.shelfX += width + 1;
  if (height > r.shelfHeight) r.shelfHeight = height;
  return true;
}

// Put a bitmap's pixels in the atlas; its place, or -1 for x when it has none.
static AtlasBitmap storeBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                               GLfloat xmove, GLfloat ymove, const GLubyte* bitmap) {
  RasterState& r = gl->raster;
  AtlasBitmap stored{width, height, -1, -1, xorig, yorig, xmove, ymove};
  if (width <= 0 || height <= 0 || bitmap == nullptr) return stored;
  if (!atlasRoom(width, height, &stored.atlasX, &stored.atlasY)) {
    misuse(kMisuseTooLarge);
    return stored;
  }
  const int align = r.unpackAlignment;
  const int rowBytes = ((width + 7) / 8 + align - 1) / align * align;
  for (int row = 0; row < height; ++row) {
    unsigned char* to = &r.atlas[static_cast<size_t>(stored.atlasY + row) * r.atlasWidth +
                                 static_cast<size_t>(stored.atlasX)];
    for (int column = 0; column < width; ++column) {
      const GLubyte byte = bitmap[row * rowBytes + column / 8];
      to[column] = (byte & (0x80 >> (column % 8))) != 0 ? 255 : 0;
    }
  }
  r.changed = true;
  return stored;
}

// Draw a stored bitmap at the raster position and move the position on.
static void drawBitmap(const AtlasBitmap& b) {
  RasterState& r = gl->raster;
  const FrameBatch& batch = gl->batch;
  if (!r.valid) return;
  if (b.atlasX >= 0) {
    const float x0 = std::floor(r.position[0] + kBitmapEpsilon - b.xorig);
    const float y0 = std::floor(r.position[1] + kBitmapEpsilon - b.yorig);
    const float w = static_cast<float>(batch.canvasWidth > 0 ? batch.canvasWidth : 1);
    const float h = static_cast<float>(batch.canvasHeight > 0 ? batch.canvasHeight : 1);
    const float left = 2.0f * x0 / w - 1.0f;
    const float right = 2.0f * (x0 + static_cast<float>(b.width)) / w - 1.0f;
    const float bottom = 2.0f * y0 / h - 1.0f;
    const float top = 2.0f * (y0 + static_cast<float>(b.height)) / h - 1.0f;
    const float depth = 2.0f * r.position[2] - 1.0f;
    const float atlasWidth = static_cast<float>(r.atlasWidth);
    const float atlasHeight = static_cast<float>(r.atlasHeight);
    const float u0 = static_cast<float>(b.atlasX) / atlasWidth;
    const float u1 = static_cast<float>(b.atlasX + b.width) / atlasWidth;
    const float v0 = static_cast<float>(b.atlasY) / atlasHeight;
    const float v1 = static_cast<float>(b.atlasY + b.height) / atlasHeight;
    const float corners[4][4] = {{left, bottom, u0, v0},
                                 {right, bottom, u1, v0},
                                 {right, top, u1, v1},
                                 {left, top, u0, v1}};
    const int flags = fragmentFlags() | kCanvasTextured | kCanvasWindowSpace;
    Vertex quad[4];
    for (int k = 0; k < 4; ++k) {
      set4(quad[k].position, corners[k][0], corners[k][1], depth, 1.0f);
      copy4(quad[k].front, r.color);
      copy4(quad[k].back, r.color);
      quad[k].atlas[0] = corners[k][2];
      quad[k].atlas[1] = corners[k][3];
    }
    const Vertex* fan[4] = {&quad[0], &quad[1], &quad[2], &quad[3]};
    drawFan(flags, fan, 4);
  }
  r.position[0] += b.xmove;
  r.position[1] += b.ymove;
}

// Draw a stored bitmap, or keep it in the list being compiled.
static void bitmapCall(const AtlasBitmap& stored) {
  ListState& l = gl->lists;
  if (l.compiling != 0) {
    l.lists[l.compiling].push_back(stored);
  } else {
    drawBitmap(stored);
  }
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap) {
  if (!admit(kAdmitImmediate)) return;
  if (width < 0 || height < 0) return misuse(kMisuseValue);
  bitmapCall(storeBitmap(width, height, xorig, yorig, xmove, ymove, bitmap));
}

void webCachedBitmap(const void* key, GLsizei width, GLsizei height, GLfloat xorig,
                     GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap) {
  if (!admit(kAdmitImmediate)) return;
  RasterState& r = gl->raster;
  auto found = r.cached.find(key);
  if (found == r.cached.end()) {
    const int alignment = r.unpackAlignment;
    r.unpackAlignment = 1;
    const AtlasBitmap stored = storeBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
    found = r.cached.emplace(key, stored).first;
    r.unpackAlignment = alignment;
  }
  bitmapCall(found->second);
}

void glPixelStorei(GLenum parameter, GLint value) {
  if (!admit(kAdmitImmediate)) return;
  if (parameter != GL_UNPACK_ALIGNMENT) return misuse(kMisuseEnum);
  if (value != 1 && value != 2 && value != 4 && value != 8) return misuse(kMisuseValue);
  gl->raster.unpackAlignment = value;
}

// >>lists =====================================================================
// Display lists: glBitmap calls kept and run again.

GLuint glGenLists(GLsizei range) {
  if (!admit(kAdmitImmediate)) return 0;
  if (range < 0) {
    misuse(kMisuseValue);
    return 0;
  }
  if (range == 0) return 0;
  const GLuint first = gl->lists.next;
  gl->lists.next += static_cast<GLuint>(range);
  return first;
}

void glDeleteLists(GLuint list, GLsizei range) {
  if (!admit(kAdmitImmediate)) return;
  if (range < 0) return misuse(kMisuseValue);
  for (GLsizei i = 0; i < range; ++i) gl->lists.lists.erase(list + static_cast<GLuint>(i));
}

void glNewList(GLuint list, GLenum mode) {
  ListState& l = gl->lists;
  if (!admit(kAdmitImmediate)) return;
  if (list == 0) return misuse(kMisuseValue);
  if (mode != GL_COMPILE) return misuse(kMisuseEnum);
  if (l.compiling != 0) return misuse(kMisuseListOrder);
  l.compiling = list;
  l.lists[list].clear();
}

void glEndList(void) {
  if (!admit(kAdmitImmediate)) return;
  if (gl->lists.compiling == 0) return misuse(kMisuseListOrder);
  gl->lists.compiling = 0;
}

void glListBase(GLuint base) {
  if (!admit(kAdmitState)) return;
  gl->lists.base = base;
}

void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  if (!admit(kAdmitVertex)) return;
  if (type != GL_UNSIGNED_BYTE) return misuse(kMisuseEnum);
  if (n < 0) return misuse(kMisuseValue);
  if (lists == nullptr) return;
  ListState& l = gl->lists;
  const GLubyte* names = static_cast<const GLubyte*>(lists);
  for (GLsizei i = 0; i < n; ++i) {
    auto found = l.lists.find(l.base + names[i]);
    if (found == l.lists.end() || found->second.empty()) continue;
    // A bitmap is refused between glBegin and glEnd, in a list too.
    if (gl->primitives.inside) return misuse(kMisuseInsideBegin);
    for (const AtlasBitmap& b : found->second) drawBitmap(b);
  }
}

// >>attributes ================================================================
// The attribute stack: the groups of the state this layer keeps.

void glPushAttrib(GLbitfield mask) {
  if (!admit(kAdmitState)) return;
  if (gl->attributeDepth >= kAttributeDepth) return misuse(kMisuseAttributesFull);
  const PrimitiveState& p = gl->primitives;
  const RasterState& r = gl->raster;
  SavedAttributes& saved = gl->attributes[gl->attributeDepth++];
  saved.mask = mask;
  saved.lighting = gl->lighting;
  saved.fragments = gl->fragments;
  copy4(saved.color, p.color);
  for (int i = 0; i < 3; ++i) saved.normal[i] = p.normal[i];
  saved.lineWidth = p.lineWidth;
  saved.lineSmooth = p.lineSmooth;
  saved.cullFace = p.cullFace;
  copy4(saved.rasterPosition, r.position);
  copy4(saved.rasterColor, r.color);
  saved.rasterValid = r.valid;
  saved.matrixMode = gl->matrices.mode;
  saved.listBase = gl->lists.base;
}

void glPopAttrib(void) {
  if (!admit(kAdmitState)) return;
  if (gl->attributeDepth == 0) return misuse(kMisuseAttributesEmpty);
  const SavedAttributes& s = gl->attributes[--gl->attributeDepth];
  const GLbitfield mask = s.mask;
  PrimitiveState& p = gl->primitives;
  FragmentState& f = gl->fragments;
  LightingState& l = gl->lighting;
  RasterState& r = gl->raster;
  if ((mask & GL_CURRENT_BIT) != 0) {
    copy4(p.color, s.color);
    for (int i = 0; i < 3; ++i) p.normal[i] = s.normal[i];
    copy4(r.position, s.rasterPosition);
    copy4(r.color, s.rasterColor);
    r.valid = s.rasterValid;
  }
  if ((mask & GL_LIGHTING_BIT) != 0) {
    const bool normalize = l.normalize;
    l = s.lighting;
    l.normalize = normalize;
  }
  if ((mask & (GL_ENABLE_BIT | GL_TRANSFORM_BIT)) != 0) l.normalize = s.lighting.normalize;
  if ((mask & GL_TRANSFORM_BIT) != 0) gl->matrices.mode = s.matrixMode;
  if ((mask & (GL_ENABLE_BIT | GL_LINE_BIT)) != 0) p.lineSmooth = s.lineSmooth;
  if ((mask & GL_LINE_BIT) != 0) p.lineWidth = s.lineWidth;
  if ((mask & (GL_ENABLE_BIT | GL_POLYGON_BIT)) != 0) p.cullFace = s.cullFace;
  if ((mask & (GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT)) != 0) f.depthTest = s.fragments.depthTest;
  if ((mask & GL_DEPTH_BUFFER_BIT) != 0) f.depthFunction = s.fragments.depthFunction;
  if ((mask & (GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT)) != 0) {
    f.blend = s.fragments.blend;
    f.alphaTest = s.fragments.alphaTest;
  }
  if ((mask & GL_COLOR_BUFFER_BIT) != 0) {
    f.blendSource = s.fragments.blendSource;
    f.blendDestination = s.fragments.blendDestination;
    copy4(f.clearColor, s.fragments.clearColor);
  }
  if ((mask & (GL_ENABLE_BIT | GL_EVAL_BIT)) != 0) f.autoNormal = s.fragments.autoNormal;
  if ((mask & GL_ENABLE_BIT) != 0) {
    l.enabled = s.lighting.enabled;
    for (int i = 0; i < 2; ++i) l.lights[i].enabled = s.lighting.lights[i].enabled;
  }
  if ((mask & GL_VIEWPORT_BIT) != 0) setViewport(s.fragments.viewport);
  if ((mask & GL_LIST_BIT) != 0) gl->lists.base = s.listBase;
}

// >>queries ===================================================================

void glGetBooleanv(GLenum parameter, GLboolean* value) {
  if (!admit(kAdmitImmediate)) return;
  const bool* flag = capabilityFlag(parameter);
  if (parameter == GL_CURRENT_RASTER_POSITION_VALID) flag = &gl->raster.valid;
  if (flag == nullptr) return misuse(kMisuseEnum);
  *value = *flag ? GL_TRUE : GL_FALSE;
}

void glGetFloatv(GLenum parameter, GLfloat* value) {
  if (!admit(kAdmitImmediate)) return;
  const float* from = nullptr;
  int count = 4;
  switch (parameter) {
    case GL_CURRENT_COLOR: from = gl->primitives.color; break;
    case GL_CURRENT_NORMAL:
      from = gl->primitives.normal;
      count = 3;
      break;
    case GL_CURRENT_RASTER_POSITION: from = gl->raster.position; break;
    case GL_CURRENT_RASTER_COLOR: from = gl->raster.color; break;
    case GL_LINE_WIDTH:
      from = &gl->primitives.lineWidth;
      count = 1;
      break;
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
      from =
          (parameter == GL_MODELVIEW_MATRIX ? gl->matrices.modelview : gl->matrices.projection)
              .back()
              .m;
      count = 16;
      break;
    default: return misuse(kMisuseEnum);
  }
  for (int i = 0; i < count; ++i) value[i] = from[i];
}

void glGetIntegerv(GLenum parameter, GLint* value) {
  if (!admit(kAdmitImmediate)) return;
  const FragmentState& f = gl->fragments;
  switch (parameter) {
    case GL_VIEWPORT:
      for (int i = 0; i < 4; ++i) value[i] = f.viewport[i];
      return;
    case GL_MODELVIEW_STACK_DEPTH:
      *value = static_cast<GLint>(gl->matrices.modelview.size());
      return;
    case GL_PROJECTION_STACK_DEPTH:
      *value = static_cast<GLint>(gl->matrices.projection.size());
      return;
    case GL_ATTRIB_STACK_DEPTH: *value = static_cast<GLint>(gl->attributeDepth); return;
    case GL_MATRIX_MODE: *value = static_cast<GLint>(gl->matrices.mode); return;
    case GL_DEPTH_FUNC: *value = static_cast<GLint>(f.depthFunction); return;
    case GL_BLEND_SRC: *value = static_cast<GLint>(f.blendSource); return;
    case GL_BLEND_DST: *value = static_cast<GLint>(f.blendDestination); return;
    case GL_LIST_BASE: *value = static_cast<GLint>(gl->lists.base); return;
    case GL_UNPACK_ALIGNMENT: *value = gl->raster.unpackAlignment; return;
    default: misuse(kMisuseEnum); return;
  }
}

GLenum glGetError(void) {
  if (gl->primitives.inside) {
    misuse(kMisuseInsideBegin);
    return GL_NO_ERROR;
  }
  const GLenum error = gl->error;
  gl->error = GL_NO_ERROR;
  return error;
}

// >>windows ===================================================================
// The windows' states: their lifetime, which is current, and their frames.

// The layout of the renderer's structs and enums (rendererDescribeLayout):
// each struct, its size and its fields with their counts of ints, floats or
// pointers; each enum and its names.
// clang-format off
#define VELORANE_LAYOUT(STRUCT, FIELD, ENUM, NAME) \
  STRUCT(vertex, CanvasVertex) \
    FIELD(CanvasVertex, position, 4) \
    FIELD(CanvasVertex, front, 4) \
    FIELD(CanvasVertex, back, 4) \
    FIELD(CanvasVertex, atlas, 2) \
  STRUCT(plain, CanvasPlainVertex) \
    FIELD(CanvasPlainVertex, position, 4) \
    FIELD(CanvasPlainVertex, colour, 4) \
    FIELD(CanvasPlainVertex, atlas, 2) \
  STRUCT(index, unsigned short) \
  STRUCT(command, CanvasCommand) \
    FIELD(CanvasCommand, kind, 1) \
    FIELD(CanvasCommand, primitive, 1) \
    FIELD(CanvasCommand, flags, 1) \
    FIELD(CanvasCommand, first, 1) \
    FIELD(CanvasCommand, count, 1) \
    FIELD(CanvasCommand, blendSource, 1) \
    FIELD(CanvasCommand, blendDestination, 1) \
    FIELD(CanvasCommand, depthFunction, 1) \
    FIELD(CanvasCommand, rectangle, 4) \
    FIELD(CanvasCommand, colour, 4) \
  STRUCT(frame, CanvasFrame) \
    FIELD(CanvasFrame, commands, 1) \
    FIELD(CanvasFrame, commandCount, 1) \
    FIELD(CanvasFrame, plain, 1) \
    FIELD(CanvasFrame, plainCount, 1) \
    FIELD(CanvasFrame, full, 1) \
    FIELD(CanvasFrame, fullCount, 1) \
    FIELD(CanvasFrame, indices, 1) \
    FIELD(CanvasFrame, indexCount, 1) \
    FIELD(CanvasFrame, atlas, 1) \
    FIELD(CanvasFrame, atlasWidth, 1) \
    FIELD(CanvasFrame, atlasHeight, 1) \
  ENUM(kind) \
    NAME(viewport, kCanvasViewport) \
    NAME(clear, kCanvasClear) \
    NAME(draw, kCanvasDraw) \
  ENUM(flag) \
    NAME(depthTest, kCanvasDepthTest) \
    NAME(blend, kCanvasBlend) \
    NAME(cull, kCanvasCull) \
    NAME(textured, kCanvasTextured) \
    NAME(windowSpace, kCanvasWindowSpace) \
    NAME(plain, kCanvasPlain) \
  ENUM(clear) \
    NAME(colour, kCanvasClearColor) \
    NAME(depth, kCanvasClearDepth)
// clang-format on
// Its names, as ";vertex size position front back atlas;plain size ...", and
// two values for each: a struct's size and 0, a field's offset and count, an
// enum name's value and 0.
#define VELORANE_STRUCT_NAME(name, type) ";" #name " size"
#define VELORANE_FIELD_NAME(type, name, count) " " #name
#define VELORANE_ENUM_NAME(name) ";" #name
#define VELORANE_NAME_NAME(name, value) " " #name
static const char kLayoutNames[] = VELORANE_LAYOUT(VELORANE_STRUCT_NAME, VELORANE_FIELD_NAME,
                                                   VELORANE_ENUM_NAME, VELORANE_NAME_NAME);
#define VELORANE_STRUCT_VALUES(name, type) static_cast<int>(sizeof(type)), 0,
#define VELORANE_FIELD_VALUES(type, name, count) static_cast<int>(offsetof(type, name)), count,
#define VELORANE_ENUM_VALUES(name)
#define VELORANE_NAME_VALUES(name, value) value, 0,
static const int kLayoutValues[] = {VELORANE_LAYOUT(
    VELORANE_STRUCT_VALUES, VELORANE_FIELD_VALUES, VELORANE_ENUM_VALUES, VELORANE_NAME_VALUES)};

// Every field of the vertices and commands is in the layout: nothing between
// or after them.
static_assert(sizeof(CanvasVertex) == 14 * sizeof(float), "CanvasVertex has no padding");
static_assert(sizeof(CanvasPlainVertex) == 10 * sizeof(float),
              "CanvasPlainVertex has no padding");
static_assert(sizeof(CanvasCommand) == 16 * sizeof(int), "CanvasCommand has no padding");

void glStateCreate(int window, int width, int height) {
  static const bool described = (rendererDescribeLayout(kLayoutNames + 1, kLayoutValues), true);
  (void)described;
  GlState*& s = states[window];
  if (s == gl) gl = &noWindow;
  delete s;
  s = new GlState;
  s->matrices.modelview.assign(1, identity());
  s->matrices.projection.assign(1, identity());
  s->raster.atlas.assign(static_cast<size_t>(kAtlasFirstWidth) * kAtlasFirstHeight, 0);
  s->fragments.viewport[2] = width;
  s->fragments.viewport[3] = height;
  s->batch.window = window;
  s->batch.canvasWidth = width;
  s->batch.canvasHeight = height;
  glStateMakeCurrent(window);
}

void glStateMakeCurrent(int window) {
  auto found = states.find(window);
  if (found != states.end()) gl = found->second;
}

// Hand window `window`'s frame to the renderer now and make its state
// current; the state that was current, or null when the window has none.
__attribute__((noinline)) static GlState* sendHeld(int window) {
  auto found = states.find(window);
  if (found == states.end()) return nullptr;
  GlState* was = gl;
  gl = found->second;
  endDraw();
  sendFrame();
  return was;
}

void glStateResize(int window, int width, int height) {
  // What was drawn at the old size goes first.
  GlState* was = sendHeld(window);
  if (was == nullptr) return;
  gl->batch.canvasWidth = width;
  gl->batch.canvasHeight = height;
  // A canvas given a size is cleared.
  gl->batch.shownCommands.clear();
  gl = was;
}

void glStateFinish() {
  if (gl == &noWindow) return;
  endDraw();
  sendFrame();
}

void glStateDrawHeld() {
  for (const auto& entry : states) gl = sendHeld(entry.first);
}

void glStateRestored(int window) {
  GlState* was = sendHeld(window);
  if (was == nullptr) return;
  setViewport(gl->fragments.viewport);
  gl->raster.changed = true;
  gl->batch.shownCommands.clear();
  gl = was;
}
