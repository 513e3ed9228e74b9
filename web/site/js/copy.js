// -- copying the results and the link --------------------------------------------

// « Copier les résultats » puts on the clipboard what the window's does: the
// shown page's input lines, then its result lines, as the core writes them
// (with the separator of the shown texts). « Copier le lien » puts the
// address that reopens the page as it is. In the designed window both are in
// a menu on a right click anywhere on the pages (the lists' text keeps the
// browser's own), and Ctrl+Shift+C copies the results as in the window, where
// the browser leaves that key to the page; the narrow layout shows them as
// buttons under the results.
const COPY_FAILED = "Copie impossible : ce navigateur refuse l'accès au presse-papiers.";

function resultsText() {
  if (shownPage === 0) return core.page1Copy(entryText(), p1.output, p1.c1, p1.sep);
  return core.page2Copy(p2.r1, p2.c1, p2.sep);
}

function linkText() {
  return location.href.split("#")[0] + "#" + fragment();
}

// Without the Clipboard API, or when it refuses, a selected text copied the
// old way; focus goes back where it was.
function copyTheOldWay(text) {
  const before = document.activeElement;
  const area = document.createElement("textarea");
  area.className = "copy-area";
  area.value = text;
  area.setAttribute("readonly", "");
  area.setAttribute("aria-hidden", "true");
  document.body.appendChild(area);
  area.select();
  let done = false;
  try {
    done = document.execCommand("copy");
  } catch (error) {
    done = false;
  }
  area.remove();
  if (before && before.focus) before.focus({ preventScroll: true });
  return done;
}

function copy(text) {
  const failed = function () { showMessage([COPY_FAILED]); };
  const fallback = function () { if (!copyTheOldWay(text)) failed(); };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(fallback);
  } else {
    fallback();
  }
}

const copyActions = [
  { ...VENTOREL_LAYOUT.commands.copyResults, run: function () { copy(resultsText()); } },
  { ...VENTOREL_LAYOUT.commands.copyLink, run: function () { copy(linkText()); } },
];

function actionButton(action, id) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "copy-button";
  button.id = id;
  button.textContent = action.text;
  if (action.keys) button.setAttribute("aria-keyshortcuts", action.keys);
  button.addEventListener("click", action.run);
  return button;
}

// The narrow layout's buttons: on each page, after its results.
[["P1", "Schema"], ["P2", "Image1"]].forEach(function (where) {
  const bar = document.createElement("div");
  bar.className = "copy-bar";
  bar.append(actionButton(copyActions[0], where[0] + "copyResults"),
             actionButton(copyActions[1], where[0] + "copyLink"));
  byName(where[1]).before(bar);
});

// -- the menu of the designed window ------------------------------------------------

const copyMenu = document.createElement("ul");
copyMenu.className = "menu";
copyMenu.id = "copyMenu";
copyMenu.setAttribute("role", "menu");
copyMenu.hidden = true;
const menuItems = copyActions.map(function (action, index) {
  const item = document.createElement("li");
  item.id = "copyMenu_item" + index;
  item.setAttribute("role", "menuitem");
  item.tabIndex = -1;
  item.textContent = action.text;
  if (action.keys) item.setAttribute("aria-keyshortcuts", action.keys);
  item.addEventListener("click", function () {
    closeMenu(true);
    action.run();
  });
  copyMenu.appendChild(item);
  return item;
});
document.body.appendChild(copyMenu);

let menuReturn = null;  // where focus goes back when the menu closes

function openMenu(x, y) {
  menuReturn = document.activeElement;
  copyMenu.hidden = false;
  // Inside the viewport, at the pointer.
  const width = copyMenu.offsetWidth;
  const height = copyMenu.offsetHeight;
  copyMenu.style.left = Math.max(0, Math.min(x, window.innerWidth - width)) + "px";
  copyMenu.style.top = Math.max(0, Math.min(y, window.innerHeight - height)) + "px";
  menuItems[0].focus();
}

function closeMenu(refocus) {
  if (copyMenu.hidden) return;
  copyMenu.hidden = true;
  if (refocus && menuReturn && menuReturn.focus) menuReturn.focus({ preventScroll: true });
  menuReturn = null;
}

form.addEventListener("contextmenu", function (event) {
  if (!core || event.target.closest(".combo-edit")) return;
  event.preventDefault();
  let x = event.clientX;
  let y = event.clientY;
  if (event.button !== 2 && document.activeElement && form.contains(document.activeElement)) {
    // From the keyboard (the menu key, Shift+F10): beside the focused control.
    const r = document.activeElement.getBoundingClientRect();
    x = r.left;
    y = r.bottom;
  }
  openMenu(x, y);
});

copyMenu.addEventListener("keydown", function (event) {
  const index = menuItems.indexOf(document.activeElement);
  if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    const step = event.key === "ArrowDown" ? 1 : menuItems.length - 1;
    menuItems[(index + step) % menuItems.length].focus();
  } else if (event.key === "Home" || event.key === "End") {
    menuItems[event.key === "Home" ? 0 : menuItems.length - 1].focus();
  } else if (event.key === "Enter" || event.key === " ") {
    if (index >= 0) menuItems[index].click();
  } else if (event.key === "Escape") {
    closeMenu(true);
  } else if (event.key === "Tab") {
    closeMenu(true);
  } else {
    return;
  }
  event.preventDefault();
});
copyMenu.addEventListener("focusout", function (event) {
  if (!copyMenu.contains(event.relatedTarget)) closeMenu(false);
});
document.addEventListener("pointerdown", function (event) {
  if (!copyMenu.contains(event.target)) closeMenu(false);
});

// Ctrl+Shift+C, as in the window.
document.addEventListener("keydown", function (event) {
  if (!core || !event.ctrlKey || !event.shiftKey || event.altKey || event.metaKey) return;
  if (event.key !== "C" && event.key !== "c") return;
  event.preventDefault();
  closeMenu(true);
  copyActions[0].run();
});
