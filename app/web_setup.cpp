// The page's entries for the diagram's set-up in its address
// (web/share/page_setup.h), built for the browser only: the text is app/setup.h's,
// and a set-up taken redraws the diagram.
#include <GL/glut.h>
#include <emscripten.h>

#include "app/setup.h"
#include "app/windows.h"
#include "web/share/page_setup.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* programSetupWrite(void) { return setupWrite(); }

EMSCRIPTEN_KEEPALIVE const char* programSetupRead(const char* text) {
  const char* refused = setupRead(text);
  if (!refused) glutPostWindowRedisplay(diagramWindow);
  return refused;
}
}
