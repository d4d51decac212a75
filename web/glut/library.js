// The C seam of GLUT on the browser in Emscripten's library form: the
// functions of web/glut/browser.h and of the GL layer's web/gl/renderer.h,
// each handing its call on to the layer's JavaScript (web/glut/index.js,
// bundled into the page, which puts them in Module.veloraneGlut); the other
// way, the runtime's helpers that the page's modules use
// (web/glut/runtime.js), in Module.veloraneRuntime.
var VeloraneGlutLibrary = {
  $veloraneRuntime__deps: ['$callUserCallback'],
  $veloraneRuntime__postset: 'Module.veloraneRuntime = veloraneRuntime;',
  $veloraneRuntime: {
    text: function (pointer) { return UTF8ToString(pointer); },
    call: function (f) { callUserCallback(f); },
    heapU8: function () { return HEAPU8; },
    heap32: function () { return HEAP32; },
    heapF32: function () { return HEAPF32; },
    heapF64: function () { return HEAPF64; },
    withText: function (value, f) {
      var stack = stackSave();
      try {
        return f(allocateUTF8OnStack(value));
      } finally {
        stackRestore(stack);
      }
    }
  },

  browserCreateCanvas: function (id, title, width, height) {
    return Module.veloraneGlut.browserCreateCanvas(id, title, width, height);
  },
  browserMainLoop: function () { Module.veloraneGlut.browserMainLoop(); },
  browserResizeCanvas: function (id, width, height) {
    Module.veloraneGlut.browserResizeCanvas(id, width, height);
  },
  browserFrameShown: function (id) { Module.veloraneGlut.browserFrameShown(id); },
  browserRequestFrame: function () { Module.veloraneGlut.browserRequestFrame(); },
  browserFullScreen: function (id, on) { Module.veloraneGlut.browserFullScreen(id, on); },
  browserAttachMenu: function (id, menu, button, labels) {
    Module.veloraneGlut.browserAttachMenu(id, menu, button, labels);
  },
  browserNow: function () { return Module.veloraneGlut.browserNow(); },
  browserTouchDrags: function (oneFinger, twoFingers, spread) {
    Module.veloraneGlut.browserTouchDrags(oneFinger, twoFingers, spread);
  },
  browserTexts: function (id, texts, length) {
    Module.veloraneGlut.browserTexts(id, texts, length);
  },
  rendererDescribeLayout: function (names, values) {
    Module.veloraneGlut.rendererDescribeLayout(names, values);
  },
  rendererDrawFrame: function (id, frame) { Module.veloraneGlut.rendererDrawFrame(id, frame); },
  rendererReportMisuse: function (what) { Module.veloraneGlut.rendererReportMisuse(what); }
};

// Every function needs the runtime's helpers in place.
Object.keys(VeloraneGlutLibrary).forEach(function (name) {
  if (name[0] !== '$') VeloraneGlutLibrary[name + '__deps'] = ['$veloraneRuntime'];
});
mergeInto(LibraryManager.library, VeloraneGlutLibrary);
