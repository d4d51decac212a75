// The cost of a frame as the project's code incurs it, counted call by call:
// heap blocks, GL and GLUT queries, display-list runs. Drawn in the shared
// test window, which stands in for both of the program's windows.
#include <string>

#include "app/scene.h"
#include "app/values.h"
#include "app/windows.h"
#include "harness/call_counter.h"
#include "harness/module_state.h"
#include "manipulator/keyboard.h"
#include "manipulator/mouse.h"
#include "projection/reshape.h"
#include "tests/support/gl_test.h"
#include "text/fonts.h"
#include "text/raster_text.h"

namespace {

// The test window as the diagram window, with the program's view.
class FrameCostTest : public GlTest {
 protected:
  // Both window globals are set to the single test window. The -10..10 ortho view is reshaped to
  // its size, and the key rotation gives the program's view.
  void SetUp() override {
    GlTest::SetUp();
    resetModuleState();
    diagramWindow = testWindow();
    valuesWindow = testWindow();
    setOrthoVolume(-10, 10, -10, 10, -500, 500);
    reshapeOrtho(kTestWindowWidth, kTestWindowHeight);
    setKeyRotation(25, 15, 0);
  }
};

// The first frame also builds the window's fonts, so counting starts with the second. Each counted
// frame makes 28 callocs (7 meshes × 4 arrays) and 28 frees with nothing left live. Two frames
// show this holds beyond the first.
TEST_F(FrameCostTest, DiagramFrameAllocatesOnlyTheSevenMeshesSampleArraysAndFreesThem) {
  displayDiagram();  // the first frame also builds the window's fonts
  for (int frame = 0; frame < 2; ++frame) {
    resetCallCounts();
    displayDiagram();
    const HeapCounts heap = heapCounts();
    EXPECT_EQ(heap.callocs, 7 * 4) << "frame " << frame;
    EXPECT_EQ(heap.mallocs, 0);
    EXPECT_EQ(heap.reallocs, 0);
    EXPECT_EQ(heap.frees, 7 * 4);
    EXPECT_EQ(heap.live, 0);
  }
}

// There are five anchors, each one glGetBooleanv and one glGetFloatv. There are ten texts, each
// one glutGetWindow and two glutGet. 5 + 5 + 10 + 20 = 40 queries and one glCallLists per text.
TEST_F(FrameCostTest, DiagramFrameQueriesOnlyItsFiveAnchorsAndTheWindowOfItsTenTexts) {
  displayDiagram();
  resetCallCounts();
  displayDiagram();
  EXPECT_EQ(callCount(kCall_glGetBooleanv), 5);
  EXPECT_EQ(callCount(kCall_glGetFloatv), 5);
  EXPECT_EQ(callCount(kCall_glutGetWindow), 10);
  EXPECT_EQ(callCount(kCall_glutGet), 20);
  EXPECT_EQ(queryCalls(), 40) << describeQueries();
  EXPECT_EQ(callCount(kCall_glCallLists), 10);
}

// Five lines cost 2 + 3 queries each, 25 in all, plus one glCallLists per line and no heap
// traffic.
TEST_F(FrameCostTest, ValuesFrameAllocatesNothingAndQueriesOnlyItsLines) {
  reshapeValues(kTestWindowWidth, kTestWindowHeight);
  displayValues();
  resetCallCounts();
  displayValues();
  const HeapCounts heap = heapCounts();
  EXPECT_EQ(heap.callocs + heap.mallocs + heap.reallocs + heap.frees, 0);
  EXPECT_EQ(queryCalls(), 5 * 2 + 5 * 3) << describeQueries();
  EXPECT_EQ(callCount(kCall_glCallLists), 5);
}

// Every length, up to 2500, is drawn with one glCallLists and no per-character calls or
// allocation. The total call count must equal the count for the first, one-byte text.
TEST_F(FrameCostTest, TextOfAnyLengthIsOneListCallWithTheSameCallsAndNoAllocation) {
  setRasterPosition(0.0f, 0.0f, 0.0f);
  printText(kTextDepthTested, FontStandard, "%s", "x");  // builds the window's fonts
  long callsOfOneByte = -1;
  for (int length : {1, 2, 37, 1000, 1999, 2500}) {
    const std::string text(static_cast<size_t>(length), 'W');
    resetCallCounts();
    printText(kTextDepthTested, FontStandard, "%s", text.c_str());
    EXPECT_EQ(callCount(kCall_glCallLists), 1) << "length " << length;
    EXPECT_EQ(callCount(kCall_glCallList) + callCount(kCall_glBitmap) +
                  callCount(kCall_glutBitmapCharacter),
              0);
    const HeapCounts heap = heapCounts();
    EXPECT_EQ(heap.callocs + heap.mallocs + heap.reallocs, 0) << "length " << length;
    if (callsOfOneByte < 0) callsOfOneByte = allCountedCalls();
    EXPECT_EQ(allCountedCalls(), callsOfOneByte) << "length " << length;
  }
}

// The loop covers every combination value from modShift to modCtrlAlt, with both parameters bound.
// The press reads the projection and the width once each. Two motion steps then make no counted
// call and touch no heap, and the release ends the drag before the next mode.
TEST_F(FrameCostTest, DragStepOfEveryModeMakesNoGlOrGlutCallWhileThePressQueriesOnce) {
  float boundX = 0.5f, boundY = 0.5f;
  setDragParameterX(&boundX, 0.0f, 1.0f, 0.01f);
  setDragParameterY(&boundY, 0.0f, 1.0f, 0.01f);
  for (int mode = modShift; mode <= modCtrlAlt; ++mode) {
    resetCallCounts();
    manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100, mode);
    // The counters do see the manipulator: its press reads the projection and the width.
    EXPECT_EQ(callCount(kCall_glGetFloatv), 1) << "mode " << mode;
    EXPECT_EQ(callCount(kCall_glutGet), 1) << "mode " << mode;
    resetCallCounts();
    EXPECT_EQ(manipulatorHandleMotion(130, 80), 1) << "mode " << mode;
    EXPECT_EQ(manipulatorHandleMotion(95, 120), 1) << "mode " << mode;
    EXPECT_EQ(queryCalls(), 0) << "mode " << mode << ": " << describeQueries();
    EXPECT_EQ(allCountedCalls(), 0) << "mode " << mode;
    const HeapCounts heap = heapCounts();
    EXPECT_EQ(heap.callocs + heap.mallocs + heap.reallocs + heap.frees, 0) << "mode " << mode;
    manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_UP, 95, 120, mode);
  }
}

}  // namespace
