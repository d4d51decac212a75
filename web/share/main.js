// The page with the share feature, its script before the program: the page
// of web/page/main.js, and the program's set-up taken from the address before
// its first frames (web/share/link.js). The share panel comes in the script
// after the program's (web/share/after.js).
import '../page/main.js';
import './link.js';
