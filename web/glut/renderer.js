// The GL layer's renderer in the browser (the functions of web/gl/renderer.h):
// each window's frame, handed over whole by web/gl/gl.cpp, drawn by its
// canvas's WebGL 1 context with a single shader over finished vertices (one
// program, one compilation before the first frame). Per frame, one upload of
// each kind of vertex and of the indices, then the draws; the viewport and
// the draws' state go to WebGL only when they differ from what the context
// has (each call crosses to the browser's GPU process). The structs are read
// by the names web/gl/renderer.h gives them (describeLayout), never by
// offsets written here.
import { heap32, heapF32, heapU8, text } from './runtime.js';

// The layout of renderer.h's structs and enums by their names there:
// layout.vertex.front is [offset, count] of CanvasVertex's front,
// layout.flag.blend is kCanvasBlend, ...
let layout = null;

// The shader's attributes, each with the field it reads of a CanvasVertex and
// of a CanvasPlainVertex (whose one colour is both faces').
const kAttributes = [['aPosition', 'position', 'position'], ['aFront', 'front', 'colour'],
  ['aBack', 'back', 'colour'], ['aAtlas', 'atlas', 'atlas']];
// Whether a draw keeps only the fragments whose atlas pixel is set: an
// attribute of one value for the whole draw (vertexAttrib1f), so that the
// program has no uniform whose place must be asked for.
const kTexturedAttribute = 'aTextured';
const kVertexShader =
  'attribute vec4 aPosition; attribute vec4 aFront; attribute vec4 aBack;' +
  'attribute vec2 aAtlas; attribute float aTextured; varying vec4 vFront;' +
  'varying vec4 vBack; varying vec2 vAtlas; varying float vTextured;' +
  'void main() { gl_Position = aPosition; gl_PointSize = 1.0;' +
  ' vFront = aFront; vBack = aBack; vAtlas = aAtlas; vTextured = aTextured; }';
const kFragmentShader =
  'precision highp float; uniform sampler2D uAtlas;' +
  'varying vec4 vFront; varying vec4 vBack; varying vec2 vAtlas; varying float vTextured;' +
  'void main() { if (vTextured > 0.5 && texture2D(uAtlas, vAtlas).r < 0.5) discard;' +
  ' gl_FragColor = gl_FrontFacing ? vFront : vBack; }';

// Take the layout of the structs and enums (rendererDescribeLayout): `names`
// (a text of the program's memory) are groups separated by ';', each a name
// then its entries; `values` (a pointer) two ints for each entry.
export function describeLayout(names, values) {
  layout = {};
  const heap = heap32();
  let v = values >> 2;
  text(names).split(';').forEach((group) => {
    const words = group.split(' ');
    const named = layout[words.shift()] = {};
    words.forEach((word) => {
      const first = heap[v++];
      const second = heap[v++];
      named[word] = second ? [first, second] : first;
    });
  });
}

// Give the drawing state `r` of a canvas ({ gl, canvas }) its shader, buffers
// and atlas; false when the context gives none. Nothing is asked of the
// context here: each question waits for the GPU's compiler, which the first
// frames need not wait for (linked() asks, later). The attributes have the
// places of their order in kAttributes, then aTextured; the atlas sampler
// keeps unit 0.
export function prepare(r) {
  const g = r.gl;
  const compile = (type, source) => {
    const shader = g.createShader(type);
    g.shaderSource(shader, source);
    g.compileShader(shader);
    return shader;
  };
  const vs = compile(g.VERTEX_SHADER, kVertexShader);
  const fs = compile(g.FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  r.shaders = [vs, fs];
  const program = r.program = g.createProgram();
  g.attachShader(program, vs);
  g.attachShader(program, fs);
  kAttributes.forEach((a, place) => g.bindAttribLocation(program, place, a[0]));
  r.textured = kAttributes.length;
  g.bindAttribLocation(program, r.textured, kTexturedAttribute);
  g.linkProgram(program);
  g.useProgram(program);
  kAttributes.forEach((a, place) => g.enableVertexAttribArray(place));
  // A buffer for each layout of vertices, so that switching layouts rebinds
  // rather than uploads, and one of indices.
  r.buffers = { plain: g.createBuffer(), full: g.createBuffer() };
  r.indices = g.createBuffer();
  g.bindBuffer(g.ELEMENT_ARRAY_BUFFER, r.indices);
  // The state the frames last gave this context: the frame's viewport, and
  // the one the context has (a new context's is the canvas).
  const canvas = [0, 0, r.canvas.width, r.canvas.height];
  r.sent = { viewport: canvas, bound: canvas };
  r.atlas = g.createTexture();
  g.bindTexture(g.TEXTURE_2D, r.atlas);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MIN_FILTER, g.NEAREST);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MAG_FILTER, g.NEAREST);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE);
  g.pixelStorei(g.UNPACK_ALIGNMENT, 1);
  return true;
}

// Whether the shader of `r` linked (a shader that does not compile makes the
// link fail); if not, the console gets the compiler's and linker's logs.
export function linked(r) {
  const g = r.gl;
  if (g.getProgramParameter(r.program, g.LINK_STATUS)) return true;
  console.error(`Velorane (web layer): the shader did not link: ${
    r.shaders.map((s) => g.getShaderInfoLog(s)).concat(g.getProgramInfoLog(r.program))
      .join('\n')}`);
  return false;
}

// Give `r`'s context the viewport `v` (x, y, width, height) unless it has it.
function viewport(r, v) {
  const b = r.sent.bound;
  if (b[0] === v[0] && b[1] === v[1] && b[2] === v[2] && b[3] === v[3]) return;
  r.gl.viewport(v[0], v[1], v[2], v[3]);
  r.sent.bound = v;
}

// Clear the buffers of `mask` (depth to 1 with the depth mask on: WebGL's
// first state, which no draw changes).
function clear(r, mask, red, green, blue, alpha) {
  const g = r.gl;
  let bits = 0;
  if (mask & layout.clear.colour) {
    g.clearColor(red, green, blue, alpha);
    bits |= g.COLOR_BUFFER_BIT;
  }
  if (mask & layout.clear.depth) bits |= g.DEPTH_BUFFER_BIT;
  g.clear(bits);
}

// Draw `count` of the frame's indices from the `first` under the state of `flags`.
function draw(r, primitive, flags, first, count, source, destination, depth) {
  const g = r.gl;
  const F = layout.flag;
  const plain = (flags & F.plain) !== 0;
  const s = r.sent;
  const capability = (bit, name) => {
    const on = (flags & bit) !== 0;
    if (s[name] === on) return;
    if (on) g.enable(g[name]); else g.disable(g[name]);
    s[name] = on;
  };
  if (s.plain !== plain) {
    // The attributes read the buffer and layout of this draw's vertices.
    const vertex = plain ? layout.plain : layout.vertex;
    g.bindBuffer(g.ARRAY_BUFFER, s.array = plain ? r.buffers.plain : r.buffers.full);
    kAttributes.forEach((a, place) => {
      const field = vertex[a[plain ? 2 : 1]];
      g.vertexAttribPointer(place, field[1], g.FLOAT, false, vertex.size, field[0]);
    });
    s.plain = plain;
  }
  capability(F.depthTest, 'DEPTH_TEST');
  capability(F.blend, 'BLEND');
  capability(F.cull, 'CULL_FACE');
  if (flags & F.depthTest && s.depthFunc !== depth) {
    g.depthFunc(depth);
    s.depthFunc = depth;
  }
  if (flags & F.blend && (s.source !== source || s.destination !== destination)) {
    g.blendFunc(source, destination);
    s.source = source;
    s.destination = destination;
  }
  const textured = flags & F.textured ? 1 : 0;
  if (s.textured !== textured) {
    g.vertexAttrib1f(r.textured, textured);
    s.textured = textured;
  }
  viewport(r, flags & F.windowSpace ? [0, 0, r.canvas.width, r.canvas.height] : s.viewport);
  g.drawElements(primitive, count, g.UNSIGNED_SHORT, first * layout.index.size);
}

// Draw the frame at `frame` (a CanvasFrame of the program's memory) with `r`.
export function drawFrame(r, frame) {
  const L = layout;
  const g = r.gl;
  const s = r.sent;
  const H32 = heap32();
  const HF32 = heapF32();
  const H8 = heapU8();
  // A field of the frame (ints and pointers alike are 32 bits).
  const field = (name) => H32[(frame + L.frame[name][0]) >> 2];
  const atlas = field('atlas');
  if (atlas) {
    const width = field('atlasWidth');
    const height = field('atlasHeight');
    g.texImage2D(g.TEXTURE_2D, 0, g.LUMINANCE, width, height, 0, g.LUMINANCE,
      g.UNSIGNED_BYTE, H8.subarray(atlas, atlas + width * height));
  }
  // (The attributes keep the buffer they were pointed at: binding another to
  // upload it changes nothing they read.)
  const upload = (target, buffer, data, count, size) => {
    if (!count) return;
    if (buffer && s.array !== buffer) g.bindBuffer(target, s.array = buffer);
    g.bufferData(target, H8.subarray(data, data + count * size), g.STREAM_DRAW);
  };
  upload(g.ARRAY_BUFFER, r.buffers.plain, field('plain'), field('plainCount'), L.plain.size);
  upload(g.ARRAY_BUFFER, r.buffers.full, field('full'), field('fullCount'), L.vertex.size);
  upload(g.ELEMENT_ARRAY_BUFFER, null, field('indices'), field('indexCount'), L.index.size);
  const C = L.command;
  const K = L.kind;
  let c = field('commands');
  const end = c + field('commandCount') * C.size;
  // The place in the 32-bit views of item k of a field of command c.
  const at = (name, k = 0) => ((c + C[name][0]) >> 2) + k;
  for (; c < end; c += C.size) {
    const kind = H32[at('kind')];
    if (kind === K.viewport) {
      // Given to the context with the next draw.
      s.viewport = Array.from(H32.subarray(at('rectangle'), at('rectangle', 4)));
    } else if (kind === K.clear) {
      clear(r, H32[at('flags')], HF32[at('colour')], HF32[at('colour', 1)],
        HF32[at('colour', 2)], HF32[at('colour', 3)]);
    } else {
      draw(r, H32[at('primitive')], H32[at('flags')], H32[at('first')], H32[at('count')],
        H32[at('blendSource')], H32[at('blendDestination')], H32[at('depthFunction')]);
    }
  }
}
