// The C seam of GLUT on the browser in Emscripten's library form: the
// functions of web/glut/canvas.h and of the GL layer's web/gl/renderer.h,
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

  canvasCreate: function (id, title, width, height) {
    return Module.veloraneGlut.canvasCreate(id, title, width, height);
  },
  canvasMainLoop: function () { Module.veloraneGlut.canvasMainLoop(); },
  canvasResize: function (id, width, height) {
    Module.veloraneGlut.canvasResize(id, width, height);
  },
  canvasFrameShown: function (id) { Module.veloraneGlut.canvasFrameShown(id); },
  canvasRequestFrame: function () { Module.veloraneGlut.canvasRequestFrame(); },
  canvasFullScreen: function (id, on) { Module.veloraneGlut.canvasFullScreen(id, on); },
  canvasAttachMenu: function (id, menu, button, labels) {
    Module.veloraneGlut.canvasAttachMenu(id, menu, button, labels);
  },
  canvasNow: function () { return Module.veloraneGlut.canvasNow(); },
  canvasTouchDrags: function (oneFinger, twoFingers, spread) {
    Module.veloraneGlut.canvasTouchDrags(oneFinger, twoFingers, spread);
  },
  canvasDescribeLayout: function (names, values) {
    Module.veloraneGlut.canvasDescribeLayout(names, values);
  },
  canvasFrame: function (id, frame) { Module.veloraneGlut.canvasFrame(id, frame); },
  canvasTexts: function (id, texts, length) {
    Module.veloraneGlut.canvasTexts(id, texts, length);
  },
  canvasReportMisuse: function (what) { Module.veloraneGlut.canvasReportMisuse(what); }
};

// Every function needs the runtime's helpers in place.
Object.keys(VeloraneGlutLibrary).forEach(function (name) {
  if (name[0] !== '$') VeloraneGlutLibrary[name + '__deps'] = ['$veloraneRuntime'];
});
mergeInto(LibraryManager.library, VeloraneGlutLibrary);
