// The page's status line (the element velorane-status, polite to screen
// readers): what happened to the program that a person must know, in the page's language,
// said again when the language changes (web/page/words.js "messages"): no
// WebGL, a drawing context the browser did not give back, the end of the
// program, an error.
import { listen } from '../glut/index.js';
import { onLanguage, say } from './words.js';

// The words of the status line now ('' for none).
let path = '';
// Whether the page could not draw at all (no WebGL): its end says no more.
let noWebGL = false;

function show() {
  const status = document.getElementById('velorane-status');
  if (status) status.textContent = path ? say(path) : '';
}

// Say the words at `wanted` ("messages.ended") in the status line; '' for none.
export function sayStatus(wanted) {
  path = wanted;
  show();
}

onLanguage(show);
listen('problem', (what) => {
  if (what === 'noWebGL') {
    noWebGL = true;
    sayStatus('messages.noWebGL');
  } else if (what === 'lost') {
    sayStatus('messages.lost');
  } else if (what === 'restored') {
    if (path === 'messages.lost') sayStatus('');
  } else if (what === 'error') {
    sayStatus('messages.error');
  } else if (what === 'ended' && !noWebGL) {
    sayStatus('messages.ended');
  }
});
