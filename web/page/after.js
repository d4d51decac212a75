// The page's script that runs after the program's, once its first frames are
// drawn (web/bundle.mjs bundles it apart, so that the browser reads and
// compiles it only then): the page's words and controls, and touch on the
// windows the program made before it and after. It imports the modules of
// web/page/main.js as that script made them.
import { setupControls } from './controls.js';
import './touch.js';

// (Once the page is parsed: the words of every language come after this script.)
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setupControls);
else setupControls();
