// GLUT's pop-up menus in the browser (browserAttachMenu of web/glut/browser.h):
// a list in the page, opened by pressing the attached button on a canvas (the
// browser's own context menu is suppressed there), kept inside the browser's
// window so that it opens near an edge too; an entry is chosen by a click, or
// by releasing the button on it after dragging there; Esc or a press
// elsewhere closes it. Its entries are the program's words: the layers above
// say in which language (setMenuLanguage).
import { onMenuButton } from './input.js';
import { call, entry } from './runtime.js';
import { hasEnded, listen, windows } from './windows.js';

// How far, in CSS pixels, the pointer must move between the press that opens
// a menu and a release that chooses an entry.
const kMenuSlopPx = 3;

// The menu open: { element, window }, or null.
let open = null;
// The language of the menus' entries, or ''.
let language = '';

// Give the menus' entries the language `code` (the program's).
export function setMenuLanguage(code) {
  language = code;
}

// Give window `id` a menu on `button` with the entries' labels.
export function attachMenu(id, menu, button, labels) {
  const w = windows[id];
  if (w) w.menus[button] = { menu, labels };
}

// Whether a menu is open.
export function menuIsOpen() {
  return open !== null;
}

export function closeMenu() {
  if (open) open.element.remove();
  open = null;
}

// Open window `id`'s menu of `button` at page point [clientX, clientY].
export function openMenu(id, button, clientX, clientY) {
  closeMenu();
  const w = windows[id];
  const attached = w && w.menus[button];
  if (!attached || hasEnded()) return;
  const list = document.createElement('div');
  list.className = 'velorane-menu';
  list.setAttribute('role', 'menu');
  list.setAttribute('aria-label', w.title);
  if (language) list.lang = language;
  list.style.left = `${clientX}px`;
  list.style.top = `${clientY}px`;
  const choose = (item) => {
    closeMenu();
    call(() => entry('glutOnMenu')(id, attached.menu, item));
  };
  attached.labels.forEach((label, item) => {
    const b = document.createElement('button');
    b.setAttribute('role', 'menuitem');
    b.textContent = label;
    b.addEventListener('click', () => choose(item));
    // Pressed, dragged onto an entry and released: that entry. A release
    // where the press was is no choice, though the menu, moved to stay in
    // the window, may have opened under the pointer.
    b.addEventListener('mouseup', (e) => {
      const moved = Math.hypot(e.clientX - clientX, e.clientY - clientY) >= kMenuSlopPx;
      if (e.button === button && moved) choose(item);
    });
    list.appendChild(b);
  });
  list.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    e.stopPropagation();
    closeMenu();
    w.canvas.focus({ preventScroll: true });
  });
  list.addEventListener('contextmenu', (e) => e.preventDefault());
  (document.fullscreenElement || w.frame.parentElement || document.body).appendChild(list);
  // Kept inside the window, so that it opens near an edge too.
  const box = list.getBoundingClientRect();
  list.style.left = `${Math.max(0, Math.min(clientX, window.innerWidth - box.width))}px`;
  list.style.top = `${Math.max(0, Math.min(clientY, window.innerHeight - box.height))}px`;
  open = { element: list, window: id };
  if (list.firstChild) list.firstChild.focus({ preventScroll: true });
}

onMenuButton(openMenu);
listen('problem', (what) => {
  if (what === 'ended') closeMenu();
});
document.addEventListener('pointerdown', (e) => {
  if (open && !open.element.contains(e.target)) closeMenu();
}, true);
