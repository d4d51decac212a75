// Bundle the browser layers' JavaScript into the two scripts of a page, with
// esbuild from the npm registry: the one that runs before the program (from
// the module START: web/page/main.js, or web/share/main.js for a page with the
// share feature) and the one that runs after it, once its first frames are
// drawn (from AFTER: web/page/after.js, web/share/after.js), so that the
// browser reads and compiles the second only then. Each holds every module
// its entry imports, in one function, made small, in the JavaScript of the
// browsers the page serves (package.json's browserslist, as esbuild's
// targets). A module of the first that the second imports is the same
// module, not a copy: the first hands its modules over (Module.veloraneModules)
// and the second's imports of them read them there.
//
// The layers are folders of web/, each building on those before it: gl,
// glut, page, share. An import that runs back up (a module of glut importing
// one of page, ...) stops the bundle.
//
//   node web/bundle.mjs START AFTER OUT_START OUT_AFTER NODE_MODULES
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const kLayers = ['gl', 'glut', 'page', 'share'];
// The oldest browsers the page serves, as esbuild names them (package.json's
// browserslist says the same).
const kTargets = ['chrome86', 'edge86', 'firefox98', 'safari15.4', 'ios15.4'];

const [start, after, outStart, outAfter, nodeModules] = process.argv.slice(2);
if (!start || !after || !outStart || !outAfter || !nodeModules) {
  console.error('usage: node web/bundle.mjs START AFTER OUT_START OUT_AFTER NODE_MODULES');
  process.exit(2);
}
const web = path.dirname(fileURLToPath(import.meta.url));
const { build } = await import(pathToFileURL(path.join(nodeModules, 'esbuild', 'lib', 'main.js')));

// The layer of a file of web/ (its first folder), or -1 for any other file.
const layerOf = (file) => kLayers.indexOf(path.relative(web, file).split(path.sep)[0]);

const layers = {
  name: 'layers',
  setup(b) {
    b.onResolve({ filter: /^\.\.?\// }, (args) => {
      if (!args.importer) return undefined;
      const target = path.resolve(args.resolveDir, args.path);
      const from = layerOf(args.importer);
      const to = layerOf(target);
      if (from >= 0 && to > from) {
        return { errors: [{ text: `${path.relative(web, args.importer)} imports ` +
          `${path.relative(web, target)}: a layer may import only from itself and the layers ` +
          `below it (${kLayers.join(' < ')})` }] };
      }
      return undefined;
    });
  },
};

// The imports of `shared` (modules of web/, by their path there) read in
// Module.veloraneModules.
const fromStart = (shared) => ({
  name: 'from-start',
  setup(b) {
    b.onResolve({ filter: /^\.\.?\// }, (args) => {
      const name = path.relative(web, path.resolve(args.resolveDir, args.path));
      return shared.has(name) ? { path: name, namespace: 'start' } : undefined;
    });
    b.onLoad({ filter: /.*/, namespace: 'start' }, (args) => ({
      contents: `module.exports = Module.veloraneModules[${JSON.stringify(args.path)}];`,
      loader: 'js',
    }));
  },
});

const settings = { bundle: true, format: 'iife', minify: true, target: kTargets,
  nodePaths: [nodeModules], write: false, legalComments: 'none', logLevel: 'silent',
  metafile: true, absWorkingDir: web };
const fail = (e) => {
  for (const m of e.errors || [e]) {
    console.error(`${m.location ? `${m.location.file}:${m.location.line}: ` : ''}${m.text || m}`);
  }
  process.exit(1);
};

// The first script: its entry, then each module of web/ it holds handed over.
const first = await build({ ...settings, entryPoints: [start], plugins: [layers] }).catch(fail);
const modules = Object.keys(first.metafile.inputs).filter((f) => layerOf(path.join(web, f)) >= 0);
const entry = [`import ${JSON.stringify(`./${path.relative(web, start)}`)};`,
  ...modules.map((m, i) => `import * as m${i} from ${JSON.stringify(`./${m}`)};`),
  `Module.veloraneModules = { ${modules.map((m, i) => `${JSON.stringify(m)}: m${i}`).join(', ')} };`]
  .join('\n');
const startScript = await build({ ...settings, stdin: { contents: entry, resolveDir: web },
  plugins: [layers] }).catch(fail);
const afterScript = await build({ ...settings, entryPoints: [after],
  plugins: [layers, fromStart(new Set(modules))] }).catch(fail);
fs.writeFileSync(outStart, startScript.outputFiles[0].text);
fs.writeFileSync(outAfter, afterScript.outputFiles[0].text);
