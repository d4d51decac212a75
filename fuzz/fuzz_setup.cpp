// Fuzz target of the diagram's set-up text (app/setup.h), which the page
// reads from whatever address it is opened with. The input is the text read
// (so the seed corpus is plain addresses); the floats of the write-and-read
// check come from its last bytes. Besides crashes and sanitizer reports it
// checks what must hold for every input:
//   - a refused text changes nothing, and the part named is one of its own;
//   - a taken text is written back within kLongestSetup bytes, and that
//     writing is taken again, giving the very same floats and the same text;
//   - any floats within a lesson's reach are written and read back to the
//     same bits.
// Draws nothing, so needs no display. Builds on the diagram (app/) and the
// harness's reset of module state.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/model.h"
#include "app/setup.h"
#include "fuzz/fuzz_input.h"
#include "harness/module_state.h"
#include "manipulator/keyboard.h"
#include "manipulator/mouse.h"

// Every float a set-up holds, in the order it writes them.
static float* const kValues[] = {&lightPosition.x,
                                 &lightPosition.y,
                                 &lightPosition.z,
                                 &keyRotationX,
                                 &keyRotationY,
                                 &keyRotationZ,
                                 &mouseRotationX,
                                 &mouseRotationY,
                                 &mouseRotationZ,
                                 &panX,
                                 &panY,
                                 &zoomFactor};
static const int kValueCount = sizeof kValues / sizeof kValues[0];

// Within reach of every part: the light's range is the narrowest, the zoom is
// above 0.
static const float kReach = 1000.0f;
static const float kSmallestZoom = 1e-6f;

struct Values {
  float v[kValueCount];
};

static Values current() {
  Values now;
  for (int k = 0; k < kValueCount; ++k) now.v[k] = *kValues[k];
  return now;
}

static void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s (set-up \"%s\")\n", what, text.c_str());
  std::abort();
}

static void expectSame(const Values& a, const Values& b, const char* what,
                       const std::string& text) {
  if (std::memcmp(&a, &b, sizeof a) != 0) fail(what, text);
}

// The set-up now, written, must be taken again to the same floats and text.
static void expectWrittenReadsBack(const std::string& from) {
  const std::string written = setupWrite();
  if (written.size() > kLongestSetup) fail("written longer than kLongestSetup", written);
  const Values before = current();
  if (setupRead(written.c_str()) != nullptr) fail("what was written is refused", written);
  expectSame(before, current(), "what was written reads back to other floats", from);
  if (written != setupWrite()) fail("written again, the text differs", written);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // As the program starts, and as the page's first call notes it.
  resetToProgramStart();
  if (setupRead("") != nullptr) fail("the empty set-up is refused", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The text as the page hands it over: up to its first zero byte.
  const std::string text(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  const Values before = current();
  const char* refused = setupRead(text.c_str());
  if (refused) {
    expectSame(before, current(), "a refused set-up changed the diagram", text);
    if (text.find(refused) == std::string::npos)
      fail("the part refused is not the set-up's", text);
  } else {
    expectWrittenReadsBack(text);
  }

  // Floats within reach, set as keys and drags would, written and read back.
  FuzzedDataProvider input(data, size);
  for (int k = 0; k < kValueCount && input.remaining_bytes() >= sizeof(float); ++k) {
    const float value = anyFloat(&input);
    const bool zoom = kValues[k] == &zoomFactor;
    if (std::isnan(value) || std::fabs(value) > kReach || (zoom && value < kSmallestZoom))
      continue;
    *kValues[k] = value;
  }
  expectWrittenReadsBack(setupWrite());
  // Back to the start for the next input.
  if (setupRead("") != nullptr) fail("the empty set-up is refused", "");
  return 0;
}
