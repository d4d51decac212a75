// The recording renderer of the browser's GL layer built natively
// (web/gl/renderer.h): it keeps every frame the layer hands it, for the tests
// that hold the layer against Mesa (tests/support/gl_differential.h). It is
// built into one shared module with the layer (tests/CMakeLists.txt), which
// the functions below open to the tests by names of C.
#pragma once

#include <string>
#include <vector>

#include "web/gl/renderer.h"

// One frame as the layer handed it.
struct RecordedFrame {
  int window;
  std::vector<CanvasCommand> commands;
  std::vector<CanvasPlainVertex> plain;
  std::vector<CanvasVertex> full;
  std::vector<unsigned short> indices;
  // The atlas handed with the frame, if it was (else empty), width x height.
  std::vector<unsigned char> atlas;
  int atlasWidth, atlasHeight;
};

// Everything handed to the renderer since the last clear.
struct Recording {
  std::vector<RecordedFrame> frames;
  std::vector<std::string> reports;  // of rendererReportMisuse
  bool layoutDescribed = false;
};

extern "C" {
// The recording of the module's renderer.
Recording* recordedByLayer();
// The layer's glStateCreate and glStateFinish (web/gl/gl_state.h).
void layerStateCreate(int window, int width, int height);
void layerFinish();
}
