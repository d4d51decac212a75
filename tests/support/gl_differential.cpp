// The GL layer held against Mesa (gl_differential.h).
#include "tests/support/gl_differential.h"

#include <GL/glu.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

const GlApi& mesaGl() {
  static const GlApi api = [] {
    GlApi a;
#define VELORANE_GL_MESA(result, name, parameters) a.name = &gl##name;
    VELORANE_GL_CALLS(VELORANE_GL_MESA)
#undef VELORANE_GL_MESA
    a.Perspective = &gluPerspective;
    return a;
  }();
  return api;
}

// The layer's module (VELORANE_GL_LAYER_MODULE, from the build), open.
static void* layerModule() {
  static void* module = [] {
    void* opened = dlopen(VELORANE_GL_LAYER_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
      std::fprintf(stderr, "the GL layer's module did not open: %s\n", dlerror());
      std::abort();
    }
    return opened;
  }();
  return module;
}

// Point `to` at the module's function `name`.
template <typename Function>
static void bindLayer(Function* to, const char* name) {
  void* found = dlsym(layerModule(), name);
  if (found == nullptr) {
    std::fprintf(stderr, "the GL layer's module has no %s\n", name);
    std::abort();
  }
  std::memcpy(to, &found, sizeof found);
}

const GlApi& layerGl() {
  static const GlApi api = [] {
    GlApi a;
#define VELORANE_GL_LAYER(result, name, parameters) bindLayer(&a.name, "gl" #name);
    VELORANE_GL_CALLS(VELORANE_GL_LAYER)
#undef VELORANE_GL_LAYER
    bindLayer(&a.Perspective, "gluPerspective");
    return a;
  }();
  return api;
}

const GlLayerWindows& layerWindows() {
  static const GlLayerWindows windows = [] {
    GlLayerWindows w;
    bindLayer(&w.stateCreate, "layerStateCreate");
    bindLayer(&w.finish, "layerFinish");
    bindLayer(&w.recording, "recordedByLayer");
    return w;
  }();
  return windows;
}

// A bit of a test bitmap's pattern.
static bool patternBit(int which, int x, int y) { return (x * (which + 2) + y * 3) % 5 < 2; }

const std::vector<TestBitmap>& testBitmaps() {
  static const std::vector<TestBitmap> bitmaps = [] {
    // width, height, origin, move, alignment: a glyph of the toolkit's
    // fonts, odd origins and moves, rows of two bytes at alignment 4, and a
    // large one (many of which fill the atlas).
    std::vector<TestBitmap> list = {{8, 13, 0, 2, 9, 0, 1, {}},
                                    {5, 7, 1, 0, 6, 0.5f, 1, {}},
                                    {10, 4, 0.5f, -1, 11, 1, 4, {}},
                                    {20, 20, 0, 0, 21, 0, 2, {}}};
    for (size_t i = 0; i < list.size(); ++i) {
      TestBitmap& b = list[i];
      const int rowBytes = ((b.width + 7) / 8 + b.alignment - 1) / b.alignment * b.alignment;
      b.rows.assign(static_cast<size_t>(rowBytes * b.height), 0);
      for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
          if (patternBit(static_cast<int>(i), x, y)) {
            b.rows[static_cast<size_t>(y * rowBytes + x / 8)] |=
                static_cast<GLubyte>(0x80 >> (x % 8));
          }
        }
      }
    }
    return list;
  }();
  return bitmaps;
}

void drawTestBitmap(const GlApi& gl, size_t which) {
  const TestBitmap& b = testBitmaps()[which % testBitmaps().size()];
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, b.alignment);
  gl.Bitmap(b.width, b.height, b.xorig, b.yorig, b.xmove, b.ymove, b.rows.data());
}

// >>drawn: what each drew, in window coordinates, in the order drawn.

struct DrawnVertex {
  float x, y, z;
  float color[4];
  float back[4];  // the layer's polygons: the back face's colour
};

struct Drawn {
  GLenum token;  // GL_POINT_TOKEN, GL_LINE_TOKEN, GL_POLYGON_TOKEN, GL_BITMAP_TOKEN
  // A point, a line's two ends, a polygon's corners (Mesa: a triangle's), a
  // bitmap's raster position (Mesa) or lower-left pixel (the layer).
  std::vector<DrawnVertex> vertices;
  float area = 0;             // polygons: signed, in square pixels
  bool culled = false;        // the layer's polygons: a back face culled
  int width = 0, height = 0;  // the layer's bitmaps
  bool bitsAsDrawn = true;    // the layer's bitmaps: the atlas holds their bits
};

static const char* tokenName(GLenum token) {
  switch (token) {
    case GL_POINT_TOKEN: return "a point";
    case GL_LINE_TOKEN: return "a line";
    case GL_POLYGON_TOKEN: return "a polygon";
    case GL_BITMAP_TOKEN: return "a bitmap";
    default: return "an unknown token";
  }
}

static float signedArea(const std::vector<DrawnVertex>& v) {
  float area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const DrawnVertex& a = v[i];
    const DrawnVertex& b = v[(i + 1) % v.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Mesa's feedback (GL_3D_COLOR, RGBA) as drawn primitives.
static std::vector<Drawn> decodeFeedback(const std::vector<GLfloat>& buffer, GLint count) {
  std::vector<Drawn> drawn;
  GLint i = 0;
  auto vertex = [&] {
    DrawnVertex v{buffer[i], buffer[i + 1], buffer[i + 2], {}, {}};
    for (int k = 0; k < 4; ++k) v.color[k] = v.back[k] = buffer[i + 3 + k];
    i += 7;
    return v;
  };
  while (i < count) {
    Drawn d;
    d.token = static_cast<GLenum>(buffer[i++]);
    int n = 0;
    switch (d.token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN: n = 1; break;
      case GL_LINE_RESET_TOKEN:
      case GL_LINE_TOKEN:
        d.token = GL_LINE_TOKEN;
        n = 2;
        break;
      case GL_POLYGON_TOKEN: n = static_cast<int>(buffer[i++]); break;
      default: return drawn;  // not drawn by any sequence: the comparison says so
    }
    for (int k = 0; k < n; ++k) d.vertices.push_back(vertex());
    if (d.token == GL_POLYGON_TOKEN) d.area = signedArea(d.vertices);
    drawn.push_back(d);
  }
  return drawn;
}

// The test bitmap of a size, or null.
static const TestBitmap* testBitmapOfSize(int width, int height) {
  for (const TestBitmap& b : testBitmaps()) {
    if (b.width == width && b.height == height) return &b;
  }
  return nullptr;
}

// Whether the atlas holds test bitmap `b` at pixel (x, y), row by row.
static bool atlasHolds(const std::vector<unsigned char>& atlas, int atlasWidth, int atlasHeight,
                       const TestBitmap& b, int x, int y) {
  if (x < 0 || y < 0 || x + b.width > atlasWidth || y + b.height > atlasHeight) return false;
  const int rowBytes = ((b.width + 7) / 8 + b.alignment - 1) / b.alignment * b.alignment;
  for (int row = 0; row < b.height; ++row) {
    for (int column = 0; column < b.width; ++column) {
      const bool set = (b.rows[static_cast<size_t>(row * rowBytes + column / 8)] &
                        (0x80 >> (column % 8))) != 0;
      const bool held = atlas[static_cast<size_t>((y + row) * atlasWidth + x + column)] != 0;
      if (set != held) return false;
    }
  }
  return true;
}

// What the layer handed its renderer, drawn as WebGL draws it: positions
// through the viewport (the canvas's for window-space draws), colours clamped,
// a triangle's face by its turn in the window.
static std::vector<Drawn> decodeRecording(const Recording& recording, int width, int height) {
  std::vector<Drawn> drawn;
  int viewport[4] = {0, 0, width, height};
  std::vector<unsigned char> atlas;
  int atlasWidth = 0, atlasHeight = 0;
  for (const RecordedFrame& frame : recording.frames) {
    if (!frame.atlas.empty()) {
      atlas = frame.atlas;
      atlasWidth = frame.atlasWidth;
      atlasHeight = frame.atlasHeight;
    }
    for (const CanvasCommand& c : frame.commands) {
      if (c.kind == kCanvasViewport) {
        for (int k = 0; k < 4; ++k) viewport[k] = c.rectangle[k];
      }
      if (c.kind != kCanvasDraw) continue;
      const bool plain = (c.flags & kCanvasPlain) != 0;
      const int canvas[4] = {0, 0, width, height};
      const int* v = (c.flags & kCanvasWindowSpace) != 0 ? canvas : viewport;
      auto vertex = [&](unsigned short index, float* atlasAt) {
        const float* p = plain ? frame.plain[index].position : frame.full[index].position;
        const float* front = plain ? frame.plain[index].colour : frame.full[index].front;
        const float* back = plain ? frame.plain[index].colour : frame.full[index].back;
        const float* a = plain ? frame.plain[index].atlas : frame.full[index].atlas;
        atlasAt[0] = a[0];
        atlasAt[1] = a[1];
        DrawnVertex d;
        d.x = (p[0] / p[3] * 0.5f + 0.5f) * static_cast<float>(v[2]) + static_cast<float>(v[0]);
        d.y = (p[1] / p[3] * 0.5f + 0.5f) * static_cast<float>(v[3]) + static_cast<float>(v[1]);
        d.z = p[2] / p[3] * 0.5f + 0.5f;
        for (int k = 0; k < 4; ++k) {
          d.color[k] = std::fmin(1.0f, std::fmax(0.0f, front[k]));
          d.back[k] = std::fmin(1.0f, std::fmax(0.0f, back[k]));
        }
        return d;
      };
      float atlasAt[4][2];
      const unsigned short* index = &frame.indices[static_cast<size_t>(c.first)];
      if (c.primitive == 0 || c.primitive == 1) {
        const int n = c.primitive == 0 ? 1 : 2;
        for (int i = 0; i + n <= c.count; i += n) {
          Drawn d;
          d.token = c.primitive == 0 ? GL_POINT_TOKEN : GL_LINE_TOKEN;
          for (int k = 0; k < n; ++k) d.vertices.push_back(vertex(index[i + k], atlasAt[k]));
          drawn.push_back(d);
        }
        continue;
      }
      // Triangles: the fans of polygons, each known by its first corner.
      for (int i = 0; i + 3 <= c.count;) {
        Drawn d;
        d.token = GL_POLYGON_TOKEN;
        const unsigned short first = index[i];
        d.vertices.push_back(vertex(first, atlasAt[0]));
        d.vertices.push_back(vertex(index[i + 1], atlasAt[1]));
        for (; i + 3 <= c.count && index[i] == first; i += 3) {
          d.vertices.push_back(vertex(index[i + 2], atlasAt[d.vertices.size() < 4 ? 2 : 3]));
        }
        d.area = signedArea(d.vertices);
        d.culled = (c.flags & kCanvasCull) != 0 && d.area < 0;
        if ((c.flags & kCanvasTextured) != 0 && d.vertices.size() == 4) {
          // A bitmap: its lower-left pixel, its size and its bits in the atlas.
          Drawn b;
          b.token = GL_BITMAP_TOKEN;
          b.vertices.push_back(d.vertices[0]);
          b.vertices[0].x = std::round(d.vertices[0].x);
          b.vertices[0].y = std::round(d.vertices[0].y);
          b.width = static_cast<int>(std::lround(d.vertices[2].x - d.vertices[0].x));
          b.height = static_cast<int>(std::lround(d.vertices[2].y - d.vertices[0].y));
          const TestBitmap* t = testBitmapOfSize(b.width, b.height);
          b.bitsAsDrawn =
              t != nullptr &&
              atlasHolds(
                  atlas, atlasWidth, atlasHeight, *t,
                  static_cast<int>(std::lround(atlasAt[0][0] * static_cast<float>(atlasWidth))),
                  static_cast<int>(
                      std::lround(atlasAt[0][1] * static_cast<float>(atlasHeight))));
          drawn.push_back(b);
          continue;
        }
        drawn.push_back(d);
      }
    }
  }
  return drawn;
}

// >>comparison

static bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

static std::string describe(const DrawnVertex& v, bool back = false) {
  std::ostringstream text;
  const float* c = back ? v.back : v.color;
  text << "(" << v.x << ", " << v.y << ", " << v.z << ") rgba(" << c[0] << ", " << c[1] << ", "
       << c[2] << ", " << c[3] << ")";
  return text.str();
}

// Whether two vertices agree, the layer's with its back colour if `back`.
static bool sameVertex(const DrawnVertex& layer, const DrawnVertex& mesa, bool back) {
  if (!near(layer.x, mesa.x, kPositionTolerance) ||
      !near(layer.y, mesa.y, kPositionTolerance) || !near(layer.z, mesa.z, kDepthTolerance)) {
    return false;
  }
  const float* c = back ? layer.back : layer.color;
  for (int k = 0; k < 4; ++k) {
    if (!near(c[k], mesa.color[k], kColorTolerance)) return false;
  }
  return true;
}

// Whether each vertex of Mesa's triangle `m` is a corner of the layer's
// polygon `p`, in either of its colours.
static bool cornersOf(const Drawn& p, const Drawn& m) {
  for (const DrawnVertex& v : m.vertices) {
    bool found = false;
    for (const DrawnVertex& corner : p.vertices) {
      found = found || sameVertex(corner, v, false) || sameVertex(corner, v, true);
    }
    if (!found) return false;
  }
  return true;
}

// Whether Mesa's triangles from `at` are the layer's polygon `p`: each
// corner of one is a corner of the other, in the colour of the face the
// polygon shows, and they cover the same area.
static bool samePolygon(const Drawn& p, const std::vector<Drawn>& mesa, size_t at) {
  const size_t triangles = p.vertices.size() - 2;
  if (at + triangles > mesa.size()) return false;
  const bool back = p.area < 0;
  float area = 0;
  std::vector<bool> cornerFound(p.vertices.size(), false);
  for (size_t t = at; t < at + triangles; ++t) {
    if (mesa[t].token != GL_POLYGON_TOKEN) return false;
    area += mesa[t].area;
    for (const DrawnVertex& m : mesa[t].vertices) {
      bool found = false;
      for (size_t k = 0; k < p.vertices.size(); ++k) {
        if (sameVertex(p.vertices[k], m, back)) {
          found = true;
          cornerFound[k] = true;
        }
      }
      if (!found) return false;
    }
  }
  for (bool found : cornerFound) {
    if (!found) return false;
  }
  return near(area, p.area, 1e-3f * std::fabs(p.area) + kTinyArea);
}

// The first difference between what the layer and Mesa drew, or "".
static std::string drawnDifference(const std::vector<Drawn>& layer,
                                   const std::vector<Drawn>& mesa) {
  size_t j = 0;
  for (size_t i = 0; i < layer.size(); ++i) {
    const Drawn& l = layer[i];
    std::ostringstream where;
    where << "drawn " << i << " (" << tokenName(l.token) << " of the layer, first at "
          << describe(l.vertices[0], l.area < 0) << ")";
    if (l.token == GL_POLYGON_TOKEN) {
      if (std::fabs(l.area) < kTinyArea) {
        // Of no area to speak of: Mesa may draw any of its triangles, or none.
        while (j < mesa.size() && mesa[j].token == GL_POLYGON_TOKEN && cornersOf(l, mesa[j])) {
          ++j;
        }
        continue;
      }
      if (l.culled) continue;
      if (!samePolygon(l, mesa, j)) {
        return where.str() + ": Mesa drew " +
               (j < mesa.size() ? tokenName(mesa[j].token) + std::string(" first at ") +
                                      describe(mesa[j].vertices[0])
                                : std::string("nothing more"));
      }
      j += l.vertices.size() - 2;
      continue;
    }
    if (j >= mesa.size() || mesa[j].token != l.token) {
      return where.str() + ": Mesa drew " +
             (j < mesa.size() ? std::string(tokenName(mesa[j].token)) : "nothing more");
    }
    const Drawn& m = mesa[j++];
    if (l.token == GL_BITMAP_TOKEN) {
      const DrawnVertex& r = m.vertices[0];
      const TestBitmap* b = testBitmapOfSize(l.width, l.height);
      if (b == nullptr) return where.str() + ": no test bitmap is of its size";
      if (!l.bitsAsDrawn) return where.str() + ": the atlas does not hold its bits";
      // Its lower-left pixel, from Mesa's raster position as GL places it
      // (either pixel when the position is within the tolerance of an edge).
      const float x = r.x + 0.0001f - b->xorig, y = r.y + 0.0001f - b->yorig;
      const bool xAgrees = l.vertices[0].x == std::floor(x) ||
                           l.vertices[0].x == std::floor(x + kPositionTolerance) ||
                           l.vertices[0].x == std::floor(x - kPositionTolerance);
      const bool yAgrees = l.vertices[0].y == std::floor(y) ||
                           l.vertices[0].y == std::floor(y + kPositionTolerance) ||
                           l.vertices[0].y == std::floor(y - kPositionTolerance);
      DrawnVertex placed = r;
      placed.x = l.vertices[0].x;
      placed.y = l.vertices[0].y;
      if (!xAgrees || !yAgrees || !sameVertex(l.vertices[0], placed, false)) {
        return where.str() + ": Mesa's raster position is " + describe(r);
      }
      continue;
    }
    for (size_t k = 0; k < l.vertices.size(); ++k) {
      if (!sameVertex(l.vertices[k], m.vertices[k], false)) {
        return where.str() + ": its vertex " + std::to_string(k) + " is " +
               describe(l.vertices[k]) + ", Mesa's " + describe(m.vertices[k]);
      }
    }
  }
  if (j < mesa.size()) {
    return std::string("Mesa drew more: ") + tokenName(mesa[j].token) + " first at " +
           describe(mesa[j].vertices[0]);
  }
  return "";
}

// >>state: what glGet reads after a sequence.

// What glGet reads: each name with its kind of value and count.
enum StateKind { kFloats, kIntegers, kBoolean };
#define VELORANE_STATE(name, kind, count) \
  { name, #name, kind, count }
static const struct {
  GLenum name;
  const char* text;
  StateKind kind;
  int count;
} kState[] = {VELORANE_STATE(GL_MODELVIEW_MATRIX, kFloats, 16),
              VELORANE_STATE(GL_PROJECTION_MATRIX, kFloats, 16),
              VELORANE_STATE(GL_CURRENT_RASTER_POSITION, kFloats, 4),
              VELORANE_STATE(GL_CURRENT_RASTER_COLOR, kFloats, 4),
              VELORANE_STATE(GL_CURRENT_COLOR, kFloats, 4),
              VELORANE_STATE(GL_CURRENT_NORMAL, kFloats, 3),
              VELORANE_STATE(GL_LINE_WIDTH, kFloats, 1),
              VELORANE_STATE(GL_MODELVIEW_STACK_DEPTH, kIntegers, 1),
              VELORANE_STATE(GL_PROJECTION_STACK_DEPTH, kIntegers, 1),
              VELORANE_STATE(GL_ATTRIB_STACK_DEPTH, kIntegers, 1),
              VELORANE_STATE(GL_MATRIX_MODE, kIntegers, 1),
              VELORANE_STATE(GL_VIEWPORT, kIntegers, 4),
              VELORANE_STATE(GL_DEPTH_FUNC, kIntegers, 1),
              VELORANE_STATE(GL_BLEND_SRC, kIntegers, 1),
              VELORANE_STATE(GL_BLEND_DST, kIntegers, 1),
              VELORANE_STATE(GL_LIST_BASE, kIntegers, 1),
              VELORANE_STATE(GL_UNPACK_ALIGNMENT, kIntegers, 1),
              VELORANE_STATE(GL_CURRENT_RASTER_POSITION_VALID, kBoolean, 1),
              VELORANE_STATE(GL_LIGHTING, kBoolean, 1),
              VELORANE_STATE(GL_LIGHT0, kBoolean, 1),
              VELORANE_STATE(GL_LIGHT1, kBoolean, 1),
              VELORANE_STATE(GL_NORMALIZE, kBoolean, 1),
              VELORANE_STATE(GL_CULL_FACE, kBoolean, 1),
              VELORANE_STATE(GL_LINE_SMOOTH, kBoolean, 1),
              VELORANE_STATE(GL_DEPTH_TEST, kBoolean, 1),
              VELORANE_STATE(GL_BLEND, kBoolean, 1),
              VELORANE_STATE(GL_ALPHA_TEST, kBoolean, 1),
              VELORANE_STATE(GL_AUTO_NORMAL, kBoolean, 1)};
#undef VELORANE_STATE

static void readState(const GlApi& gl, Observed* seen) {
  seen->add("glGetError", static_cast<float>(gl.GetError()));
  for (const auto& state : kState) {
    GLfloat values[16] = {};
    GLint integers[4] = {};
    GLboolean boolean = GL_FALSE;
    if (state.kind == kFloats) gl.GetFloatv(state.name, values);
    if (state.kind == kIntegers) gl.GetIntegerv(state.name, integers);
    if (state.kind == kBoolean) gl.GetBooleanv(state.name, &boolean);
    for (int k = 0; k < state.count; ++k) {
      const float value = state.kind == kFloats     ? values[k]
                          : state.kind == kIntegers ? static_cast<float>(integers[k])
                                                    : (boolean != GL_FALSE ? 1.0f : 0.0f);
      seen->add(std::string(state.text) + "[" + std::to_string(k) + "]", value);
    }
  }
  seen->add("glGetError after the queries", static_cast<float>(gl.GetError()));
}

// The first difference between two sets of readings, or "".
static std::string observedDifference(const Observed& layer, const Observed& mesa) {
  for (size_t i = 0; i < layer.names.size() || i < mesa.names.size(); ++i) {
    if (i >= layer.names.size() || i >= mesa.names.size() || layer.names[i] != mesa.names[i]) {
      return "the readings differ in order or number at reading " + std::to_string(i);
    }
    const float a = layer.values[i], b = mesa.values[i];
    const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
    if (!near(a, b, kStateTolerance * scale)) {
      std::ostringstream text;
      text << layer.names[i] << " is " << a << " in the layer, " << b << " in Mesa";
      return text.str();
    }
  }
  return "";
}

// >>sequences: running one on each.

// GL's first state of everything the layer keeps, set on Mesa (whose context
// the tests share): matrices, switches, lights, materials, current values, the
// raster position (window (0, 0), depth 0, white), lines, blending, depth,
// lists, unpacking and the viewport.
static void firstState(const GlApi& gl, int width, int height) {
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  for (GLenum c : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_NORMALIZE, GL_CULL_FACE,
                   GL_LINE_SMOOTH, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_AUTO_NORMAL}) {
    gl.Disable(c);
  }
  const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, toward[4] = {0, 0, 1, 0};
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
    gl.Lightfv(light, GL_AMBIENT, black);
    gl.Lightfv(light, GL_DIFFUSE, light == GL_LIGHT0 ? white : black);
    gl.Lightfv(light, GL_SPECULAR, light == GL_LIGHT0 ? white : black);
    gl.Lightfv(light, GL_POSITION, toward);
  }
  gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  gl.Color4fv(white);
  gl.Normal3f(0, 0, 1);
  gl.Viewport(0, 0, width, height);
  gl.RasterPos4f(-1, -1, -1, 1);
  gl.LineWidth(1);
  gl.BlendFunc(GL_ONE, GL_ZERO);
  gl.DepthFunc(GL_LESS);
  gl.ClearColor(0, 0, 0, 0);
  gl.ListBase(0);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Make gl's stack of `mode` (or the attribute stack, for 0) `depth` deep.
static void setDepth(const GlApi& gl, GLenum mode, GLenum depthName, int depth) {
  GLint now = 0;
  gl.GetIntegerv(depthName, &now);
  if (mode != 0) gl.MatrixMode(mode);
  for (; now > depth; --now) {
    if (mode != 0)
      gl.PopMatrix();
    else
      gl.PopAttrib();
  }
  for (; now < depth; ++now) {
    if (mode != 0)
      gl.PushMatrix();
    else
      gl.PushAttrib(GL_ALL_ATTRIB_BITS);
  }
  gl.MatrixMode(GL_MODELVIEW);
}

std::string differenceFromMesa(const GlSequence& sequence, int width, int height) {
  const GlApi& mesa = mesaGl();
  const GlApi& layer = layerGl();
  const GlLayerWindows& windows = layerWindows();
  // Mesa's stacks go down to their first level for the sequence, as the
  // layer's new state has them, and back to the depths found afterwards.
  GLint depths[3] = {};
  const GLenum depthNames[3] = {GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH,
                                GL_ATTRIB_STACK_DEPTH};
  const GLenum modes[3] = {GL_MODELVIEW, GL_PROJECTION, 0};
  const GLint firstDepths[3] = {1, 1, 0};
  for (int k = 0; k < 3; ++k) mesa.GetIntegerv(depthNames[k], &depths[k]);
  for (int k = 0; k < 3; ++k) setDepth(mesa, modes[k], depthNames[k], firstDepths[k]);
  while (mesa.GetError() != GL_NO_ERROR) {
  }

  // Mesa: from GL's first state, in feedback mode.
  firstState(mesa, width, height);
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  Observed mesaSeen;
  sequence(mesa, &mesaSeen);
  readState(mesa, &mesaSeen);
  const GLint count = glRenderMode(GL_RENDER);
  for (int k = 0; k < 3; ++k) setDepth(mesa, modes[k], depthNames[k], depths[k]);
  while (mesa.GetError() != GL_NO_ERROR) {
  }
  if (count < 0) return "Mesa's feedback buffer overflowed";

  // The layer: a new window's state.
  windows.stateCreate(1, width, height);
  windows.recording()->frames.clear();
  Observed layerSeen;
  sequence(layer, &layerSeen);
  readState(layer, &layerSeen);
  windows.finish();

  const std::string drawn = drawnDifference(
      decodeRecording(*windows.recording(), width, height), decodeFeedback(buffer, count));
  if (!drawn.empty()) return drawn;
  return observedDifference(layerSeen, mesaSeen);
}
