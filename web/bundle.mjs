// Bundle the browser layers' JavaScript into one script of a page, with
// esbuild from the npm registry: from the module ENTRY (web/page/main.js, or
// web/share/main.js for a page with the share feature) every module it
// imports, in one function (no global of its own), made small, and written in
// the JavaScript of the browsers the page serves (package.json's
// browserslist, as esbuild's targets). The layers are folders of web/, each
// building on those before it: gl, glut, page, share. An import that runs
// back up (a module of glut importing one of page, ...) stops the bundle.
//
//   node web/bundle.mjs ENTRY OUT NODE_MODULES
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const kLayers = ['gl', 'glut', 'page', 'share'];
// The oldest browsers the page serves, as esbuild names them (package.json's
// browserslist says the same).
const kTargets = ['chrome86', 'edge86', 'firefox98', 'safari15.4', 'ios15.4'];

const [entry, out, nodeModules] = process.argv.slice(2);
if (!entry || !out || !nodeModules) {
  console.error('usage: node web/bundle.mjs ENTRY OUT NODE_MODULES');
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

const result = await build({
  entryPoints: [entry],
  bundle: true,
  format: 'iife',
  minify: true,
  target: kTargets,
  nodePaths: [nodeModules],
  plugins: [layers],
  write: false,
  legalComments: 'none',
  logLevel: 'silent',
}).catch((e) => {
  for (const m of e.errors || []) {
    console.error(`${m.location ? `${m.location.file}:${m.location.line}: ` : ''}${m.text}`);
  }
  process.exit(1);
});
fs.writeFileSync(out, result.outputFiles[0].text);
