// The GL layer's seam down to its renderer: what web/gl/gl.cpp hands over,
// one window's frame at a time, in one typed layout. The layer declares these
// functions; the renderer beneath it implements them: in the browser the
// WebGL renderer of GLUT's JavaScript, web/glut/renderer.js (reading every
// struct below by the names that rendererDescribeLayout gives it), natively
// the recording renderer of the tests (tests/support/recording_renderer.cpp).
// Windows are named by the ids of glStateCreate.
#pragma once

// One vertex, finished: its clip position and the colours of both faces.
struct CanvasVertex {
  float position[4];  // clip space
  float front[4];     // colour of a front face (or of a point or line), RGBA 0 to 1
  float back[4];      // colour of a back face
  float atlas[2];     // atlas coordinates of a bitmap's corner, 0 to 1
};

// A vertex of one colour for both faces, what most draws need (kCanvasPlain);
// of a draw that culls back faces, the front's.
struct CanvasPlainVertex {
  float position[4];  // clip space
  float colour[4];    // colour of the faces drawn (or of a point or line), RGBA 0 to 1
  float atlas[2];     // atlas coordinates of a bitmap's corner, 0 to 1
};

// What a command does (CanvasCommand's kind).
enum CanvasCommandKind {
  kCanvasViewport = 0,  // set the viewport of later draws to `rectangle`
  kCanvasClear = 1,     // clear the buffers of the CanvasClearBit bits in `flags`
  kCanvasDraw = 2,      // draw `count` of the frame's indices from `first`
};

// What a draw asks of the renderer (a draw command's flags, or-ed).
enum CanvasDrawFlag {
  kCanvasDepthTest = 1,     // depth-test with `depthFunction` and write depth
  kCanvasBlend = 2,         // blend with `blendSource` and `blendDestination`
  kCanvasCull = 4,          // cull back faces (counter-clockwise faces are front)
  kCanvasTextured = 8,      // keep only the fragments whose atlas pixel is set (always plain)
  kCanvasWindowSpace = 16,  // clip positions span the whole canvas, not the viewport
  kCanvasPlain = 32,        // the indices are of the plain vertices, not the two-coloured
};

// What a clear command clears (its flags, or-ed).
enum CanvasClearBit {
  kCanvasClearColor = 1,  // the colour buffer, to `colour`
  kCanvasClearDepth = 2,  // the depth buffer, to 1
};

// One command of a frame; the fields its kind does not use are 0.
struct CanvasCommand {
  int kind;              // CanvasCommandKind
  int primitive;         // draw: WebGL's points (0), lines (1) or triangles (4)
  int flags;             // draw: CanvasDrawFlag bits; clear: CanvasClearBit bits
  int first;             // draw: the first of the frame's indices it takes
  int count;             // draw: how many indices it takes
  int blendSource;       // draw: GL's blend factors, as WebGL numbers them too
  int blendDestination;  //
  int depthFunction;     // draw: GL's depth function, as WebGL numbers it too
  int rectangle[4];      // viewport: x, y, width and height in pixels
  float colour[4];       // clear: the colour, RGBA 0 to 1
};

// A frame of one window: each kind of vertex and the indices go up once,
// then the commands run in their order. A draw's indices count from the first
// vertex of its kind (kCanvasPlain says which); each kind holds at most 65536
// vertices, so that 16-bit indices reach them all.
struct CanvasFrame {
  const CanvasCommand* commands;
  int commandCount;
  const CanvasPlainVertex* plain;
  int plainCount;
  const CanvasVertex* full;  // the vertices whose faces differ in colour
  int fullCount;
  const unsigned short* indices;
  int indexCount;
  const unsigned char* atlas;  // the glyph atlas when it changed (a byte a pixel, 0 or
  int atlasWidth;              // 255, rows from the bottom), before the draws; else null
  int atlasHeight;
};

extern "C" {
// Tell the renderer how the structs and enums above are laid out, once
// before any frame. `names` are groups separated by ';', each a name then
// its entries separated by blanks: a struct's group ("vertex size position
// front back atlas") has its size, then its fields; an enum's group ("flag
// depthTest blend ...") its names. `values` has two ints for each entry, in
// the same order: the struct's size in bytes and 0; a field's offset in
// bytes and count of ints, floats or pointers; a name's value and 0.
void rendererDescribeLayout(const char* names, const int* values);
// Draw a frame of `window` now (nothing when the window has lost its context).
// The canvas keeps what it drew until the next frame or a new size: the layer
// does not hand over again a frame that would draw the same.
void rendererDrawFrame(int window, const CanvasFrame* frame);
// Say on the console that the program misused the layer (debug builds).
void rendererReportMisuse(const char* what);
}
