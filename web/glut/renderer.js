// The GL layer's renderer in the browser (the functions of web/gl/renderer.h):
// each window's frame, handed over whole by web/gl/gl.cpp, drawn by its
// canvas's WebGL 1 context with three small programs over finished vertices
// (one colour, two-coloured faces, bitmaps), so that no draw pays for a
// texture lookup or a face test it does not need. Per frame, one upload of
// each kind of vertex and of the indices, then the draws; a state goes to
// WebGL only when it differs from what the context has (each call crosses to
// the browser's GPU process). The structs are read
// by the names web/gl/renderer.h gives them (describeLayout), never by
// offsets written here.
import { heap32, heapF32, heapU8, text } from './runtime.js';

// The layout of renderer.h's structs and enums by their names there:
// layout.vertex.front is [offset, count] of CanvasVertex's front,
// layout.flag.blend is kCanvasBlend, ...
let layout = null;

// The shaders' attributes, each with its place (its index here) and the
// field it reads: those of a CanvasPlainVertex (one colour for both faces),
// then those of a CanvasVertex. Each keeps its buffer and field from a
// context's first frame on (pointed()), so that a frame only uploads.
const kAttributes = [['aPosition', 'plain', 'position'], ['aFront', 'plain', 'colour'],
  ['aAtlas', 'plain', 'atlas'], ['aPosition', 'vertex', 'position'],
  ['aFront', 'vertex', 'front'], ['aBack', 'vertex', 'back']];
// The programs, by the kind of draw: what their shaders' FACES() and
// TEXTURED() keep, and the places of the attributes they read. One colour;
// two-coloured faces; bitmaps (kCanvasTextured, always of plain vertices).
const kPlainProgram = 0;
const kFacesProgram = 1;
const kBitmapProgram = 2;
const kPrograms = [['', '', [0, 1]], [' x', '', [3, 4, 5]], ['', ' x', [0, 1, 2]]];
// FACES() draws the colour of the face seen, TEXTURED() keeps only the
// fragments whose atlas pixel is set.
const kVertexShader =
  'attribute vec4 aPosition;attribute vec4 aFront;varying vec4 vFront;' +
  'FACES(attribute vec4 aBack;varying vec4 vBack;)' +
  'TEXTURED(attribute vec2 aAtlas;varying vec2 vAtlas;)' +
  'void main(){gl_Position=aPosition;gl_PointSize=1.0;vFront=aFront;' +
  'FACES(vBack=aBack;)TEXTURED(vAtlas=aAtlas;)}';
const kFragmentShader =
  'precision highp float;varying vec4 vFront;FACES(varying vec4 vBack;)' +
  'TEXTURED(uniform sampler2D uAtlas;varying vec2 vAtlas;)' +
  'void main(){TEXTURED(if(texture2D(uAtlas,vAtlas).r<0.5)discard;)' +
  'gl_FragColor=vFront;FACES(if(!gl_FrontFacing)gl_FragColor=vBack;)}';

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

// Make program `kind` (of kPrograms) in `r`'s context: null when the context
// makes none (it was taken away). Nothing is asked of the context here: each
// question waits for the GPU's compiler, which the first frames need not wait
// for (linked() asks, later). The atlas sampler keeps unit 0.
function makeProgram(r, [faces, textured, places]) {
  const g = r.gl;
  const macros = `#define FACES(x)${faces}\n#define TEXTURED(x)${textured}\n`;
  const program = g.createProgram();
  if (!program) return null;
  for (const source of [kVertexShader, kFragmentShader]) {
    const shader = g.createShader(source === kVertexShader ? g.VERTEX_SHADER : g.FRAGMENT_SHADER);
    if (!shader) return null;
    g.shaderSource(shader, macros + source);
    g.compileShader(shader);
    g.attachShader(program, shader);
    r.shaders.push(shader);
  }
  places.forEach((place) => g.bindAttribLocation(program, place, kAttributes[place][0]));
  g.linkProgram(program);
  return program;
}

// Have `r` draw with program `kind`.
function useProgram(r, kind) {
  if (r.sent.program === kind) return;
  r.gl.useProgram(r.programs[kind]);
  r.sent.program = kind;
}

// Give the drawing state `r` of a canvas ({ gl, canvas }) its programs,
// buffers and atlas; false when the context gives none.
export function prepare(r) {
  const g = r.gl;
  r.shaders = [];
  r.programs = kPrograms.map((kind) => makeProgram(r, kind));
  if (r.programs.includes(null)) return false;
  r.sent = {};
  // A buffer for each layout of vertices, which its attributes read from the
  // first frame on, and one of indices.
  r.buffers = { plain: g.createBuffer(), vertex: g.createBuffer() };
  r.indices = g.createBuffer();
  g.bindBuffer(g.ELEMENT_ARRAY_BUFFER, r.indices);
  // The state the frames last gave this context: the frame's viewport, and
  // the one the context has (a new context's is the canvas).
  r.sent.viewport = r.sent.bound = [0, 0, r.canvas.width, r.canvas.height];
  r.atlas = g.createTexture();
  g.bindTexture(g.TEXTURE_2D, r.atlas);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MIN_FILTER, g.NEAREST);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MAG_FILTER, g.NEAREST);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE);
  g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE);
  g.pixelStorei(g.UNPACK_ALIGNMENT, 1);
  return true;
}

// Whether the programs of `r` linked (a shader that does not compile makes
// the link fail); if not, the console gets the compiler's and linker's logs.
export function linked(r) {
  const g = r.gl;
  const failed = r.programs.filter((p) => p && !g.getProgramParameter(p, g.LINK_STATUS));
  if (failed.length === 0) return true;
  console.error(`Velorane (web layer): the shader did not link: ${
    r.shaders.map((s) => g.getShaderInfoLog(s)).concat(failed.map((p) => g.getProgramInfoLog(p)))
      .join('\n')}`);
  return false;
}

// Point each attribute of `r`'s context at its buffer and field.
function pointed(r) {
  const g = r.gl;
  kAttributes.forEach(([, vertex, name], place) => {
    const fields = layout[vertex];
    g.bindBuffer(g.ARRAY_BUFFER, r.sent.array = r.buffers[vertex]);
    g.vertexAttribPointer(place, fields[name][1], g.FLOAT, false, fields.size, fields[name][0]);
    g.enableVertexAttribArray(place);
  });
}

// Give `r`'s context the viewport `v` (x, y, width, height) unless it has it.
function viewport(r, v) {
  const b = r.sent.bound;
  if (b[0] === v[0] && b[1] === v[1] && b[2] === v[2] && b[3] === v[3]) return;
  r.gl.viewport(v[0], v[1], v[2], v[3]);
  r.sent.bound = v;
}

// Switch capability `name` of `r`'s context on or off unless it is so.
function capability(r, on, name) {
  if (r.sent[name] === on) return;
  if (on) r.gl.enable(r.gl[name]); else r.gl.disable(r.gl[name]);
  r.sent[name] = on;
}

// Clear the buffers of `mask` (depth to 1 with the depth mask on: WebGL's
// first state, which no draw changes).
function clear(r, mask, red, green, blue, alpha) {
  const g = r.gl;
  const s = r.sent;
  let bits = 0;
  if (mask & layout.clear.colour) {
    if (s.red !== red || s.green !== green || s.blue !== blue || s.alpha !== alpha) {
      g.clearColor(s.red = red, s.green = green, s.blue = blue, s.alpha = alpha);
    }
    bits |= g.COLOR_BUFFER_BIT;
  }
  if (mask & layout.clear.depth) bits |= g.DEPTH_BUFFER_BIT;
  g.clear(bits);
}

// Draw `count` of the frame's indices from the `first` under the state of `flags`.
function draw(r, primitive, flags, first, count, source, destination, depth) {
  const g = r.gl;
  const F = layout.flag;
  const s = r.sent;
  if (flags & F.textured) useProgram(r, kBitmapProgram);
  else useProgram(r, flags & F.plain ? kPlainProgram : kFacesProgram);
  capability(r, (flags & F.depthTest) !== 0, 'DEPTH_TEST');
  capability(r, (flags & F.blend) !== 0, 'BLEND');
  capability(r, (flags & F.cull) !== 0, 'CULL_FACE');
  if (flags & F.depthTest && s.depthFunc !== depth) {
    g.depthFunc(depth);
    s.depthFunc = depth;
  }
  if (flags & F.blend && (s.source !== source || s.destination !== destination)) {
    g.blendFunc(source, destination);
    s.source = source;
    s.destination = destination;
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
  if (!s.array) pointed(r);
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
  upload(g.ARRAY_BUFFER, r.buffers.vertex, field('full'), field('fullCount'), L.vertex.size);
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
