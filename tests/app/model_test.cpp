// Reflection model: the start figures, the light's steps and the keys.
#include "app/model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/windows.h"
#include "harness/module_state.h"
#include "manipulator/keyboard.h"
#include "tests/support/gl_test.h"

namespace {

// The keys redraw the diagram window: here a window that counts its frames.
class ModelTest : public GlTest {
 protected:
  // Each test starts from the reset module state, where the light sits at (-9, 9, 0, 1) as the
  // later tests read it. diagramWindow is set to a window that counts its redraws, so
  // redrawFramesOf can tell how many redraws the keys asked for.
  void SetUp() override {
    GlTest::SetUp();
    resetModuleState();
    diagramWindow = redrawCountingWindow();
  }
};

// From the reset light (-9, 9, 0), the incident unit vector is (-9, 9, 0) / sqrt(162) =
// (-0.7071068, 0.7071068, 0). The reflection about the plate's normal (0, 1, 0) negates x and z,
// giving (0.7071068, 0.7071068, -0). The angle is compared exactly with the single-precision
// result 45.000038, not with 45.
TEST_F(ModelTest, StartingLightGivesFortyFiveDegreesAndTheMirroredUnitVectors) {
  computeReflection(&lightPosition);
  EXPECT_EQ(reflectionAngle, 45.000038f);
  EXPECT_FLOAT_EQ(incidentDirection.x, -0.7071068f);
  EXPECT_FLOAT_EQ(incidentDirection.y, 0.7071068f);
  EXPECT_EQ(incidentDirection.z, 0.0f);
  EXPECT_FALSE(std::signbit(incidentDirection.z));
  EXPECT_FLOAT_EQ(reflectedDirection.x, 0.7071068f);
  EXPECT_FLOAT_EQ(reflectedDirection.y, 0.7071068f);
  EXPECT_EQ(reflectedDirection.z, 0.0f);
  EXPECT_TRUE(std::signbit(reflectedDirection.z)) << "the mirrored 0 is -0";
  EXPECT_EQ(incidentDirection.w, 0.0f);
  EXPECT_EQ(reflectedDirection.w, 0.0f);
  EXPECT_EQ(surfaceNormal.y, 1.0f);
}

// A light at (0, 4, 0) normalises to (0, 1, 0), which is the normal itself. So the angle is
// exactly 0, and the reflection keeps y at 1 while its x and z become negated zeros.
TEST_F(ModelTest, LightStraightAboveGivesTheNormalAndZeroDegrees) {
  const Vector4 above{0, 4, 0, 1};
  computeReflection(&above);
  EXPECT_EQ(reflectionAngle, 0.0f);
  EXPECT_EQ(incidentDirection.y, 1.0f);
  EXPECT_EQ(reflectedDirection.y, 1.0f);
  EXPECT_TRUE(std::signbit(reflectedDirection.x));
  EXPECT_TRUE(std::signbit(reflectedDirection.z));
}

// A zero-length direction is not normalised into NaN: both directions come out zero. The angle
// compares exactly with 90.000076, twice the 45.000038 of the starting figures.
TEST_F(ModelTest, LightAtTheOriginGivesZeroDirectionsAndNinetyDegrees) {
  const Vector4 origin{0, 0, 0, 1};
  computeReflection(&origin);
  EXPECT_EQ(reflectionAngle, 90.000076f);
  EXPECT_EQ(incidentDirection.x, 0.0f);
  EXPECT_EQ(reflectedDirection.y, 0.0f);
}

// (-3, -3, 0) normalises to (-0.7071, -0.7071, 0), which lies 135 degrees from the normal, so the
// angle is not capped at 90 for a light below the plate.
TEST_F(ModelTest, LightBelowThePlateGivesMoreThanNinetyDegrees) {
  const Vector4 below{-3, -3, 0, 1};
  computeReflection(&below);
  EXPECT_NEAR(reflectionAngle, 135.0f, 0.001f);
}

// Each case puts the light back at (-9, 9, 0, 1) inside the counted call, then presses one key.
// Keys 1, 2 and 3 subtract 0.2 from x, y and z, keys 4, 5 and 6 add it, and the mouse coordinates
// 100, 200 play no part.
TEST_F(ModelTest, KeysMoveTheLightInFloatStepsOfPointTwo) {
  const struct {
    unsigned char key;
    float dx, dy, dz;
  } keys[] = {{'1', -0.2f, 0, 0}, {'2', 0, -0.2f, 0}, {'3', 0, 0, -0.2f},
              {'4', 0.2f, 0, 0},  {'5', 0, 0.2f, 0},  {'6', 0, 0, 0.2f}};
  for (const auto& k : keys) {
    const unsigned char key = k.key;
    EXPECT_EQ(redrawFramesOf([key] {
                lightPosition = Vector4{-9, 9, 0, 1};
                handleApplicationKey(key, 100, 200);
              }),
              1)
        << "each of the keys 1 to 6 redraws the diagram";
    // These are exact comparisons with a float sum such as -9.0f + 0.2f, rounded once in single
    // precision. The key must therefore step by the float 0.2f and leave w and the other axes
    // untouched.
    EXPECT_EQ(lightPosition.x, -9.0f + k.dx) << k.key;
    EXPECT_EQ(lightPosition.y, 9.0f + k.dy) << k.key;
    EXPECT_EQ(lightPosition.z, 0.0f + k.dz) << k.key;
    EXPECT_EQ(lightPosition.w, 1.0f);
  }
}

// From -9, 45 steps of +0.2 reach 0 in exact arithmetic. Each single-precision addition rounds,
// though, and the errors add up to about -4.08e-6.
TEST_F(ModelTest, FortyFivePressesOfFourMissZeroByFloatRounding) {
  for (int i = 0; i < 45; ++i) handleApplicationKey('4', 0, 0);
  EXPECT_NE(lightPosition.x, 0.0f);
  EXPECT_NEAR(lightPosition.x, -4.08e-6f, 0.01e-6f);
}

// Each of the other 249 key codes is pressed once; Escape is skipped because it ends the process.
TEST_F(ModelTest, OtherKeysChangeNothingAndRedrawNothing) {
  EXPECT_EQ(redrawFramesOf([] {
              for (int key = 0; key < 256; ++key) {
                if ((key >= '1' && key <= '6') || key == kKeyEscape) continue;
                handleApplicationKey(static_cast<unsigned char>(key), 0, 0);
              }
            }),
            0);
  EXPECT_EQ(lightPosition.x, -9.0f);
  EXPECT_EQ(lightPosition.y, 9.0f);
  EXPECT_EQ(lightPosition.z, 0.0f);
}

TEST_F(ModelTest, EscapeEndsTheProgramWithStatusZero) {
  // A forked child would share the parent's X connection; start afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_EXIT runs the key in a child process and accepts any output, as long as the exit status
  // is 0.
  EXPECT_EXIT(handleApplicationKey(kKeyEscape, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(ModelTest, LightStopsWhereAStepOfPointTwoNoLongerChangesTheFloat) {
  // The light has no bounds, but beyond 2^22 a float's neighbours lie 0.5
  // apart and a step of 0.2 outwards is lost: the light stays at 2^22, and
  // its angles stay what they are. Inwards it moves on, by a float's 0.25.
  lightPosition = Vector4{-4194304.0f, 4194304.0f, 0.0f, 1.0f};
  // Key 1 takes x outwards to -4194304.2 and key 5 takes y to 4194304.2; both round back to 2^22,
  // the nearer neighbour.
  handleApplicationKey('1', 0, 0);
  handleApplicationKey('5', 0, 0);
  EXPECT_EQ(lightPosition.x, -4194304.0f);
  EXPECT_EQ(lightPosition.y, 4194304.0f);
  handleApplicationKey('4', 0, 0);
  // -4194304 + 0.2 is -4194303.8, and below 2^22 the nearest float is -4194303.75.
  EXPECT_EQ(lightPosition.x, -4194303.75f);
  handleApplicationKey('1', 0, 0);
  // -4194303.75 - 0.2 is -4194303.95, which rounds to -4194304 (0.05 away) rather than to
  // -4194303.75.
  EXPECT_EQ(lightPosition.x, -4194304.0f);
  computeReflection(&lightPosition);
  EXPECT_NEAR(reflectionAngle, 45.0f, 1e-4f);
  EXPECT_NEAR(incidentDirection.x, -0.7071068f, 1e-6f);
  EXPECT_NEAR(reflectedDirection.y, 0.7071068f, 1e-6f);
}

}  // namespace
