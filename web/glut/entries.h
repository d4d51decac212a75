// The browser's calls into GLUT (the glutOn* functions, defined in
// web/glut/glut.cpp, called by the layer's JavaScript and the page's layout):
// events and repaints, and apart from them, hooks that only the tests use.
// Plain functions of C linkage, exported from the WebAssembly; windows are
// named by their GLUT ids. Every number that crosses has a name here, and
// web/glut/input.js names the same (kButtonState, kModifierBits, kKeyKind,
// kSpecialKeys, kNamedKeys): change both together.
#pragma once

// A mouse button's state in glutOnMouse: GLUT_DOWN and GLUT_UP.
enum BrowserButtonState {
  kBrowserPressed = 0,
  kBrowserReleased = 1,
};

// The modifiers of glutOnKey and glutOnMouse, or-ed: GLUT_ACTIVE_SHIFT, _CTRL, _ALT.
enum BrowserModifier {
  kBrowserShift = 1,
  kBrowserCtrl = 2,
  kBrowserAlt = 4,
};

// What glutOnKey's key is: a character (the keyboard callback's) or a special
// key (the special callback's, a GLUT_KEY_* code).
enum BrowserKeyKind {
  kBrowserCharacter = 0,
  kBrowserSpecial = 1,
};

// The characters of the keys that have a name (input.js's kNamedKeys); the
// special keys are GLUT's codes as <GL/glut.h> has them (input.js's
// kSpecialKeys: F1 to F12 1 to 12, arrows 100 to 103, page keys 104 and 105,
// Home 106, End 107, Insert 108).
enum BrowserNamedKey {
  kBrowserBackspace = 8,
  kBrowserEnter = 13,
  kBrowserEscape = 27,
  kBrowserDelete = 127,
};

extern "C" {
// A repaint: reshape and draw every window that asked for it, in id order.
void glutOnFrame();
// A key of `window`: a character or a special key (BrowserKeyKind `kind`), at
// the pointer's last canvas pixel, with BrowserModifier bits.
void glutOnKey(int window, int kind, int key, int x, int y, int modifiers);
// Mouse button `button` (0 left, 1 middle, 2 right, as GLUT and the browser
// number them) pressed or released (BrowserButtonState) at a canvas pixel.
void glutOnMouse(int window, int button, int state, int x, int y, int modifiers);
// The pointer moved to a canvas pixel with a button held in `window`.
void glutOnMotion(int window, int x, int y);
// Entry `entry` (from 0, in the order added) of menu `menu` chosen in `window`.
void glutOnMenu(int window, int menu, int entry);
// The canvas of `window` has a new WebGL context, the old one lost.
void glutOnContextRestored(int window);
// The page laid `window` out at width x height pixels (a window manager's
// resize): its reshape follows at the next frame; left alone while it is on
// the whole screen, which it comes back from at this size.
void glutOnResize(int window, int width, int height);
// The canvas of `window` went on the whole screen (width x height) or, for 0
// x 0, came back into the page.
void glutOnScreen(int window, int width, int height);
// A call of the page into the program has returned: what the windows drew
// without a swap or glFlush (a single-buffered window's drawing) is drawn.
void glutOnTurnEnd();

// Hooks for the tests alone; no page control calls them.

// Bytes of the heap in use, from the allocator (the soak checks that they
// stay flat: the heap cannot grow).
int glutTestHeapInUse();
}
