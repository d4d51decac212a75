// A script of the page's layer in Node.js, outside the page, for tests of
// its parts that need no browser. The layer's scripts are Emscripten
// --js-library files: an object literal handed to mergeInto(LibraryManager
// .library, ...), whose `$Name` entries become globals of the page. This is
// the one place that knows it: the file runs in a context of its own
// (node:vm) with those calls stood in for, and with `globals` (what the
// script reaches of the runtime and of the browser) as its globals.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

// The folder of the page's layer.
export const webFolder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');

// The library of web/`file`: an object with each `$Name` entry as `Name`,
// and the other entries (the runtime's functions it defines) as they are.
export function loadPageLibrary(file, globals = {}) {
  const source = fs.readFileSync(path.join(webFolder, file), 'utf8');
  const library = {};
  const context = vm.createContext({
    ...globals,
    LibraryManager: { library },
    mergeInto: (target, entries) => Object.assign(target, entries),
    autoAddDeps: () => {},
  });
  vm.runInContext(source, context, { filename: file });
  const loaded = {};
  for (const [key, value] of Object.entries(library)) {
    if (key.endsWith('__deps')) continue;
    if (key.startsWith('$')) {
      // The page's global of that name, which the library's own functions use.
      context[key.slice(1)] = value;
      loaded[key.slice(1)] = value;
    } else {
      loaded[key] = value;
    }
  }
  return loaded;
}
