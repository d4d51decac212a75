// The check of the browsers the page serves (package.json's browserslist):
// every API the layers' modules call exists in each of them
// (eslint-plugin-compat, over the browsers' compatibility data of the npm
// registry), and every name they use is declared or the browser's. Run by
// CTest in the page's tree (tests/build: Page.ScriptsUseOnlyWhatItsBrowsersHave).
import { createRequire } from 'node:module';
import path from 'node:path';

// The packages of package.json, installed where VELORANE_WEB_NODE_MODULES
// says (the build tree's npm ci), else beside this file.
const require = createRequire(path.join(process.env.VELORANE_WEB_NODE_MODULES ||
  path.join(import.meta.dirname, 'node_modules'), 'noop.js'));
const compat = require('eslint-plugin-compat');
const globals = require('globals');

export default [
  {
    files: ['glut/**/*.js', 'page/**/*.js', 'share/**/*.js'],
    ignores: ['**/library.js'],
    plugins: { compat },
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // Emscripten's module object, the one name of the runtime the modules
      // use (web/glut/runtime.js, web/page/start.js).
      globals: { ...globals.browser, Module: 'readonly' },
    },
    settings: {
      // Features the modules test for before they use them, or whose absence
      // they take as "no" (no full screen, nothing on it).
      polyfills: ['Uint8Array.fromBase64', 'Intl.ListFormat', 'Element.requestFullscreen',
        'document.fullscreenElement'],
    },
    rules: {
      'compat/compat': 'error',
      'no-undef': 'error',
      'no-unused-vars': 'error',
    },
  },
];
