// The seam to Emscripten's runtime, for every module of the page: the
// program's entries that the browser's events call (web/glut/entries.h, the
// exports of the WebAssembly) and the runtime's helpers that web/glut/library.js
// hands over (Module.veloraneRuntime). No other module names Emscripten's
// objects; everything here is looked up when it is called, since the page's
// modules run before the runtime is made.

// The runtime's helpers: text(pointer), heap bytes, calls into the program.
const runtime = () => Module.veloraneRuntime;

// The program's entry `name` (an export of the WebAssembly), or undefined.
export function entry(name) {
  return Module[`_${name}`];
}

// Run `f`, a call into the program, as the runtime runs its own callbacks (an
// exit() thrown out of it ends here), then let the GL layer draw what the
// program drew without a swap (the end of its turn). Nothing once `ended`.
let ended = false;
export function call(f) {
  if (ended) return;
  runtime().call(() => {
    f();
    entry('glutOnTurnEnd')();
  });
}

// The program is over: no more calls into it.
export function endCalls() {
  ended = true;
}

// The text (UTF-8, zero-ended) at `pointer` of the program's memory.
export function text(pointer) {
  return runtime().text(pointer);
}

// The program's memory as bytes, 32-bit ints, floats and doubles.
export function heapU8() {
  return runtime().heapU8();
}
export function heap32() {
  return runtime().heap32();
}
export function heapF32() {
  return runtime().heapF32();
}
export function heapF64() {
  return runtime().heapF64();
}

// Call `f` with a copy of `text` in the program's memory (zero-ended UTF-8,
// on its stack) and give back what it gives.
export function withText(value, f) {
  return runtime().withText(value, f);
}
