// The recording renderer (recording_renderer.h): the functions of
// web/gl/renderer.h, keeping what they are handed.
#include "tests/support/recording_renderer.h"

#include "web/gl/gl_state.h"

// The module's single record, shared by every window: frames, reports and the layout flag only
// accumulate here, since nothing in this file clears it.
static Recording recording;

extern "C" {
Recording* recordedByLayer() { return &recording; }

void layerStateCreate(int window, int width, int height) {
  glStateCreate(window, width, height);
}

void layerFinish() { glStateFinish(); }

// Only whether both arrays were given is kept; the names and values themselves are not copied.
void rendererDescribeLayout(const char* names, const int* values) {
  recording.layoutDescribed = names != nullptr && values != nullptr;
}

// Each array is copied out of the frame by its count, so the record holds its own data. The atlas
// has one byte per pixel (width x height bytes); a null atlas leaves it empty, while its width and
// height are still kept.
void rendererDrawFrame(int window, const CanvasFrame* frame) {
  RecordedFrame recorded;
  recorded.window = window;
  recorded.commands.assign(frame->commands, frame->commands + frame->commandCount);
  recorded.plain.assign(frame->plain, frame->plain + frame->plainCount);
  recorded.full.assign(frame->full, frame->full + frame->fullCount);
  recorded.indices.assign(frame->indices, frame->indices + frame->indexCount);
  recorded.atlasWidth = frame->atlasWidth;
  recorded.atlasHeight = frame->atlasHeight;
  if (frame->atlas != nullptr) {
    recorded.atlas.assign(frame->atlas, frame->atlas + frame->atlasWidth * frame->atlasHeight);
  }
  recording.frames.push_back(recorded);
}

void rendererReportMisuse(const char* what) { recording.reports.push_back(what); }
}
