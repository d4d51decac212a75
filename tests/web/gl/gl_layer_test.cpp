// The browser's GL layer (web/gl/) built natively and held against Mesa: a
// table of call sequences taken from what the toolkit draws, each sent to
// both (tests/support/gl_differential.h), then the layer's own misuse, which
// GL does not know, with the error it gives.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/support/gl_differential.h"
#include "tests/support/gl_test.h"

namespace {

struct Sequence {
  const char* name;
  GlSequence run;
};

const GLfloat kWhite[4] = {1, 1, 1, 1};
const GLfloat kYellow[4] = {1, 1, 0, 1};
const GLfloat kMagenta[4] = {1, 0, 1, 1};
const GLfloat kCyanAlpha[4] = {0, 1, 1, 0.3f};
const GLfloat kGrey[4] = {0.3f, 0.3f, 0.3f, 1};
const GLfloat kRed[4] = {0.9f, 0.1f, 0.1f, 1};
const GLfloat kBlue[4] = {0.1f, 0.2f, 0.9f, 0.8f};
// A GLenum that names nothing.
const GLenum kNoEnum = 0x1234;

// The projection of the diagram: a perspective 40 degrees high, the scene
// pushed 6 units away and turned.
void diagramView(const GlApi& gl) {
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.Perspective(40.0, 4.0 / 3.0, 1.0, 20.0);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  gl.Translatef(0, -0.3f, -6);
  gl.Rotatef(25, 1, 0, 0);
  gl.Rotatef(-30, 0, 1, 0);
}

// A faceted cylinder of radius r from y = bottom to y = top, as the
// toolkit's meshes draw it: quads with a normal at each vertex, and caps.
void cylinder(const GlApi& gl, int facets, float r, float bottom, float top) {
  const float pi = 3.14159265f;
  gl.Begin(GL_QUADS);
  for (int i = 0; i < facets; ++i) {
    const float a = 2 * pi * static_cast<float>(i) / static_cast<float>(facets);
    const float b = 2 * pi * static_cast<float>(i + 1) / static_cast<float>(facets);
    gl.Normal3d(std::cos(a), 0.0, std::sin(a));
    gl.Vertex3d(r * std::cos(a), top, r * std::sin(a));
    gl.Normal3d(std::cos(b), 0.0, std::sin(b));
    gl.Vertex3d(r * std::cos(b), top, r * std::sin(b));
    gl.Vertex3d(r * std::cos(b), bottom, r * std::sin(b));
    gl.Normal3d(std::cos(a), 0.0, std::sin(a));
    gl.Vertex3d(r * std::cos(a), bottom, r * std::sin(a));
  }
  gl.End();
  for (float y : {top, bottom}) {
    gl.Begin(GL_POLYGON);
    gl.Normal3f(0, y == top ? 1.0f : -1.0f, 0);
    for (int i = 0; i < facets; ++i) {
      const float a =
          2 * pi * static_cast<float>(y == top ? facets - i : i) / static_cast<float>(facets);
      gl.Vertex3f(r * std::cos(a), y, r * std::sin(a));
    }
    gl.End();
  }
}

// Record the GL error now.
void error(const GlApi& gl, Observed* seen, const char* after) {
  seen->add(std::string("glGetError after ") + after, static_cast<float>(gl.GetError()));
}

// Record a float state now.
void floats(const GlApi& gl, Observed* seen, GLenum name, int count, const char* text) {
  GLfloat value[16] = {};
  gl.GetFloatv(name, value);
  for (int k = 0; k < count; ++k) seen->add(text + std::to_string(k), value[k]);
}

const Sequence kSequences[] = {
    {"LinesAndLineStripsInOrtho",
     [](const GlApi& gl, Observed*) {
       gl.MatrixMode(GL_PROJECTION);
       gl.Ortho(-2, 2, -1.5, 1.5, -2, 2);
       gl.MatrixMode(GL_MODELVIEW);
       gl.Rotatef(30, 0, 0, 1);
       gl.Color4fv(kYellow);
       gl.Begin(GL_LINES);
       {
         gl.Vertex3f(0, 0, 0);
         gl.Vertex3f(1, 0.5f, 0.25f);
         gl.Vertex3f(-1, -1, 0);
         gl.Vertex3d(0.5, -0.25, 0.5);
       }
       gl.End();
       gl.Color4fv(kMagenta);
       gl.Begin(GL_LINE_STRIP);
       for (int i = 0; i <= 12; ++i) {
         const float a = 0.1f * static_cast<float>(i);
         const GLfloat p[3] = {std::cos(a), std::sin(a), 0.2f * a};
         gl.Vertex3fv(p);
       }
       gl.End();
     }},
    {"PointsOfAnArcTranslatedAndScaled",
     [](const GlApi& gl, Observed*) {
       diagramView(gl);
       gl.Translatef(0.5f, 0.25f, -0.5f);
       gl.Scalef(1.5f, 0.75f, 1.25f);
       gl.Color4fv(kRed);
       gl.Begin(GL_POINTS);
       for (int i = 0; i < 16; ++i) {
         const float a = 0.2f * static_cast<float>(i);
         gl.Vertex4f(std::cos(a), std::sin(a), 0.1f * a, 1);
       }
       gl.End();
     }},
    {"LitCylinderOfQuadsAndPolygonsCulled",
     [](const GlApi& gl, Observed*) {
       diagramView(gl);
       const GLfloat position[4] = {2, 3, 4, 0};
       gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
       gl.Enable(GL_LIGHTING);
       gl.Enable(GL_LIGHT0);
       gl.Enable(GL_CULL_FACE);
       gl.Enable(GL_DEPTH_TEST);
       gl.Materialfv(GL_FRONT, GL_DIFFUSE, kYellow);
       cylinder(gl, 12, 0.5f, -1, 1);
     }},
    {"TwoLightsOnePositionalNormalizedThroughAScale",
     [](const GlApi& gl, Observed*) {
       diagramView(gl);
       const GLfloat sun[4] = {-1, 2, 1, 0}, lamp[4] = {0.5f, 1.5f, 1, 1};
       const GLfloat ambient[4] = {0.1f, 0.1f, 0.2f, 1}, blue[4] = {0.2f, 0.4f, 1, 1};
       gl.Lightfv(GL_LIGHT0, GL_POSITION, sun);
       gl.Lightfv(GL_LIGHT1, GL_POSITION, lamp);
       gl.Lightfv(GL_LIGHT1, GL_AMBIENT, ambient);
       gl.Lightfv(GL_LIGHT1, GL_DIFFUSE, blue);
       gl.Lightfv(GL_LIGHT1, GL_SPECULAR, kGrey);
       gl.Materialfv(GL_FRONT, GL_SPECULAR, kGrey);
       gl.Materialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, kRed);
       for (GLenum c : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_NORMALIZE}) gl.Enable(c);
       gl.Scalef(0.5f, 2, 0.8f);
       cylinder(gl, 7, 0.6f, -0.4f, 0.4f);
     }},
    {"TwoSidedLightingFrontAndBackFaces",
     [](const GlApi& gl, Observed*) {
       diagramView(gl);
       gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
       gl.Materialfv(GL_BACK, GL_DIFFUSE, kCyanAlpha);
       gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kGrey);
       gl.Enable(GL_LIGHTING);
       gl.Enable(GL_LIGHT0);
       for (float turn : {0.0f, 180.0f}) {
         gl.PushMatrix();
         gl.Rotatef(turn, 0, 1, 0);
         gl.Translatef(0.3f, 0, 0);
         gl.Begin(GL_QUADS);
         {
           gl.Normal3f(0, 0, 1);
           gl.Vertex3f(-0.5f, -0.5f, 0);
           gl.Vertex3f(0.5f, -0.5f, 0);
           gl.Normal3f(0.3f, 0.3f, 0.9f);
           gl.Vertex3f(0.5f, 0.5f, 0);
           gl.Vertex3f(-0.5f, 0.5f, 0);
         }
         gl.End();
         gl.PopMatrix();
       }
     }},
    {"TranslucentPlateDepthTestedAndBlended",
     [](const GlApi& gl, Observed*) {
       diagramView(gl);
       gl.Enable(GL_DEPTH_TEST);
       gl.DepthFunc(GL_LEQUAL);
       gl.Enable(GL_BLEND);
       gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
       gl.Enable(GL_LIGHTING);
       gl.Enable(GL_LIGHT0);
       gl.Materialfv(GL_FRONT, GL_DIFFUSE, kBlue);
       gl.PushMatrix();
       gl.Scalef(3, 0.05f, 2);
       gl.Enable(GL_CULL_FACE);
       gl.Begin(GL_QUADS);
       {
         gl.Normal3f(0, 1, 0);
         gl.Vertex3f(-0.5f, 0.5f, 0.5f);
         gl.Vertex3f(0.5f, 0.5f, 0.5f);
         gl.Vertex3f(0.5f, 0.5f, -0.5f);
         gl.Vertex3f(-0.5f, 0.5f, -0.5f);
       }
       gl.End();
       gl.PopMatrix();
     }},
    {"RasterTextFromListsInWindowPixels",
     [](const GlApi& gl, Observed* seen) {
       // As the toolkit's raster text: its glyphs compiled into lists, then
       // drawn in window pixels with the list base saved and restored.
       const GLuint base = gl.GenLists(128);
       for (GLuint c = 'A'; c <= 'C'; ++c) {
         gl.NewList(base + c, GL_COMPILE);
         drawTestBitmap(gl, c - 'A');
         gl.EndList();
       }
       gl.PushMatrix();
       gl.LoadIdentity();
       gl.MatrixMode(GL_PROJECTION);
       gl.PushMatrix();
       gl.LoadIdentity();
       gl.Ortho(0, kTestWindowWidth, 0, kTestWindowHeight, -1, 1);
       gl.MatrixMode(GL_MODELVIEW);
       gl.Color4fv(kMagenta);
       gl.RasterPos4f(10, 200, 0.5f, 1);
       gl.PushAttrib(GL_LIST_BIT);
       gl.ListBase(base);
       gl.CallLists(6, GL_UNSIGNED_BYTE, "ABCCBA");
       gl.PopAttrib();
       floats(gl, seen, GL_CURRENT_RASTER_POSITION, 4, "raster position after the text ");
       gl.MatrixMode(GL_PROJECTION);
       gl.PopMatrix();
       gl.MatrixMode(GL_MODELVIEW);
       gl.PopMatrix();
       gl.DeleteLists(base, 128);
     }},
    {"RasterPositionsIn3DLitClippedAndMoved",
     [](const GlApi& gl, Observed* seen) {
       diagramView(gl);
       gl.Enable(GL_LIGHTING);
       gl.Enable(GL_LIGHT0);
       gl.Materialfv(GL_FRONT, GL_DIFFUSE, kYellow);
       gl.Normal3f(0, 0.6f, 0.8f);
       gl.RasterPos4f(0.5f, 0.5f, 0.5f, 1);
       floats(gl, seen, GL_CURRENT_RASTER_COLOR, 4, "lit raster colour ");
       drawTestBitmap(gl, 1);
       drawTestBitmap(gl, 2);
       // Behind the eye: no position, and bitmaps draw nothing.
       gl.RasterPos4f(0, 0, 10, 1);
       GLboolean valid = GL_TRUE;
       gl.GetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
       seen->add("valid behind the eye", valid);
       drawTestBitmap(gl, 0);
       gl.Disable(GL_LIGHTING);
       gl.Color4fv(kWhite);
       gl.RasterPos4f(-0.25f, 0.25f, 0, 1);
       drawTestBitmap(gl, 0);
     }},
    {"BitmapsFillingTheFirstAtlasGrowIt",
     [](const GlApi& gl, Observed*) {
       // 200 bitmaps of 20 x 20 pixels: more than the first atlas holds.
       for (int row = 0; row < 20; ++row) {
         gl.RasterPos4f(-0.95f, -0.9f + 0.09f * static_cast<float>(row), 0, 1);
         for (int i = 0; i < 10; ++i) drawTestBitmap(gl, 3);
       }
     }},
    {"MatricesRotatedScaledTranslatedPushedAndPopped",
     [](const GlApi& gl, Observed* seen) {
       gl.MatrixMode(GL_PROJECTION);
       gl.Frustum(-0.6, 0.6, -0.45, 0.45, 1, 30);
       gl.MatrixMode(GL_MODELVIEW);
       gl.Translatef(0.25f, -0.5f, -8);
       gl.PushMatrix();
       gl.Rotatef(37, 0.3f, 0.9f, -0.2f);
       gl.Scalef(1.5f, -0.5f, 2);
       floats(gl, seen, GL_MODELVIEW_MATRIX, 16, "turned ");
       gl.PushMatrix();
       gl.Rotatef(-120, 0, 0, 1);
       gl.Rotatef(200, 1, 0, 0);
       gl.Rotatef(45, 0, -1, 0);
       gl.Rotatef(10, 0, 0, 0);
       gl.Color4fv(kYellow);
       gl.Begin(GL_LINES);
       {
         gl.Vertex3f(0, 0, 0);
         gl.Vertex3f(1, 1, 1);
       }
       gl.End();
       gl.PopMatrix();
       floats(gl, seen, GL_MODELVIEW_MATRIX, 16, "popped ");
       gl.PopMatrix();
       gl.MatrixMode(GL_PROJECTION);
       gl.PushMatrix();
       gl.LoadIdentity();
       gl.Perspective(60.0, 1.5, 0.5, 50.0);
       floats(gl, seen, GL_PROJECTION_MATRIX, 16, "perspective ");
       gl.PopMatrix();
       gl.MatrixMode(GL_MODELVIEW);
     }},
    {"AttributeGroupsSavedAndRestored",
     [](const GlApi& gl, Observed* seen) {
       // Each group is changed while its level is the last pushed, and
       // neither materials nor GL_CURRENT_BIT are here (the current values
       // are in the layer's own table): Mesa 22.3 forgets a change to a
       // group of an older level when a newer level is popped, and a
       // material or a current colour set after some other change (it
       // restores only what it saw change since the last pop).
       diagramView(gl);
       gl.Enable(GL_DEPTH_TEST);
       gl.Enable(GL_LIGHT1);
       gl.PushAttrib(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT |
                     GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_POLYGON_BIT);
       gl.DepthFunc(GL_ALWAYS);
       gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
       gl.ClearColor(0.5f, 0.25f, 0, 1);
       gl.Lightfv(GL_LIGHT1, GL_DIFFUSE, kBlue);
       gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
       gl.Viewport(10, 20, 100, 50);
       gl.Enable(GL_CULL_FACE);
       gl.Enable(GL_NORMALIZE);
       gl.MatrixMode(GL_PROJECTION);
       gl.Color4fv(kRed);
       gl.Normal3f(1, 0, 0);
       gl.PushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
       gl.Disable(GL_DEPTH_TEST);
       gl.Enable(GL_BLEND);
       gl.Disable(GL_LIGHT1);
       gl.Enable(GL_LINE_SMOOTH);
       gl.LineWidth(3);
       gl.PopAttrib();
       GLint mode = 0;
       gl.GetIntegerv(GL_MATRIX_MODE, &mode);
       seen->add("matrix mode after one pop", static_cast<float>(mode));
       GLboolean cull = GL_FALSE;
       gl.GetBooleanv(GL_CULL_FACE, &cull);
       seen->add("cull face after one pop", cull);
       gl.PopAttrib();
       // The light it restored, seen in a lit point.
       gl.Enable(GL_LIGHTING);
       gl.Begin(GL_POINTS);
       gl.Vertex3f(0, 0, 0);
       gl.End();
     }},
    {"ViewportsClearsAndFlushes",
     [](const GlApi& gl, Observed*) {
       gl.ClearColor(0.1f, 0.2f, 0.3f, 1);
       gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
       gl.Color4fv(kYellow);
       for (int i = 0; i < 2; ++i) {
         gl.Viewport(i * 160, i * 40, 160, 120 + i * 60);
         gl.Begin(GL_POLYGON);
         {
           gl.Vertex3f(-0.8f, -0.8f, 0);
           gl.Vertex3f(0.8f, -0.6f, 0);
           gl.Vertex3f(0.6f, 0.7f, 0);
           gl.Vertex3f(-0.7f, 0.8f, 0);
           gl.Vertex3f(-0.9f, 0, 0);
         }
         gl.End();
         gl.Flush();
       }
       gl.RasterPos4f(0, 0, 0, 1);
       drawTestBitmap(gl, 1);
     }},
    {"MisuseGivesGlsErrorsAndIsIgnored",
     [](const GlApi& gl, Observed* seen) {
       GLint depth = 0;
       gl.GetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
       for (int i = 0; i < 40; ++i) gl.PushMatrix();
       error(gl, seen, "pushes past 32 matrices");
       gl.GetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
       seen->add("modelview depth after them", static_cast<float>(depth));
       for (int i = 0; i < 40; ++i) gl.PopMatrix();
       error(gl, seen, "pops past the last matrix");
       for (int i = 0; i < 20; ++i) gl.PushAttrib(GL_DEPTH_BUFFER_BIT);
       error(gl, seen, "pushes past 16 attribute levels");
       for (int i = 0; i < 20; ++i) gl.PopAttrib();
       error(gl, seen, "pops past the last attribute level");
       gl.Begin(GL_LINES);
       {
         gl.Begin(GL_LINES);
         gl.Translatef(1, 2, 3);
         gl.Vertex3f(0, 0, 0);
         gl.Vertex3f(1, 0, 0);
       }
       gl.End();
       error(gl, seen, "glBegin and glTranslatef inside glBegin");
       floats(gl, seen, GL_MODELVIEW_MATRIX, 16, "the matrix after them ");
       gl.End();
       error(gl, seen, "glEnd without glBegin");
       gl.Begin(GL_POINTS);
       error(gl, seen, "nothing, inside glBegin");  // GL gives 0 and records the misuse
       gl.End();
       error(gl, seen, "glGetError inside glBegin");
       gl.Enable(kNoEnum);
       gl.LineWidth(0);
       error(gl, seen, "an enum then a value out of range (the first is kept)");
       error(gl, seen, "nothing since");
       const struct {
         const char* name;
         void (*make)(const GlApi&);
       } misuses[] = {
           {"glLineWidth(0)", [](const GlApi& g) { g.LineWidth(0); }},
           {"a negative viewport", [](const GlApi& g) { g.Viewport(0, 0, -1, 5); }},
           {"a flat glOrtho", [](const GlApi& g) { g.Ortho(1, 1, 0, 1, 0, 1); }},
           {"glFrustum from 0", [](const GlApi& g) { g.Frustum(-1, 1, -1, 1, 0, 1); }},
           {"glNewList(0)", [](const GlApi& g) { g.NewList(0, GL_COMPILE); }},
           {"glEndList alone", [](const GlApi& g) { g.EndList(); }},
           {"an alignment of 3", [](const GlApi& g) { g.PixelStorei(GL_UNPACK_ALIGNMENT, 3); }},
           {"no blend factor", [](const GlApi& g) { g.BlendFunc(kNoEnum, GL_ONE); }},
           {"no depth function", [](const GlApi& g) { g.DepthFunc(kNoEnum); }},
           {"no matrix mode", [](const GlApi& g) { g.MatrixMode(kNoEnum); }},
           {"no light parameter", [](const GlApi& g) { g.Lightfv(GL_LIGHT0, kNoEnum, kGrey); }},
           {"no primitive", [](const GlApi& g) { g.Begin(kNoEnum); }},
           {"no capability read",
            [](const GlApi& g) {
              GLboolean b;
              g.GetBooleanv(kNoEnum, &b);
            }},
           {"a negative list count",
            [](const GlApi& g) { g.CallLists(-1, GL_UNSIGNED_BYTE, "A"); }},
           {"a negative bitmap", [](const GlApi& g) { g.Bitmap(-1, 1, 0, 0, 0, 0, nullptr); }},
       };
       for (const auto& m : misuses) {
         m.make(gl);
         error(gl, seen, m.name);
       }
       // A list inside a list.
       const GLuint list = gl.GenLists(2);
       gl.NewList(list, GL_COMPILE);
       gl.NewList(list + 1, GL_COMPILE);
       error(gl, seen, "glNewList inside glNewList");
       gl.EndList();
       gl.DeleteLists(list, 2);
     }},
};

// A row is named by its name in GoogleTest's reports.
void PrintTo(const Sequence& row, std::ostream* out) { *out << row.name; }

class GlLayerAgainstMesa : public GlTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(GlLayerAgainstMesa, DrawsReadsAndKeepsWhatMesaDoes) {
  EXPECT_EQ(differenceFromMesa(GetParam().run, kTestWindowWidth, kTestWindowHeight), "");
}

INSTANTIATE_TEST_SUITE_P(Table, GlLayerAgainstMesa, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& row) {
                           return std::string(row.param.name);
                         });

// The same frame twice, each ended by glFlush: the buffers of `cleared`
// cleared, then a bitmap of a list at the middle of the window.
bool drawTwice(const GlApi& gl, GLbitfield cleared) {
  const GLuint list = gl.GenLists(1);
  gl.NewList(list, GL_COMPILE);
  drawTestBitmap(gl, 0);
  gl.EndList();
  gl.ListBase(list);
  for (int i = 0; i < 2; ++i) {
    if (cleared != 0) gl.Clear(cleared);
    gl.RasterPos4f(0, 0, 0, 1);
    gl.CallLists(1, GL_UNSIGNED_BYTE, "\0");
    gl.Flush();
  }
  return true;
}

// The layer's own misuse, which GL does not know, what GL defines where Mesa
// errs, and the frames the layer leaves out: whether what the row checks
// holds, the error it gives, and the bitmaps it still hands its renderer.
struct LayerMisuse {
  const char* name;
  bool (*make)(const GlApi& gl);
  GLenum error;
  int bitmaps;  // drawn in the end
};

const LayerMisuse kLayerMisuses[] = {
    {"CallThatACompilingListCannotKeep",
     [](const GlApi& gl) {
       const GLuint list = gl.GenLists(1);
       gl.NewList(list, GL_COMPILE);
       gl.Translatef(1, 0, 0);
       drawTestBitmap(gl, 0);
       gl.EndList();
       gl.ListBase(list);
       gl.CallLists(1, GL_UNSIGNED_BYTE, "\0");
       GLfloat m[16];
       gl.GetFloatv(GL_MODELVIEW_MATRIX, m);
       return m[12] == 0;  // neither run nor kept
     },
     GL_INVALID_OPERATION, 1},
    {"PrimitiveTheLayerDoesNotDraw",
     [](const GlApi& gl) {
       gl.Begin(0x0004);  // GL_TRIANGLES
       gl.Vertex3f(0, 0, 0);
       gl.End();
       return true;
     },
     GL_INVALID_ENUM, 0},
    {"ParameterTheLayerDoesNotTake",
     [](const GlApi& gl) {
       const GLfloat shininess[4] = {10, 0, 0, 0};
       gl.Materialfv(GL_FRONT, 0x1601, shininess);  // GL_SHININESS
       return true;
     },
     GL_INVALID_ENUM, 0},
    {"BitmapWiderThanTheLargestAtlas",
     [](const GlApi& gl) {
       static const GLubyte rows[2049 / 8 + 1] = {};
       gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
       gl.Bitmap(2049, 1, 0, 0, 7, 0, rows);
       GLfloat raster[4];
       gl.GetFloatv(GL_CURRENT_RASTER_POSITION, raster);
       drawTestBitmap(gl, 0);
       return raster[0] == 7;  // moved on all the same
     },
     GL_OUT_OF_MEMORY, 1},
    {"BitmapsBeyondTheLargestAtlas",
     [](const GlApi& gl) {
       // 35 of them fill the largest atlas, a pixel apart: 7 down each of
       // its columns of 512, 512 and 1024 pixels (one, one, then three
       // across), the columns opened as it grew.
       static const GLubyte rows[256 / 8 * 256] = {};
       gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
       for (int i = 0; i < 50; ++i) gl.Bitmap(256, 256, 0, 0, 0, 0, rows);
       return true;
     },
     GL_OUT_OF_MEMORY, 35},
    {"CurrentValuesRestoredByPopAttrib",
     [](const GlApi& gl) {
       gl.PushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
       gl.Enable(GL_BLEND);
       gl.Color4fv(kRed);
       gl.Normal3f(1, 0, 0);
       gl.RasterPos4f(0.5f, 0.5f, 0, 1);
       gl.PopAttrib();
       GLfloat color[4], normal[3], raster[4];
       gl.GetFloatv(GL_CURRENT_COLOR, color);
       gl.GetFloatv(GL_CURRENT_NORMAL, normal);
       gl.GetFloatv(GL_CURRENT_RASTER_POSITION, raster);
       return color[0] == 1 && color[1] == 1 && normal[0] == 0 && normal[2] == 1 &&
              raster[0] == 0 && raster[1] == 0;
     },
     GL_NO_ERROR, 0},
    // A frame the same as the last one handed over, which clears before it
    // draws, is what the canvas shows already: it is not handed over again.
    {"FrameTheCanvasShowsAlreadyNotSentAgain",
     [](const GlApi& gl) { return drawTwice(gl, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); },
     GL_NO_ERROR, 1},
    // Without the clear it draws over the last one, and goes again.
    {"FrameDrawnOverTheLastSentAgain", [](const GlApi& gl) { return drawTwice(gl, 0); },
     GL_NO_ERROR, 2},
};

void PrintTo(const LayerMisuse& row, std::ostream* out) { *out << row.name; }

class GlLayerMisuse : public ::testing::TestWithParam<LayerMisuse> {};

TEST_P(GlLayerMisuse, GivesItsErrorAndDrawsWhatItCan) {
  const GlApi& gl = layerGl();
  layerWindows().stateCreate(1, kTestWindowWidth, kTestWindowHeight);
  Recording* recording = layerWindows().recording();
  recording->frames.clear();
  EXPECT_TRUE(GetParam().make(gl));
  EXPECT_EQ(gl.GetError(), GetParam().error);
  EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  layerWindows().finish();
  int bitmaps = 0;
  for (const RecordedFrame& frame : recording->frames) {
    for (const CanvasCommand& c : frame.commands) {
      if (c.kind == kCanvasDraw && (c.flags & kCanvasTextured) != 0) bitmaps += c.count / 6;
    }
  }
  EXPECT_EQ(bitmaps, GetParam().bitmaps);
}

INSTANTIATE_TEST_SUITE_P(Table, GlLayerMisuse, ::testing::ValuesIn(kLayerMisuses),
                         [](const ::testing::TestParamInfo<LayerMisuse>& row) {
                           return std::string(row.param.name);
                         });

// The atlas grows: the 200 bitmaps of the table's row need twice the first.
TEST(GlLayerAtlas, GrowsWhenBitmapsFillIt) {
  layerWindows().stateCreate(1, kTestWindowWidth, kTestWindowHeight);
  Recording* recording = layerWindows().recording();
  recording->frames.clear();
  for (int i = 0; i < 200; ++i) drawTestBitmap(layerGl(), 3);
  layerWindows().finish();
  ASSERT_EQ(recording->frames.size(), 1u);
  EXPECT_EQ(recording->frames[0].atlasWidth, 512);
  EXPECT_EQ(recording->frames[0].atlasHeight, 256);
}

}  // namespace
