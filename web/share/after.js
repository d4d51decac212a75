// The page's script after the program's (web/page/after.js), with the share
// panel (web/share/panel.js) and its QR code encoder.
import '../page/after.js';
import './panel.js';
