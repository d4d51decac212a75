// Fuzz target of the browser's GL layer held against Mesa: each input is read
// as a sequence of the calls the toolkit makes (primitives with colours,
// normals and materials between their vertices, matrices, lights, switches,
// raster positions, bitmaps and display lists, attribute levels, misuse),
// sent to Mesa and to the layer alike (tests/support/gl_differential.h); any
// difference beyond the tolerances is a finding, as a crash is. The values
// stay where both must agree: polygons convex and flat, everything inside the
// view volume, lights away from the vertices, normals of some length, no
// specular material, raster positions unlit, wide
// and smooth lines left to the browser tests, no material changed between
// vertices, one attribute level at a time of the groups the toolkit saves
// and a few more (Mesa 22.3 restores others wrongly: tests/web/gl), and
// inside a compiling list only the calls a list keeps.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_window.h"
#include "tests/support/gl_differential.h"

// Operations drawn from one input, at most.
static const int kMaxOperations = 40;
// The window both draw in, in pixels.
static const int kWidth = 320;
static const int kHeight = 240;
// A GLenum that names nothing.
static const GLenum kNoEnum = 0x1234;

// A number from lowest to highest, in 256 steps.
static float range(FuzzedDataProvider* input, float lowest, float highest) {
  return lowest + (highest - lowest) *
                      static_cast<float>(input->ConsumeIntegral<std::uint8_t>()) / 255.0f;
}

// A colour, its channels from 0 to 1.
static void anyColor(FuzzedDataProvider* input, GLfloat* color) {
  for (int k = 0; k < 4; ++k) color[k] = range(input, 0, 1);
}

// A vector of length at least 0.25 with each part from -1 to 1.
static void anyDirection(FuzzedDataProvider* input, GLfloat* v) {
  for (int k = 0; k < 3; ++k) v[k] = range(input, -1, 1);
  if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) < 0.5f) v[choice(input, 3)] = 1;
}

// What the reading of one input keeps track of, so that its calls stay where
// Mesa and the layer must agree.
struct Reading {
  int pushed = 0;           // modelview levels pushed
  bool attributes = false;  // an attribute level pushed
  GLuint lists = 0;         // the first of the lists made, or 0
  float translated = 0;     // the sum of the translations' lengths
  float scaled = 1;         // the product of the scales' largest factors
};

// Colours and normals between the vertices of a primitive, as the toolkit
// gives them, and now and then a call GL refuses there. (Not materials: Mesa
// 22.3 lights a polygon's first vertex again, for its later triangles, with a
// material changed after it.)
static void betweenVertices(const GlApi& gl, FuzzedDataProvider* input) {
  GLfloat v[4];
  switch (choice(input, 8)) {
    case 0:
      anyColor(input, v);
      gl.Color4fv(v);
      break;
    case 1:
      anyDirection(input, v);
      gl.Normal3f(v[0], v[1], v[2]);
      break;
    case 2:
      anyDirection(input, v);
      gl.Normal3d(v[0], v[1], v[2]);
      break;
    case 3: gl.Rotatef(30, 0, 0, 1); break;
    case 4: gl.Begin(GL_POINTS); break;
    default: break;
  }
}

// A primitive of vertices inside the cube from -1 to 1.
static void primitive(const GlApi& gl, FuzzedDataProvider* input) {
  const GLenum modes[5] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_QUADS, GL_POLYGON};
  const GLenum mode = modes[choice(input, 5)];
  gl.Begin(mode);
  if (mode == GL_QUADS || mode == GL_POLYGON) {
    // Flat and convex: parallelograms, or a regular polygon, about a centre.
    const int shapes = mode == GL_QUADS ? 1 + choice(input, 3) : 1;
    for (int s = 0; s < shapes; ++s) {
      GLfloat c[3], a[3], b[3];
      for (int k = 0; k < 3; ++k) {
        c[k] = range(input, -0.5f, 0.5f);
        a[k] = range(input, -0.5f, 0.5f);
        b[k] = range(input, -0.5f, 0.5f);
      }
      const int corners = mode == GL_QUADS ? 4 : 3 + choice(input, 8);
      for (int i = 0; i < corners; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        const float ca = std::cos(t), sb = std::sin(t);
        betweenVertices(gl, input);
        gl.Vertex3f(c[0] + ca * a[0] + sb * b[0], c[1] + ca * a[1] + sb * b[1],
                    c[2] + ca * a[2] + sb * b[2]);
      }
    }
  } else {
    const int count = 1 + choice(input, 8);
    for (int i = 0; i < count; ++i) {
      betweenVertices(gl, input);
      const float x = range(input, -1, 1), y = range(input, -1, 1), z = range(input, -1, 1);
      if (choice(input, 2) == 0) {
        gl.Vertex3f(x, y, z);
      } else {
        gl.Vertex4f(x, y, z, 1);
      }
    }
  }
  gl.End();
}

// Bitmaps at the raster position, drawn or called from the lists made.
static void bitmaps(const GlApi& gl, FuzzedDataProvider* input, const Reading& r) {
  const int count = choice(input, 4);
  for (int i = 0; i < count; ++i) {
    if (r.lists != 0 && choice(input, 2) == 0) {
      const GLubyte names[3] = {static_cast<GLubyte>(choice(input, 4)),
                                static_cast<GLubyte>(choice(input, 4)),
                                static_cast<GLubyte>(choice(input, 6))};
      gl.ListBase(r.lists);
      gl.CallLists(3, GL_UNSIGNED_BYTE, names);
    } else {
      drawTestBitmap(gl, static_cast<size_t>(choice(input, 4)));
    }
  }
}

// A raster position's colour is the current colour here: Mesa 22.3 lights a
// raster position otherwise than a vertex at the same place in some states
// (under GL_NORMALIZE or a scale, and others the fuzzer found), where GL
// lights both alike. (The table of tests/web/gl has a lit one that agrees.)
static void unlit(const GlApi& gl) { gl.Disable(GL_LIGHTING); }

// One operation read from the input.
static void operation(const GlApi& gl, FuzzedDataProvider* input, Reading* r) {
  static const GLenum kCapabilities[9] = {GL_LIGHTING,  GL_LIGHT0,     GL_LIGHT1,
                                          GL_NORMALIZE, GL_CULL_FACE,  GL_DEPTH_TEST,
                                          GL_BLEND,     GL_ALPHA_TEST, GL_AUTO_NORMAL};
  // (Mesa 22.3 restores GL_ENABLE_BIT, GL_LIGHTING_BIT and GL_CURRENT_BIT
  // only in part.)
  static const GLbitfield kGroups[4] = {GL_DEPTH_BUFFER_BIT, GL_LIST_BIT, GL_VIEWPORT_BIT,
                                        GL_LINE_BIT};
  GLfloat v[4];
  switch (choice(input, 18)) {
    case 0:
    case 1:
    case 2: primitive(gl, input); break;
    case 3: {
      float t[3];
      for (float& x : t) x = range(input, -0.5f, 0.5f);
      const float length = std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]);
      if (r->translated + length > 2) break;
      r->translated += length;
      gl.Translatef(t[0], t[1], t[2]);
      break;
    }
    case 4:
      anyDirection(input, v);
      gl.Rotatef(range(input, -360, 360), v[0], v[1], v[2]);
      break;
    case 5: {
      const float x = range(input, 0.5f, 1.5f), y = range(input, 0.5f, 1.5f),
                  z = range(input, 0.5f, 1.5f);
      const float most = std::fmax(x, std::fmax(y, z));
      if (r->scaled * most > 2) break;
      r->scaled *= most;
      gl.Scalef(x, y, z);
      break;
    }
    case 6:
      if (choice(input, 2) == 0) {
        gl.PushMatrix();
        ++r->pushed;
      } else {
        gl.PopMatrix();
        if (r->pushed > 0) --r->pushed;
      }
      break;
    case 7: {
      const GLenum c = choice(input, 16) == 0 ? kNoEnum : kCapabilities[choice(input, 9)];
      if (choice(input, 2) == 0)
        gl.Enable(c);
      else
        gl.Disable(c);
      break;
    }
    case 8: {
      const GLenum light = choice(input, 2) == 0 ? GL_LIGHT0 : GL_LIGHT1;
      const GLenum parameters[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION};
      const GLenum parameter = parameters[choice(input, 4)];
      anyColor(input, v);
      if (parameter == GL_POSITION) {
        // Directional, or a point well away from every vertex.
        anyDirection(input, v);
        v[3] = static_cast<float>(choice(input, 2));
        if (v[3] != 0) {
          for (int k = 0; k < 3; ++k) v[k] *= 12;
          v[choice(input, 3)] = choice(input, 2) == 0 ? 12.0f : -12.0f;
        }
      }
      gl.Lightfv(light, parameter, v);
      break;
    }
    case 9: gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, choice(input, 2)); break;
    case 10: {
      const GLenum faces[3] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
      // (Not the specular colour: with GL's shininess of 0, Mesa adds the
      // specular term to a vertex but not to a raster position when the
      // light faces the surface and the eye does not.)
      const GLenum parameters[3] = {GL_AMBIENT, GL_DIFFUSE, GL_AMBIENT_AND_DIFFUSE};
      anyColor(input, v);
      gl.Materialfv(faces[choice(input, 3)], parameters[choice(input, 3)], v);
      break;
    }
    case 11: {
      const GLenum sources[4] = {GL_ONE, GL_SRC_ALPHA, GL_DST_COLOR, GL_ZERO};
      const GLenum destinations[4] = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, kNoEnum};
      gl.BlendFunc(sources[choice(input, 4)], destinations[choice(input, 4)]);
      gl.DepthFunc(GL_NEVER + static_cast<GLenum>(choice(input, 8)));
      break;
    }
    case 12:
      unlit(gl);
      gl.RasterPos4f(range(input, -1, 1), range(input, -1, 1), range(input, -1, 1), 1);
      bitmaps(gl, input, *r);
      break;
    case 13:
      // Text in window pixels, as the toolkit's raster text draws it.
      gl.PushMatrix();
      gl.LoadIdentity();
      gl.MatrixMode(GL_PROJECTION);
      gl.PushMatrix();
      gl.LoadIdentity();
      gl.Ortho(0, kWidth, 0, kHeight, -1, 1);
      gl.MatrixMode(GL_MODELVIEW);
      unlit(gl);
      gl.RasterPos4f(range(input, 0, kWidth), range(input, 0, kHeight),
                     range(input, -0.9f, 0.9f), 1);
      bitmaps(gl, input, *r);
      gl.MatrixMode(GL_PROJECTION);
      gl.PopMatrix();
      gl.MatrixMode(GL_MODELVIEW);
      gl.PopMatrix();
      break;
    case 14:
      if (r->lists == 0) r->lists = gl.GenLists(6);
      gl.NewList(r->lists + static_cast<GLuint>(choice(input, 6)), GL_COMPILE);
      for (int i = choice(input, 3); i >= 0; --i)
        drawTestBitmap(gl, static_cast<size_t>(choice(input, 4)));
      gl.EndList();
      break;
    case 15:
      if (choice(input, 2) == 0 && !r->attributes) {
        GLbitfield mask = 0;
        for (int i = 0; i < 2; ++i) mask |= kGroups[choice(input, 4)];
        gl.PushAttrib(mask);
        r->attributes = true;
      } else {
        gl.PopAttrib();
        r->attributes = false;
      }
      break;
    case 16:
      gl.Viewport(choice(input, 64), choice(input, 64), 32 + choice(input, 256),
                  32 + choice(input, 200));
      break;
    default: {
      // Misuse: GL ignores it and records its error.
      switch (choice(input, 5)) {
        case 0: gl.LineWidth(0); break;
        case 1: gl.MatrixMode(kNoEnum); break;
        case 2: gl.End(); break;
        case 3: gl.NewList(0, GL_COMPILE); break;
        default: gl.Viewport(0, 0, -1, 1); break;
      }
      break;
    }
  }
}

// The sequence of an input, read the same way for Mesa and for the layer: a
// view that holds every vertex, the switches and lights, then the
// operations, each followed by the error it left.
static void sequenceOf(const std::uint8_t* data, size_t size, const GlApi& gl, Observed* seen) {
  FuzzedDataProvider input(data, size);
  Reading r;
  gl.MatrixMode(GL_PROJECTION);
  const int view = choice(&input, 3);
  if (view == 0) gl.Ortho(-12, 12, -9, 9, -12, 12);
  if (view == 1) gl.Perspective(range(&input, 40, 70), 4.0 / 3.0, 1, 60);
  if (view == 2) gl.Frustum(-0.5, 0.5, -0.4, 0.4, 1, 60);
  gl.MatrixMode(GL_MODELVIEW);
  if (view != 0) gl.Translatef(0, 0, -30);
  // The switches the toolkit draws with, most often lit, each on or off.
  const int switches = input.ConsumeIntegral<std::uint8_t>();
  const GLenum switched[8] = {GL_LIGHTING,  GL_LIGHT0,     GL_LIGHT1, GL_NORMALIZE,
                              GL_CULL_FACE, GL_DEPTH_TEST, GL_BLEND,  GL_LIGHTING};
  for (int k = 0; k < 8; ++k) {
    if ((switches & (1 << k)) != 0) gl.Enable(switched[k]);
  }
  GLfloat color[4];
  anyColor(&input, color);
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, color);
  anyColor(&input, color);
  gl.Lightfv(GL_LIGHT1, GL_AMBIENT, color);
  for (int i = 0; i < kMaxOperations && input.remaining_bytes() > 0; ++i) {
    operation(gl, &input, &r);
    seen->add("glGetError after operation " + std::to_string(i),
              static_cast<float>(gl.GetError()));
  }
  // The lists go, and the list base with them (their names are each one's own).
  if (r.lists != 0) {
    gl.DeleteLists(r.lists, 6);
    gl.ListBase(0);
  }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  openFuzzWindow("fuzz_gl");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string difference = differenceFromMesa(
      [data, size](const GlApi& gl, Observed* seen) { sequenceOf(data, size, gl, seen); },
      kWidth, kHeight);
  if (!difference.empty()) {
    std::fprintf(stderr, "the GL layer and Mesa differ: %s\n", difference.c_str());
    std::abort();
  }
  checkContextRestored("fuzz_gl");
  return 0;
}
