// Mouse side of the view manipulator: button events, drag steps in every
// mode with their figures, the bounded zoom, the guarded pan, the bound
// parameters, the view transform, the timed spin and the redraw requests.
#include "manipulator/mouse.h"

#include <cmath>
#include <functional>

#include "harness/module_state.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_clock.h"

namespace {

// Counts calls to countHook, which tests install as the drag-parameter hook or the redisplay hook.
// SetUp zeroes it, and the lambdas that count zero it again before their events.
int hookCalls = 0;
void countHook() { ++hookCalls; }

class MouseTest : public GlTest {
 protected:
  // resetModuleState runs after the base setup, so each test starts from what the others assume:
  // no drag, zero angles, zoom 1 and no pan.
  void SetUp() override {
    GlTest::SetUp();
    resetModuleState();
    useGlutClock();
    hookCalls = 0;
  }
  // Press the left button at (x, y) with a combination held.
  static void press(int combination, int x, int y) {
    // Being ASSERTs in a helper, a failure here returns only from press. The calling test then
    // goes on with its next step.
    ASSERT_EQ(manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, combination), 1);
    ASSERT_EQ(dragActive, 1);
  }
};

// With no modifier held, the press is not consumed: it returns 0, starts no drag and leaves
// lastMouseX at its reset value. A following motion also returns 0.
TEST_F(MouseTest, PlainLeftPressIsLeftToTheApplication) {
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 6, modNone), 0);
  EXPECT_EQ(dragActive, 0);
  EXPECT_EQ(lastMouseX, 0) << "an unconsumed press keeps the last position";
  EXPECT_EQ(manipulatorHandleMotion(50, 60), 0);
  // Called directly, the real handler sees no modifiers outside a callback.
  EXPECT_EQ(manipulatorHandleMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 6), 0);
  // manipulatorHandleMouse reads the modifiers itself, and outside a GLUT callback they count as
  // none, so it also declines the press.
  EXPECT_EQ(dragActive, 0);
}

// A middle-button press with Shift returns 0 yet still stores the button, the window width and the
// projection. Only the left button decodes the modifiers into currentModifiers.
TEST_F(MouseTest, EveryButtonEventRecordsProjectionWidthAndButton) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-10.0, 10.0, -5.0, 5.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  const std::array<float, 16> projection = projectionMatrix();
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 1, 2, modShift), 0);
  EXPECT_EQ(lastMouseButton, GLUT_MIDDLE_BUTTON);
  EXPECT_EQ(dragWindowWidth, kTestWindowWidth);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dragProjection[i], projection[i]) << i;
  // glOrtho over -10..10 puts 2 / 20 = 0.1 in element 0, the x scale that the pan later uses.
  EXPECT_EQ(dragProjection[0], 0.1f);
  EXPECT_EQ(currentModifiers, modNone) << "other buttons do not decode the modifiers";
}

// The middle press clears the drag, so the next motion returns 0 and turns nothing. A fresh Shift
// press re-arms it, and 30 pixels to the right then give 30 degrees about Y.
TEST_F(MouseTest, MiddleButtonStopsTheDragUntilTheNextLeftButtonEvent) {
  press(modShift, 100, 100);
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 100, modNone), 0);
  EXPECT_EQ(manipulatorHandleMotion(130, 110), 0);
  EXPECT_EQ(mouseRotationY, 0.0f);
  press(modShift, 100, 100);
  EXPECT_EQ(manipulatorHandleMotion(130, 110), 1);
  EXPECT_EQ(mouseRotationY, 30.0f);
}

// A release with the modifier still held is consumed (returns 1), ends the drag and records the
// release point (12, 14). Later motion returns 0.
TEST_F(MouseTest, ModifiedReleaseEndsTheDrag) {
  press(modCtrl, 10, 10);
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_UP, 12, 14, modCtrl), 1);
  EXPECT_EQ(dragActive, 0);
  EXPECT_EQ(lastMouseX, 12);
  EXPECT_EQ(lastMouseY, 14);
  EXPECT_EQ(manipulatorHandleMotion(50, 50), 0);
}

// The release is not consumed, because no modifier is held, but it still clears dragActive.
TEST_F(MouseTest, ReleaseAfterLettingGoOfTheModifiersStillEndsTheDrag) {
  press(modShift, 10, 10);
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_UP, 20, 20, modNone), 0);
  EXPECT_EQ(dragActive, 0);
  // A later plain drag during which Shift+key sets a mode must not turn the
  // view by the distance from the old drag.
  EXPECT_EQ(manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 200, modNone), 0);
  // Sets the modifier by hand to stand for Shift pressed during the plain drag. Because the plain
  // press left no drag active, the motion is ignored and no 10-pixel turn appears.
  currentModifiers = modShift;
  EXPECT_EQ(manipulatorHandleMotion(210, 210), 0);
  EXPECT_EQ(mouseRotationX, 0.0f);
}

// One drag step from the press in each mode, under a projection of 0.1
// units per pixel across the 320-pixel window: only the mode's own figures
// change, and the position is kept (the zoom keeps x at the press).
TEST_F(MouseTest, EachDragModeChangesOnlyItsOwnFigures) {
  // Each case holds the combination held at the press, the press point, the single motion point,
  // the expected six figures after that step, and the expected last position.
  const struct {
    int combination;
    int pressX, pressY, x, y;
    float rotationX, rotationY, rotationZ, zoom, panX, panY;
    int lastX, lastY;
  } cases[] = {
      // Shift turns about Y and X, a degree per pixel.
      {modShift, 100, 100, 130, 110, 10, 30, 0, 1, 0, 0, 130, 110},
      // Shift+Ctrl turns about Z and X.
      {modShiftCtrl, 100, 100, 80, 103, 3, 0, -20, 1, 0, 0, 80, 103},
      // Ctrl zooms by 1.02 per 5 pixels down.
      {modCtrl, 50, 100, 70, 105, 0, 0, 0, 1.02f, 0, 0, 50, 105},
      // Alt pans with the pointer: 20 units over 320 pixels.
      {modAlt, 100, 100, 110, 110, 0, 0, 0, 1, 0.625f, -0.625f, 110, 110},
      // Ctrl+Alt with nothing bound only records the position.
      {modCtrlAlt, 10, 20, 30, 50, 0, 0, 0, 1, 0, 0, 30, 50},
  };
  // This projection gives 20 units across the 320-pixel window, 0.0625 per pixel, so the Alt
  // case's 10-pixel step pans 0.625.
  glMatrixMode(GL_PROJECTION);
  glOrtho(-10.0, 10.0, -7.5, 7.5, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  for (const auto& c : cases) {
    SCOPED_TRACE("combination " + std::to_string(c.combination));
    // The figures are module globals shared by every case, so each case restores them. The press
    // re-arms the drag without a release of the previous one.
    setMouseRotation(0.0f, 0.0f, 0.0f);
    zoomFactor = 1.0f;
    panX = 0.0f;
    panY = 0.0f;
    press(c.combination, c.pressX, c.pressY);
    EXPECT_EQ(manipulatorHandleMotion(c.x, c.y), 1);
    EXPECT_EQ(mouseRotationX, c.rotationX);
    EXPECT_EQ(mouseRotationY, c.rotationY);
    EXPECT_EQ(mouseRotationZ, c.rotationZ);
    EXPECT_EQ(zoomFactor, c.zoom);
    EXPECT_EQ(panX, c.panX);
    EXPECT_EQ(panY, c.panY);
    EXPECT_EQ(lastMouseX, c.lastX);
    EXPECT_EQ(lastMouseY, c.lastY);
  }
}

// The second step is measured from 130, not from the press at 100. Moving back 5 pixels turns 30 -
// 5 = 25 degrees.
TEST_F(MouseTest, DragStepsMeasureFromTheLatestPosition) {
  press(modShift, 100, 100);
  manipulatorHandleMotion(130, 110);
  EXPECT_EQ(manipulatorHandleMotion(125, 110), 1);
  EXPECT_EQ(mouseRotationY, 25.0f);
}

// Ten pixels down are two 5-pixel steps, so the zoom is 1.02f squared, computed in double and
// rounded to float. Moving back up divides it out only to within about one float step at 1.
// Horizontal motion neither zooms nor updates lastMouseX, which stays at the press's 50.
TEST_F(MouseTest, CtrlDragZoomsByPowersOfOnePointZeroTwo) {
  const double base = static_cast<double>(1.02f);
  press(modCtrl, 50, 105);
  manipulatorHandleMotion(90, 115);
  EXPECT_EQ(zoomFactor, static_cast<float>(base * base));
  manipulatorHandleMotion(90, 105);
  EXPECT_NEAR(zoomFactor, 1.0f, 1.2e-7f) << "back up returns within float rounding";
  const float before = zoomFactor;
  manipulatorHandleMotion(300, 105);
  EXPECT_EQ(zoomFactor, before) << "sideways moves do not zoom";
  EXPECT_EQ(lastMouseX, 50);
}

// 100000 pixels down would be 1.02 to the 20000th. The zoom stops at 1e6 and -100000 stops it at
// 1e-6. Because the clamped value is what is stored, a 50-pixel move back changes the zoom at
// once.
TEST_F(MouseTest, ZoomStaysFiniteAndPositiveAndComesBack) {
  press(modCtrl, 0, 0);
  manipulatorHandleMotion(0, 100000);
  EXPECT_EQ(zoomFactor, 1e6f);
  manipulatorHandleMotion(0, 100000 - 50);
  EXPECT_LT(zoomFactor, 1e6f) << "a drag back up shrinks the view again";
  manipulatorHandleMotion(0, -100000);
  EXPECT_EQ(zoomFactor, 1e-6f);
  manipulatorHandleMotion(0, -100000 + 50);
  EXPECT_GT(zoomFactor, 1e-6f) << "a drag back down enlarges the view again";
}

// The scale comes from the projection saved at the press, so loading the identity afterwards
// leaves 0.0625 per pixel. With the pan factor at 2, the next 10 pixels add 1.25, giving 0.625 +
// 1.25 = 1.875. Y moves opposite to the pointer.
TEST_F(MouseTest, AltDragPansWithThePointerUsingTheProjectionAtThePress) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-10.0, 10.0, -7.5, 7.5, -1.0, 1.0);  // x scale 0.1, 20 units over 320 px
  glMatrixMode(GL_MODELVIEW);
  press(modAlt, 100, 100);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();  // changes after the press do not count
  glMatrixMode(GL_MODELVIEW);
  EXPECT_EQ(manipulatorHandleMotion(110, 110), 1);
  EXPECT_EQ(panX, 0.625f);

  setPanFactor(2.0f);
  EXPECT_EQ(manipulatorHandleMotion(120, 120), 1);
  EXPECT_EQ(panX, 1.875f);
  EXPECT_EQ(panY, -1.875f);
  EXPECT_EQ(lastMouseX, 120);
  EXPECT_EQ(lastMouseY, 120);
}

// At the press the window is 400 wide, so 20 units give 0.05 per pixel and 10 pixels pan 0.5.
// Shrinking the window back afterwards changes neither dragWindowWidth nor the scale.
TEST_F(MouseTest, AltDragMeasuresAgainstTheWidthOfTheWindowAtThePress) {
  ASSERT_TRUE(resizeCurrentWindow(400, kTestWindowHeight));
  glMatrixMode(GL_PROJECTION);
  glOrtho(-10.0, 10.0, -7.5, 7.5, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  press(modAlt, 0, 0);
  ASSERT_TRUE(resizeCurrentWindow(kTestWindowWidth, kTestWindowHeight));
  EXPECT_EQ(dragWindowWidth, 400);
  manipulatorHandleMotion(10, 10);
  EXPECT_EQ(panX, 0.5f);
  EXPECT_EQ(panY, -0.5f);
}

// An all-zero projection gives no x scale. The steps are still consumed, but the pan stays exactly
// 0 rather than turning non-finite.
TEST_F(MouseTest, PanWithoutWindowWidthOrProjectionScaleStaysFinite) {
  const GLfloat zero[16] = {};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(zero);
  glMatrixMode(GL_MODELVIEW);
  press(modAlt, 0, 0);
  EXPECT_EQ(manipulatorHandleMotion(10, 10), 1);
  EXPECT_EQ(manipulatorHandleMotion(10, 10), 1);
  EXPECT_EQ(panX, 0.0f);
  EXPECT_EQ(panY, 0.0f);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  press(modAlt, 0, 0);
  // Forcing the stored width to 0 after the press covers the other missing divisor. The step still
  // records the position, 10.
  dragWindowWidth = 0;
  EXPECT_EQ(manipulatorHandleMotion(0, 0), 1);
  EXPECT_EQ(manipulatorHandleMotion(10, -10), 1);
  EXPECT_EQ(panX, 0.0f);
  EXPECT_EQ(panY, 0.0f);
  EXPECT_EQ(lastMouseX, 10);
}

// The X parameter uses step 0.01 per pixel and the Y parameter 0.5. 0.95 + 10 × 0.01 = 1.05 clamps
// to 1, and 2 + 4 × 0.5 = 4. The later 200-pixel move left clamps x to 0. The hook runs once per
// step.
TEST_F(MouseTest, CtrlAltDragMovesBoundParametersWithinTheirBounds) {
  float x = 0.95f;
  float y = 2.0f;
  setDragParameterX(&x, 0.0f, 1.0f, 0.01f);
  setDragParameterY(&y, -10.0f, 10.0f, 0.5f);
  setDragParameterHook(countHook);
  press(modCtrlAlt, 100, 100);
  EXPECT_EQ(manipulatorHandleMotion(110, 104), 1);
  EXPECT_EQ(x, 1.0f) << "clamped to the maximum";
  EXPECT_EQ(y, 4.0f);
  EXPECT_EQ(hookCalls, 1);
  manipulatorHandleMotion(-90, 104);
  EXPECT_EQ(x, 0.0f) << "clamped to the minimum";
  EXPECT_EQ(hookCalls, 2);
  EXPECT_EQ(lastMouseX, -90);

  // Rebinding with minimum 5 above maximum 2 and a zero-pixel step still clamps, and the maximum
  // wins.
  setDragParameterX(&x, 5.0f, 2.0f, 0.0f);
  manipulatorHandleMotion(-90, 104);
  EXPECT_EQ(x, 2.0f) << "a minimum above the maximum gives the maximum";
}

// The hook installed after the press runs on the step even though no parameter is bound.
TEST_F(MouseTest, CtrlAltDragCallsTheHookAlsoWithNothingBound) {
  press(modCtrlAlt, 10, 20);
  setDragParameterHook(countHook);
  manipulatorHandleMotion(31, 50);
  EXPECT_EQ(hookCalls, 1);
}

// The special key returns 0 but switches the live drag to Ctrl's zoom. The next 5 pixels down zoom
// by 1.02 instead of turning about X.
TEST_F(MouseTest, KeyDuringADragChangesTheDragMode) {
  press(modShift, 100, 100);
  manipulatorHandleMotion(110, 100);
  EXPECT_EQ(mouseRotationY, 10.0f);
  EXPECT_EQ(manipulatorHandleSpecialAs(GLUT_KEY_F1, modCtrl), 0);
  manipulatorHandleMotion(110, 105);
  EXPECT_EQ(zoomFactor, 1.02f);
  EXPECT_EQ(mouseRotationX, 0.0f);
}

// applyManipulator multiplies onto whatever modelview is current (here a 10-degree Z turn). The
// order is the pan translation, then the X, Y and Z turns, then the uniform zoom scale. It leaves
// the stack depth as it found it.
TEST_F(MouseTest, ManipulatorTransformIsPanRotationsThenZoom) {
  panX = 1.5f;
  panY = -2.0f;
  setMouseRotation(20.0f, -35.0f, 80.0f);
  zoomFactor = 1.25f;
  glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
  const int depth = modelviewStackDepth();
  applyManipulator();
  EXPECT_EQ(modelviewStackDepth(), depth);
  const std::array<float, 16> applied = modelviewMatrix();
  glLoadIdentity();
  glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
  glTranslatef(1.5f, -2.0f, 0.0f);
  glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(-35.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(80.0f, 0.0f, 0.0f, 1.0f);
  glScalef(1.25f, 1.25f, 1.25f);
  EXPECT_EQ(applied, modelviewMatrix());
}

// The spin is 0.5 s at 10 degrees per second, so 5 degrees on every axis, with lastSpinTime moved
// to now and one redraw. With spinFactor 2, the same half second turns 10 degrees. The installed
// hook is called once instead of the redraw being posted.
TEST_F(MouseTest, SpinTurnsTenDegreesPerSecondAndRedraws) {
  spinEnabled = 1;
  EXPECT_EQ(redrawFramesOf([] {
              setMouseRotation(0.0f, 0.0f, 0.0f);
              setElapsedTime(1000);
              lastSpinTime = 500;
              manipulatorIdleFunc();
            }),
            1);
  EXPECT_FLOAT_EQ(mouseRotationX, 5.0f);
  EXPECT_EQ(mouseRotationY, mouseRotationX);
  EXPECT_EQ(mouseRotationZ, mouseRotationX);
  EXPECT_EQ(lastSpinTime, 1000);

  spinFactor = 2.0f;
  setRedisplayHook(countHook);
  EXPECT_EQ(redrawFramesOf([] {
              hookCalls = 0;
              setMouseRotation(0.0f, 0.0f, 0.0f);
              setElapsedTime(1500);
              lastSpinTime = 1000;
              manipulatorIdleFunc();
            }),
            0)
      << "the hook replaces the redraw request";
  EXPECT_FLOAT_EQ(mouseRotationX, 10.0f);
  EXPECT_EQ(hookCalls, 1);
}

// With a redisplay window set, the spin posts one redraw and does not call the hook, even though
// another window is current.
TEST_F(MouseTest, SpinRedrawsItsOwnWindowWithoutTheHook) {
  spinEnabled = 1;
  setRedisplayHook(countHook);
  EXPECT_EQ(redrawFramesOf([] {
              hookCalls = 0;
              setRedisplayWindow(glutGetWindow());
              testWindow();  // another window current: the spin still redraws its own
              manipulatorIdleFunc();
            }),
            1);
  EXPECT_EQ(hookCalls, 0);
}

// With the spin off, 10 s pass without turning or redrawing, but lastSpinTime still moves to
// 20000. Once the spin is switched on, only the following 100 ms count: 1 degree, not 101.
TEST_F(MouseTest, SpinOffKeepsTheAnglesButAdvancesTheClock) {
  EXPECT_EQ(redrawFramesOf([] {
              setElapsedTime(20000);
              lastSpinTime = 10000;
              manipulatorIdleFunc();
            }),
            0);
  EXPECT_EQ(mouseRotationX, 0.0f);
  EXPECT_EQ(lastSpinTime, 20000);
  spinEnabled = 1;
  setElapsedTime(20100);
  manipulatorIdleFunc();
  EXPECT_FLOAT_EQ(mouseRotationX, 1.0f) << "switching the spin on later does not jump";
}

// The first case is plain events, which consume nothing and draw nothing. A consumed Shift step
// either posts one redraw or, with the hook installed, calls the hook once instead. rotationY
// shows the step was applied: 10 and 20 pixels give 10 and 20 degrees.
TEST_F(MouseTest, CallbacksRequestARedrawOrCallTheHookOnlyWhenConsumed) {
  // Outside a real input event the modifiers read as none.
  const struct {
    const char* name;
    void (*events)();
    bool hook;
    int frames, hookCalls;
    float rotationY;
  } cases[] = {
      {"plain press, motion and middle press",
       [] {
         manipulatorMouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
         manipulatorMotionFunc(10, 10);
         manipulatorMouseFunc(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
       },
       false, 0, 0, 0},
      {"Shift drag step",
       [] {
         manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0, modShift);
         manipulatorMotionFunc(10, 10);
       },
       false, 1, 0, 10},
      {"Shift drag step",
       [] {
         manipulatorHandleMouseAs(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0, modShift);
         manipulatorMotionFunc(20, 10);
       },
       true, 0, 1, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.hook ? " with the redisplay hook" : ""));
    setRedisplayHook(c.hook ? countHook : nullptr);
    EXPECT_EQ(redrawFramesOf([&c] {
                // The previous case may have left a drag active, so each case clears it before its
                // events.
                dragActive = 0;
                setMouseRotation(0.0f, 0.0f, 0.0f);
                hookCalls = 0;
                c.events();
              }),
              c.frames);
    EXPECT_EQ(hookCalls, c.hookCalls);
    EXPECT_EQ(mouseRotationY, c.rotationY);
  }
}

// Ten steps of 100000 pixels give 1e6 degrees. A thousand 10-pixel pan steps at 0.0625 give
// exactly 625, since 0.625 and its multiples up to 625 are exact in float.
TEST_F(MouseTest, DragTurnsAndPanAccumulateWithoutBound) {
  // A degree per pixel, never folded back into one turn.
  press(modShift, 0, 0);
  for (int step = 1; step <= 10; ++step) manipulatorHandleMotion(100000 * step, 0);
  EXPECT_EQ(mouseRotationY, 1e6f);
  // 0.625 units per 10 pixels under this projection, summed without limit.
  glMatrixMode(GL_PROJECTION);
  glOrtho(-10.0, 10.0, -7.5, 7.5, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  press(modAlt, 0, 0);
  for (int step = 1; step <= 1000; ++step) manipulatorHandleMotion(10 * step, 0);
  EXPECT_EQ(panX, 625.0f);
  EXPECT_EQ(panY, 0.0f);
}

}  // namespace
