// GLUT's calls into the browser: canvases and their WebGL contexts, the
// frames asked for and shown, full screen, the pop-up menus and the time.
// Plain functions of C linkage, implemented in JavaScript (web/glut/library.js
// hands each to the layer's modules, web/glut/index.js); windows are named by
// their GLUT ids. What the windows draw reaches the browser through the GL
// layer's own seam (web/gl/renderer.h), which the same modules implement.
#pragma once

extern "C" {
// Add a canvas of width x height pixels named `title` to the page, with its
// WebGL 1 context and listeners; 0 when the browser has no WebGL, else 1.
int browserCreateCanvas(int window, const char* title, int width, int height);
// The program has made its windows and enters its main loop; its first
// frames come next: the page lays the windows out (giving each the size it
// chooses, glutOnResize) and gives the program what it takes from the page
// (web/share: the set-up of the address).
void browserMainLoop(void);
// Give the canvas of `window` width x height pixels.
void browserResizeCanvas(int window, int width, int height);
// Count a finished frame of `window` (its canvas's data-frames attribute).
void browserFrameShown(int window);
// Ask the page for a frame callback (glutOnFrame) at the next repaint.
void browserRequestFrame(void);
// Show the canvas of `window` on the whole screen (1) or in the page (0).
void browserFullScreen(int window, int on);
// Give `window`'s canvas a menu on `button` with the entries' labels joined
// by newlines.
void browserAttachMenu(int window, int menu, int button, const char* labels);
// The modified left drags that touch gestures stand for (glutTouchDrags).
void browserTouchDrags(int oneFinger, int twoFingers, int spread);
// The texts `window` drew in the frame it has just shown (glutDrewText), when
// they differ from its last frame's: `length` bytes of Latin-1, one text a
// line, each ended by a newline.
void browserTexts(int window, const char* texts, int length);
// Milliseconds since the page opened.
double browserNow(void);
}
