// The browser layer's calls into the page (web/canvas.js): canvases, their
// WebGL contexts, the event listeners, the menu and full screen. Plain
// functions of C linkage, implemented in JavaScript; windows are named by
// their GLUT ids. What the windows draw reaches the page through the GL
// layer's own seam (web/gl/renderer.h), which canvas.js implements too.
#pragma once

extern "C" {
// Add a canvas of width x height pixels named `title` to the page, with its
// WebGL 1 context and listeners; 0 when the browser has no WebGL, else 1.
int canvasCreate(int window, const char* title, int width, int height);
// The program has made its windows: the page lays them out (web/layout.js)
// and gives each the size it chose (webResize) before the first frames.
void canvasArrange(void);
// Give the canvas of `window` width x height pixels.
void canvasResize(int window, int width, int height);
// Count a finished frame of `window` (its canvas's data-frames attribute).
void canvasFrameShown(int window);
// Ask the page for a frame callback (webFrame) at the next repaint.
void canvasRequestFrame(void);
// Show the canvas of `window` on the whole screen (1) or in the page (0).
void canvasFullScreen(int window, int on);
// Give `window`'s canvas a menu on `button` with the entries' labels joined
// by newlines.
void canvasAttachMenu(int window, int menu, int button, const char* labels);
// Milliseconds since the page opened.
double canvasNow(void);
// The program is set up and its first frames come next: the page gives it
// the set-up of its address, where it takes one (web/setup_link.js).
void canvasMainLoop(void);
}
