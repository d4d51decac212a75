// The GL layer's renderer (web/gl/renderer.h) for its debug build misused
// under Node.js: frames go nowhere, misuse goes to the console.
mergeInto(LibraryManager.library, {
  rendererDescribeLayout: function () {},
  rendererDrawFrame: function () {},
  rendererReportMisuse: function (what) {
    console.error('Velorane (web layer): ' + UTF8ToString(what));
  }
});
