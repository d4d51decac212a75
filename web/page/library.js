// The page's C seam (web/page/page.h) in Emscripten's library form: each
// function hands its call on to the page's JavaScript (web/page/main.js,
// bundled into the page, which puts them in Module.veloranePage), with the
// program's strings and arrays read here.
mergeInto(LibraryManager.library, {
  pageDescribe: function (id, sentence, words, numbers, count, decimals) {
    var values = [];
    for (var i = 0; i < count; ++i) values.push(HEAPF64[(numbers >> 3) + i]);
    Module.veloranePage.pageDescribe(id, UTF8ToString(sentence), UTF8ToString(words), values,
      decimals);
  }
});
