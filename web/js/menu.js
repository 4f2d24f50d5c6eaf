// A popup menu (the menu bar's "Info" menu and the context menus of the
// result boxes, the row and the parts box): arrow keys move, Enter or a
// click chooses, Esc or a click outside closes it; the focus goes back to
// where it was unless the command takes it elsewhere.
let open = null;

export function closeMenu() {
  if (open) open();
}

// items: [{caption, enabled, action}]; at: {x, y} in the viewport.
export function openMenu(items, at, label) {
  closeMenu();
  const before = document.activeElement;
  const menu = document.createElement("div");
  menu.className = "menu";
  menu.setAttribute("role", "menu");
  if (label) menu.setAttribute("aria-label", label);
  const entries = items.map((item) => {
    const entry = document.createElement("button");
    entry.type = "button";
    entry.setAttribute("role", "menuitem");
    entry.textContent = item.caption;
    entry.tabIndex = -1;
    if (item.enabled === false) entry.setAttribute("aria-disabled", "true");
    entry.addEventListener("click", () => {
      if (item.enabled === false) return;
      // The command starts from where the focus was, and a dialog it
      // opens gives the focus back there.
      close(true);
      item.action();
    });
    menu.append(entry);
    return entry;
  });
  const enabled = () => entries.filter((entry) => !entry.hasAttribute("aria-disabled"));
  const move = (step) => {
    const all = entries;
    let index = all.indexOf(document.activeElement);
    for (let tries = 0; tries < all.length; ++tries) {
      index = (index + step + all.length) % all.length;
      if (!all[index].hasAttribute("aria-disabled")) break;
    }
    all[index].focus();
  };
  menu.addEventListener("keydown", (event) => {
    if (event.key === "ArrowDown") move(1);
    else if (event.key === "ArrowUp") move(-1);
    else if (event.key === "Home") enabled()[0]?.focus();
    else if (event.key === "End") enabled().at(-1)?.focus();
    else if (event.key === "Escape" || event.key === "Tab") close(true);
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  const outside = (event) => {
    if (!menu.contains(event.target)) close(true);
  };
  function close(restoreFocus) {
    document.removeEventListener("pointerdown", outside, true);
    menu.remove();
    open = null;
    if (restoreFocus && before && before.isConnected) before.focus();
  }
  open = () => close(true);
  // Inside an open modal dialog, so that the dialog's inertness spares it.
  (document.querySelector("dialog[open]") ?? document.body).append(menu);
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(at.x, innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(at.y, innerHeight - height))}px`;
  document.addEventListener("pointerdown", outside, true);
  (enabled()[0] ?? entries[0]).focus();
  return menu;
}

// Where a context menu opens for the keyboard: below the element.
export function belowOf(element) {
  const rect = element.getBoundingClientRect();
  return { x: rect.left, y: rect.bottom };
}

// The context menu of element: the pointer's (right button, long press)
// and the keyboard's (the context menu key, Shift+F10).
export function onContextMenu(element, show) {
  element.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    const keyboard = event.button !== 2 && event.clientX === 0 && event.clientY === 0;
    show(keyboard ? belowOf(element) : { x: event.clientX, y: event.clientY });
  });
  element.addEventListener("keydown", (event) => {
    if (event.key === "F10" && event.shiftKey) {
      event.preventDefault();
      show(belowOf(element));
    }
  });
}
