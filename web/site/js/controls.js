// -- the controls' kinds ----------------------------------------------------

// From the window's look table: the height of the row of page tabs above the
// pages, and the drop-down lists' rows shown at once and height of one row.
const TAB_ROW = L.look.tabRowHeight;
const LIST_ROWS = L.look.listRows;
const ITEM_PX = L.look.itemPx;
// A held arrow steps once at once, again after REPEAT_DELAY, then every
// REPEAT_INTERVAL (milliseconds), as the window's arrows do.
const REPEAT_DELAY = 300;
const REPEAT_INTERVAL = 100;
// Wheel over an up-down: a turn of WHEEL_NOTCH pixels or more in one event
// is a mouse's notch (systems make 50 to 120 of one); smaller ones are a
// touchpad's and gather up to WHEEL_FINE. Lines and pages in pixels.
const WHEEL_NOTCH = 40;
const WHEEL_FINE = 100;
const LINE_PX = 33;
const PAGE_PX = 400;

// Places, sizes and fonts go into custom properties, which style.css turns
// into the designed window's absolute places; the narrow layout does not
// read them and lays the same elements out in one column.
function px(element, property, value) {
  element.style.setProperty(property, value + "px");
}

function place(element, row) {
  px(element, "--x", row.x);
  px(element, "--y", row.y);
  if (row.kind !== "Label") {
    px(element, "--w", row.w);
    px(element, "--h", row.h);
  } else {
    // Sized to its text: not its parent's size, which custom properties inherit.
    element.style.setProperty("--w", "auto");
    element.style.setProperty("--h", "auto");
  }
}

function font(element, row) {
  px(element, "--font-px", row.fontPx);
  element.style.setProperty("--weight", String(row.bold ? L.look.boldWeight : L.look.normalWeight));
}

function a11y(row) {
  return row.a11y || { name: "", description: "", up: "", down: "" };
}

const tabs = [];   // tab buttons, in page order
const pages = [];  // page elements, in page order

function buildPageControl(row) {
  const element = document.createElement("div");
  element.className = "ctl pagecontrol";
  const strip = document.createElement("div");
  strip.className = "tabs";
  strip.setAttribute("role", "tablist");
  element.appendChild(strip);
  return element;
}

function buildPage(row, parent) {
  const index = pages.length;
  const tab = document.createElement("button");
  tab.type = "button";
  tab.className = "tab";
  tab.id = row.name + "_tab";
  tab.setAttribute("role", "tab");
  tab.setAttribute("aria-controls", row.name);
  tab.setAttribute("aria-label", a11y(row).name);
  tab.textContent = row.text;  // the caption keeps its trailing blanks
  tab.addEventListener("click", function () { showPage(index, true); });
  tab.addEventListener("keydown", tabKey);
  parent.querySelector(".tabs").appendChild(tab);
  tabs.push(tab);

  const page = document.createElement("div");
  page.className = "ctl page";
  page.setAttribute("role", "tabpanel");
  page.setAttribute("aria-labelledby", tab.id);
  const area = rows.get(row.parent);
  px(page, "--x", 0);
  px(page, "--y", TAB_ROW);
  px(page, "--w", area.w);
  px(page, "--h", area.h - TAB_ROW);
  pages.push(page);
  return page;
}

function buildPanel() {
  const element = document.createElement("div");
  element.className = "ctl panel";
  return element;
}

function buildLabel(row) {
  const element = document.createElement("div");
  element.className = "ctl label" + (row.ink === "white" ? " white" : "");
  element.textContent = row.text;
  return element;
}

function buildField(row) {
  const element = document.createElement("div");
  element.className = "ctl field";
  element.setAttribute("role", "group");
  element.setAttribute("aria-label", a11y(row).name);
  element.textContent = row.text;
  return element;
}

function buildPicture(row) {
  const element = document.createElement("img");
  element.className = "ctl picture";
  element.src = row.picture;
  element.width = row.w;
  element.height = row.h;
  element.alt = a11y(row).name;
  if (a11y(row).description) element.setAttribute("aria-description", a11y(row).description);
  element.draggable = false;
  return element;
}

function markerSvg(chosen) {
  const ns = "http://www.w3.org/2000/svg";
  const svg = document.createElementNS(ns, "svg");
  svg.setAttribute("viewBox", "0 0 " + L.look.markerSize + " " + L.look.markerSize);
  svg.setAttribute("aria-hidden", "true");
  svg.setAttribute("focusable", "false");
  const use = document.createElementNS(ns, "use");
  use.setAttribute("href", chosen ? "#marker-chosen" : "#marker-not-chosen");
  svg.appendChild(use);
  return svg;
}

// The output buttons are one choice: to assistive technologies, radio
// buttons, the chosen one checked (showMarkers).
function buildOutputButton(row) {
  const element = document.createElement("button");
  element.type = "button";
  element.className = "ctl output";
  element.setAttribute("role", "radio");
  element.setAttribute("aria-checked", "false");
  element.setAttribute("aria-label", a11y(row).name);
  element.appendChild(markerSvg(false));
  return element;
}

// Up-down: two arrow buttons that never take the keyboard focus, as in the
// window. A press steps at once; held, it repeats. The wheel turned over it
// steps it too. Assistive technologies read its position as its value.
function UpDown(row, onStep) {
  this.position = row.start;
  this.onStep = onStep;
  const element = document.createElement("div");
  element.className = "ctl updown";
  element.setAttribute("role", "spinbutton");
  element.setAttribute("aria-label", a11y(row).name);
  element.setAttribute("aria-valuemin", "0");
  element.setAttribute("aria-valuemax", "9");
  this.element = element;
  this.show();
  const upHeight = Math.floor(row.h / 2);
  const self = this;
  const arrow = function (cls, label, top, height, delta) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = cls;
    button.tabIndex = -1;
    button.setAttribute("aria-label", label);
    px(button, "--top", top);
    px(button, "--bh", height);
    let timer = 0;
    let pendingTouch = false;  // a finger is down and has not stepped yet
    const stop = function () {
      if (timer) clearTimeout(timer);
      timer = 0;
      pendingTouch = false;
      button.classList.remove("held");
    };
    const repeat = function () {
      pendingTouch = false;
      self.press(delta);
      timer = setTimeout(repeat, REPEAT_INTERVAL);
    };
    button.addEventListener("mousedown", function (event) { event.preventDefault(); });
    // A mouse steps at the press, as the window's arrows do. A finger steps
    // when it lifts, or once held for REPEAT_DELAY: a finger that starts to
    // scroll the page over an arrow (the browser then cancels the pointer)
    // steps nothing.
    button.addEventListener("pointerdown", function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      stop();
      button.classList.add("held");
      if (event.pointerType === "touch") {
        pendingTouch = true;
        timer = setTimeout(repeat, REPEAT_DELAY);
        return;
      }
      self.press(delta);
      timer = setTimeout(repeat, REPEAT_DELAY);
    });
    button.addEventListener("pointerup", function () {
      const tapped = pendingTouch;
      stop();
      if (tapped) self.press(delta);
    });
    for (const name of ["pointercancel", "pointerleave"]) {
      button.addEventListener(name, stop);
    }
    // A long press is a held arrow, not a menu.
    button.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    window.addEventListener("blur", stop);
    // A click that no pointer press came before (a screen reader's, say).
    button.addEventListener("click", function (event) {
      if (event.detail === 0) self.press(delta);
    });
    element.appendChild(button);
    return button;
  };
  this.up = arrow("up", a11y(row).up, 0, upHeight, +1);
  this.down = arrow("down", a11y(row).down, upHeight, row.h - upHeight, -1);

  // A mouse wheel's notch is one step, however many pixels the system makes
  // of it; a touchpad's small moves gather until they make WHEEL_FINE pixels,
  // and turning back drops what was gathered the other way. Away from the
  // user is up.
  let gathered = 0;
  element.addEventListener("wheel", function (event) {
    if (event.deltaY === 0) return;  // a sideways scroll is not a step
    event.preventDefault();
    const pixels = event.deltaY * (event.deltaMode === 1 ? LINE_PX : event.deltaMode === 2 ? PAGE_PX : 1);
    if (Math.abs(pixels) >= WHEEL_NOTCH) {
      gathered = 0;
      self.press(pixels < 0 ? +1 : -1);
      return;
    }
    if ((gathered < 0) !== (pixels < 0)) gathered = 0;
    gathered += pixels;
    while (gathered <= -WHEEL_FINE) { gathered += WHEEL_FINE; self.press(+1); }
    while (gathered >= WHEEL_FINE) { gathered -= WHEEL_FINE; self.press(-1); }
  }, { passive: false });
}

// One press of an arrow, whatever brought it: moves the position by one and
// raises the click event, or does nothing at the end of the range.
UpDown.prototype.press = function (direction) {
  const next = Math.min(9, Math.max(0, this.position + (direction > 0 ? 1 : -1)));
  if (next === this.position) return;
  this.position = next;
  this.show();
  this.onStep();
};

// Set by the program (a shared link): no click event.
UpDown.prototype.set = function (position) {
  this.position = position;
  this.show();
};

UpDown.prototype.show = function () {
  this.element.setAttribute("aria-valuenow", String(this.position));
};

// Editable drop-down list. A picked item raises the change event at once.
// Typed text changes nothing while it is typed; it is committed, and handed
// to onCommit, when the user presses Enter with the list closed or leaves
// the box (and only if it was edited since the last pick or commit).
function ComboBox(row, items, onChange, onCommit) {
  const self = this;
  this.items = items;
  this.selected = -1;
  this.highlighted = -1;
  this.onChange = onChange;
  this.onCommit = onCommit;
  this.edited = false;

  const element = document.createElement("div");
  element.className = "ctl combo";
  const edit = document.createElement("input");
  edit.type = "text";
  edit.className = "combo-edit";
  edit.id = row.name + "_edit";
  edit.value = row.text;
  edit.spellcheck = false;
  edit.autocomplete = "off";
  edit.setAttribute("role", "combobox");
  edit.setAttribute("aria-label", a11y(row).name);
  edit.setAttribute("aria-autocomplete", "none");
  edit.setAttribute("aria-expanded", "false");
  edit.setAttribute("aria-controls", row.name + "_list");
  const arrowButton = document.createElement("button");
  arrowButton.type = "button";
  arrowButton.className = "combo-arrow";
  arrowButton.tabIndex = -1;
  arrowButton.setAttribute("aria-hidden", "true");
  const list = document.createElement("ul");
  list.className = "combo-list";
  list.id = row.name + "_list";
  list.setAttribute("role", "listbox");
  list.setAttribute("aria-label", a11y(row).name);
  list.hidden = true;
  // The list's metrics from the look table (style.css sizes the items and
  // the list from them); the narrow layout has taller items.
  px(list, "--item-px", ITEM_PX);
  list.style.setProperty("--list-rows", String(LIST_ROWS));
  items.forEach(function (label, index) {
    const item = document.createElement("li");
    item.id = row.name + "_item" + index;
    item.setAttribute("role", "option");
    item.setAttribute("aria-selected", "false");
    item.textContent = label;
    list.appendChild(item);
  });
  element.append(edit, arrowButton, list);

  this.element = element;
  this.edit = edit;
  this.list = list;

  arrowButton.addEventListener("mousedown", function (event) { event.preventDefault(); });
  arrowButton.addEventListener("pointerdown", function (event) {
    if (event.button !== 0) return;
    event.preventDefault();
    edit.focus();
    if (self.isOpen()) self.close(); else self.open();
  });
  list.addEventListener("mousedown", function (event) { event.preventDefault(); });
  list.addEventListener("click", function (event) {
    const item = event.target.closest("li");
    if (!item) return;
    self.pick(Array.prototype.indexOf.call(list.children, item));
    self.close();
  });
  list.addEventListener("mousemove", function (event) {
    const item = event.target.closest("li");
    if (item) self.highlight(Array.prototype.indexOf.call(list.children, item), false);
  });
  edit.addEventListener("input", function () { self.edited = true; });
  edit.addEventListener("keydown", function (event) { self.key(event); });
  edit.addEventListener("blur", function () {
    self.close();
    self.commit();
  });
  document.addEventListener("pointerdown", function (event) {
    if (self.isOpen() && !element.contains(event.target)) self.close();
  });
}

ComboBox.prototype.isOpen = function () { return !this.list.hidden; };

// The height of one item as drawn: the look table's in the designed window,
// more in the narrow layout.
ComboBox.prototype.itemPx = function () {
  const first = this.list.firstElementChild;
  return (first && first.offsetHeight) || ITEM_PX;
};

ComboBox.prototype.selectedText = function () {
  return this.selected >= 0 ? this.items[this.selected] : "";
};

ComboBox.prototype.highlight = function (index, scroll) {
  const children = this.list.children;
  if (this.highlighted >= 0) children[this.highlighted].setAttribute("aria-selected", "false");
  this.highlighted = index;
  if (index < 0) {
    this.edit.removeAttribute("aria-activedescendant");
    return;
  }
  children[index].setAttribute("aria-selected", "true");
  this.edit.setAttribute("aria-activedescendant", children[index].id);
  if (scroll) {
    const item = this.itemPx();
    const top = index * item;
    const view = this.list.clientHeight;
    if (top < this.list.scrollTop) this.list.scrollTop = top;
    else if (top + item > this.list.scrollTop + view) this.list.scrollTop = top + item - view;
  }
};

ComboBox.prototype.open = function () {
  this.list.hidden = false;
  this.edit.setAttribute("aria-expanded", "true");
  const start = this.selected >= 0 ? this.selected : 0;
  this.list.scrollTop = Math.max(0, start * this.itemPx());
  this.highlight(start, true);
};

ComboBox.prototype.close = function () {
  if (!this.isOpen()) return;
  this.highlight(-1, false);
  this.list.hidden = true;
  this.edit.setAttribute("aria-expanded", "false");
};

// The user chose item index: the box shows its label, and the change event runs.
ComboBox.prototype.pick = function (index) {
  if (index < 0 || index >= this.items.length) return;
  this.selected = index;
  this.edited = false;
  this.edit.value = this.items[index];
  this.onChange();
};

// Set by the program (a shared link), not by the user: no change event.
ComboBox.prototype.select = function (index) {
  this.selected = index;
  this.edited = false;
  this.edit.value = index >= 0 ? this.items[index] : "";
};

// The box shows a value's label: its item becomes the selected one when the
// list holds it, and none is selected otherwise. No change event.
ComboBox.prototype.showLabel = function (label) {
  this.selected = this.items.indexOf(label);
  this.edited = false;
  this.edit.value = label;
};

// Typed text goes back to a label, the selection unchanged (a refused text).
ComboBox.prototype.restore = function (label) {
  this.edited = false;
  this.edit.value = label;
};

// Hands the typed text over once, if it was edited since the last pick.
ComboBox.prototype.commit = function () {
  if (!this.edited) return;
  this.edited = false;
  if (this.onCommit) this.onCommit(this.edit.value);
};

ComboBox.prototype.key = function (event) {
  const open = this.isOpen();
  const last = this.items.length - 1;
  const page = LIST_ROWS - 1;
  let handled = true;
  if (open) {
    switch (event.key) {
      case "ArrowDown": this.highlight(Math.min(last, this.highlighted + 1), true); break;
      case "ArrowUp": this.highlight(Math.max(0, this.highlighted - 1), true); break;
      case "PageDown": this.highlight(Math.min(last, this.highlighted + page), true); break;
      case "PageUp": this.highlight(Math.max(0, this.highlighted - page), true); break;
      case "Home": this.highlight(0, true); break;
      case "End": this.highlight(last, true); break;
      case "Enter": {
        const index = this.highlighted;
        this.close();
        this.pick(index);
        break;
      }
      case "Escape": this.close(); break;
      case "Tab": this.close(); handled = false; break;
      default:
        if (event.altKey && event.key === "ArrowUp") this.close(); else handled = false;
    }
  } else if (event.ctrlKey || event.metaKey) {
    // Ctrl with the arrows belongs to the frequency entry.
    handled = false;
  } else if ((event.altKey && event.key === "ArrowDown") || event.key === "F4") {
    this.open();
  } else if (event.key === "ArrowDown" && !event.altKey) {
    // As the window's box: the next item is picked at once.
    if (this.selected < last) this.pick(this.selected + 1);
  } else if (event.key === "ArrowUp" && !event.altKey) {
    if (this.selected > 0) this.pick(this.selected - 1);
  } else if (event.key === "Enter" && !event.altKey && !event.shiftKey) {
    this.commit();
  } else {
    handled = false;
  }
  if (handled) event.preventDefault();
};

function listItems(list) {
  if (!core) return [];
  switch (list) {
    case "page1Capacitors": return core.page1CapacitorItems();
    case "page2Capacitors": return core.page2CapacitorItems();
    case "page2Resistors": return core.page2ResistorItems();
  }
  return [];
}
