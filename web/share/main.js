// The page with the share feature: the page of web/page/main.js, and the
// program's set-up passed on by links, QR codes and saved pictures
// (web/share/link.js, web/share/panel.js). velorane_web_page's SHARE option
// bundles this module instead of the page's alone.
import '../page/main.js';
import './link.js';
import './panel.js';
