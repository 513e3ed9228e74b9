// The calculator page: both pages of the window, built from the control table
// (layout.js), computing through the core (core.js, WebAssembly). The page
// reads inputs, calls the core and writes the texts it returns; it never
// computes or formats a number itself.
"use strict";

(function () {
  const L = VENTOREL_LAYOUT;

  // Height of the row of page tabs above the pages, as in the window.
  const TAB_ROW = 25;
  // A held arrow steps once at once, again after REPEAT_DELAY, then every
  // REPEAT_INTERVAL (milliseconds), as the window's arrows do.
  const REPEAT_DELAY = 300;
  const REPEAT_INTERVAL = 100;
  // Drop-down lists: rows shown at once, and the height of one row.
  const LIST_ROWS = 8;
  const ITEM_PX = 16;
  // The longest part of a link quoted back in a message.
  const QUOTE_MAX = 40;
  // Shortest time between two rewrites of the address (milliseconds).
  const LINK_INTERVAL = 100;
  // Wheel over an up-down: a turn of WHEEL_NOTCH pixels or more in one event
  // is a mouse's notch (systems make 50 to 120 of one); smaller ones are a
  // touchpad's and gather up to WHEEL_FINE. Lines and pages in pixels.
  const WHEEL_NOTCH = 40;
  const WHEEL_FINE = 100;
  const LINE_PX = 33;
  const PAGE_PX = 400;

  const form = document.getElementById(L.form.name);
  const messageLine = document.getElementById("message");
  const rows = new Map(L.controls.map(function (row) { return [row.name, row]; }));
  const elements = new Map();  // control name -> its element
  const byName = function (name) { return elements.get(name); };

  // -- the core ---------------------------------------------------------------

  let core = null;
  try {
    core = createVentorelCore();
  } catch (error) {
    core = null;
  }

  // The core's texts come as UTF-8 bytes, one text per line.
  const utf8 = new TextDecoder();
  function lines(bytes) {
    return utf8.decode(bytes).split("\n");
  }

  // The browser's decimal separator, read at every recompute.
  function decimalSeparator() {
    const parts = new Intl.NumberFormat().formatToParts(1.5);
    for (const part of parts) {
      if (part.type === "decimal") return part.value;
    }
    return ".";
  }

  // -- building the controls from the table ----------------------------------

  function place(element, row) {
    element.style.left = row.x + "px";
    element.style.top = row.y + "px";
    if (row.kind !== "Label") {
      element.style.width = row.w + "px";
      element.style.height = row.h + "px";
    }
  }

  function font(element, row) {
    element.style.fontSize = row.fontPx + "px";
    element.style.fontWeight = row.bold ? "bold" : "normal";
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
    page.style.left = "0px";
    page.style.top = TAB_ROW + "px";
    page.style.width = area.w + "px";
    page.style.height = (area.h - TAB_ROW) + "px";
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
    svg.setAttribute("viewBox", "0 0 16 16");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("focusable", "false");
    const use = document.createElementNS(ns, "use");
    use.setAttribute("href", chosen ? "#marker-chosen" : "#marker-not-chosen");
    svg.appendChild(use);
    return svg;
  }

  function buildOutputButton(row) {
    const element = document.createElement("button");
    element.type = "button";
    element.className = "ctl output";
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
      button.style.top = top + "px";
      button.style.height = height + "px";
      let timer = 0;
      const stop = function () {
        if (timer) clearTimeout(timer);
        timer = 0;
        button.classList.remove("held");
      };
      const repeat = function () {
        self.press(delta);
        timer = setTimeout(repeat, REPEAT_INTERVAL);
      };
      button.addEventListener("mousedown", function (event) { event.preventDefault(); });
      button.addEventListener("pointerdown", function (event) {
        if (event.button !== 0) return;
        event.preventDefault();
        stop();
        button.classList.add("held");
        self.press(delta);
        timer = setTimeout(repeat, REPEAT_DELAY);
      });
      for (const name of ["pointerup", "pointercancel", "pointerleave"]) {
        button.addEventListener(name, stop);
      }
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

  // Editable drop-down list. Only a picked item counts: typed text is shown
  // and raises the change event, but the value read is the selected item's.
  function ComboBox(row, items, onChange) {
    const self = this;
    this.items = items;
    this.selected = -1;
    this.highlighted = -1;
    this.onChange = onChange;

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
    list.style.top = (row.h - 1) + "px";
    list.style.maxHeight = (LIST_ROWS * ITEM_PX + 2) + "px";
    items.forEach(function (label, index) {
      const item = document.createElement("li");
      item.id = row.name + "_item" + index;
      item.setAttribute("role", "option");
      item.setAttribute("aria-selected", "false");
      item.style.height = ITEM_PX + "px";
      item.style.lineHeight = ITEM_PX + "px";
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
    edit.addEventListener("input", function () { self.onChange(); });
    edit.addEventListener("keydown", function (event) { self.key(event); });
    edit.addEventListener("blur", function () { self.close(); });
    document.addEventListener("pointerdown", function (event) {
      if (self.isOpen() && !element.contains(event.target)) self.close();
    });
  }

  ComboBox.prototype.isOpen = function () { return !this.list.hidden; };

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
      const top = index * ITEM_PX;
      const view = this.list.clientHeight;
      if (top < this.list.scrollTop) this.list.scrollTop = top;
      else if (top + ITEM_PX > this.list.scrollTop + view) this.list.scrollTop = top + ITEM_PX - view;
    }
  };

  ComboBox.prototype.open = function () {
    this.list.hidden = false;
    this.edit.setAttribute("aria-expanded", "true");
    const start = this.selected >= 0 ? this.selected : 0;
    this.list.scrollTop = Math.max(0, start * ITEM_PX);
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
    this.edit.value = this.items[index];
    this.onChange();
  };

  // Set by the program (a shared link), not by the user: no change event.
  ComboBox.prototype.select = function (index) {
    this.selected = index;
    this.edit.value = index >= 0 ? this.items[index] : "";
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

  const updowns = [];
  const combos = {};
  const handlers = {};  // filled below, by control name

  for (const row of L.controls) {
    const parent = row.parent === L.form.name ? form : byName(row.parent);
    let element;
    switch (row.kind) {
      case "PageControl": element = buildPageControl(row); break;
      case "Page": element = buildPage(row, parent); break;
      case "Panel": element = buildPanel(row); break;
      case "Label": element = buildLabel(row); break;
      case "StaticText": element = buildField(row); break;
      case "Picture": element = buildPicture(row); break;
      case "BitButton": element = buildOutputButton(row); break;
      case "UpDown": {
        const updown = new UpDown(row, function () { handlers[row.name](); });
        updowns.push(updown);
        element = updown.element;
        break;
      }
      case "ComboBox": {
        const combo = new ComboBox(row, listItems(row.list), function () { handlers[row.name](); });
        combos[row.name] = combo;
        element = combo.element;
        break;
      }
      default:
        continue;
    }
    element.id = row.name;
    if (row.kind !== "Page") place(element, row);
    font(element, row);
    parent.appendChild(element);
    elements.set(row.name, element);
  }
  form.style.width = L.form.width + "px";
  form.style.height = L.form.height + "px";
  form.style.fontSize = L.form.fontPx + "px";
  document.title = L.form.caption;

  // Focus moves in document order: put each page's focusable controls in the
  // window's order (page 1: C1, then the outputs top to bottom; page 2: C1, then R1).
  function focusOrder(page, names) {
    for (const name of names) {
      let node = byName(name);
      while (node.parentNode !== page) node = node.parentNode;
      page.appendChild(node);
    }
  }
  const P1CHC1 = combos.P1CHC1;
  const P2CHC1 = combos.P2CHC1;
  const P2CHR1 = combos.P2CHR1;
  focusOrder(pages[0], ["P1CHC1"].concat(L.outputButtons.map(function (o) { return o.button; })));
  focusOrder(pages[1], ["P2CHC1", "P2CHR1"]);

  // -- page state ---------------------------------------------------------------

  const startC1Label = rows.get("P1CHC1").text;
  const startR1Label = rows.get("P2CHR1").text;
  const startP2C1Label = rows.get("P2CHC1").text;
  const find = {
    capacitor: function (label) { return core ? core.findCapacitor(label) : undefined; },
    resistor: function (label) { return core ? core.findResistor(label) : undefined; },
  };

  let shownPage = 0;
  const p1 = { output: 0, c1: find.capacitor(startC1Label) };
  const p2 = { r1: find.resistor(startR1Label), c1: find.capacitor(startP2C1Label) };
  let P1C1TXT = "";
  let P2R1TXT = "";
  let P2C1TXT = "";

  const outputButtons = L.outputButtons.map(function (o) { return byName(o.button); });
  const digitLabels = L.digits.map(function (d) { return byName(d.label); });
  const p1Fields = L.page1OutputFields.map(byName);
  const p2Fields = L.page2OutputFields.map(byName);

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // A field's tooltip; an empty text means none.
  function setTip(element, text) {
    if (text) element.title = text; else element.removeAttribute("title");
  }

  function showMarkers(chosen) {
    outputButtons.forEach(function (button, index) {
      const isChosen = index === chosen;
      button.querySelector("use").setAttribute(
        "href", isChosen ? "#marker-chosen" : "#marker-not-chosen");
      button.setAttribute("aria-description", isChosen ? L.chosenOutput : L.notChosenOutput);
    });
  }

  // -- recomputing --------------------------------------------------------------

  // The nine up-down positions, most significant first.
  function digits() {
    return updowns.map(function (u) { return u.position; });
  }

  // One call of the core gives every text of a page, one per line: the
  // results, then the tooltips (see the module's bindings for the order).
  // It takes the entry as its nine digit characters.
  function showPage1(all) {
    setText(byName("P1QFBT"), all[0]);
    p1Fields.forEach(function (field, i) { setText(field, all[1 + i]); });
    setText(byName("P1RESR1"), all[11]);
    setText(byName("P1RESR2"), all[12]);
    setTip(byName("P1QFBT"), all[13]);
    p1Fields.forEach(function (field, i) { setTip(field, all[14 + i]); });
    setTip(byName("P1RESR1"), all.slice(24).join("\n"));
  }

  function showPage2(all) {
    setText(byName("P2RESR2"), all[0]);
    setText(byName("P2RESF"), all[1]);
    p2Fields.forEach(function (field, i) { setText(field, all[2 + i]); });
    setTip(byName("P2RESF"), all[12]);
    p2Fields.forEach(function (field, i) { setTip(field, all[13 + i]); });
  }

  function P1CAL() {
    if (!core) return;
    const entry = digits().join("");
    showPage1(lines(core.page1Recompute(entry, p1.output, p1.c1, decimalSeparator())));
  }

  function P2CAL() {
    if (!core) return;
    showPage2(lines(core.page2Recompute(p2.r1, p2.c1, decimalSeparator())));
  }

  // -- event handlers -----------------------------------------------------------

  L.digits.forEach(function (digit, index) {
    handlers[digit.updown] = function () {
      digitLabels[index].textContent = String(updowns[index].position);
      P1CAL();
      changed();
    };
  });

  function outputChosen(index) {
    p1.output = L.outputButtons[index].output;
    showMarkers(index);
    P1CAL();
    changed();
  }
  outputButtons.forEach(function (button, index) {
    button.addEventListener("click", function () { outputChosen(index); });
  });

  handlers.P1CHC1 = function () {
    P1C1TXT = P1CHC1.selectedText();
    const value = find.capacitor(P1C1TXT);
    if (value !== undefined) p1.c1 = value;
    P1CAL();
    changed();
  };
  handlers.P2CHR1 = function () {
    P2R1TXT = P2CHR1.selectedText();
    const value = find.resistor(P2R1TXT);
    if (value !== undefined) p2.r1 = value;
    P2CAL();
    changed();
  };
  handlers.P2CHC1 = function () {
    P2C1TXT = P2CHC1.selectedText();
    const value = find.capacitor(P2C1TXT);
    if (value !== undefined) p2.c1 = value;
    P2CAL();
    changed();
  };

  // Switching pages changes no text and recomputes nothing.
  function showPage(index, byUser) {
    shownPage = index;
    tabs.forEach(function (tab, i) {
      const current = i === index;
      tab.setAttribute("aria-selected", current ? "true" : "false");
      tab.tabIndex = current ? 0 : -1;
      pages[i].hidden = !current;
    });
    if (byUser) changed();
  }

  // Left and right arrows move between the tabs, as in the window.
  function tabKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    let next = -1;
    if (event.key === "ArrowRight") next = Math.min(tabs.length - 1, shownPage + 1);
    else if (event.key === "ArrowLeft") next = Math.max(0, shownPage - 1);
    else if (event.key === "Home") next = 0;
    else if (event.key === "End") next = tabs.length - 1;
    else return;
    event.preventDefault();
    if (next !== shownPage) showPage(next, true);
    tabs[next].focus();
  }

  // -- keyboard entry of the frequency ----------------------------------------

  // On page 1, Ctrl+Left and Ctrl+Right move a cursor over the nine digits,
  // drawn as selected text from its first use, and Ctrl+Up and Ctrl+Down step
  // the digit under it, as a press on its arrow does. In a list's text
  // Ctrl+Left and Ctrl+Right keep moving by words.
  let digitCursor = 6;  // the units: where a first step lands

  function showDigitCursor() {
    digitLabels.forEach(function (label, i) {
      label.classList.toggle("digit-cursor", i === digitCursor);
    });
  }

  document.addEventListener("keydown", function (event) {
    if (shownPage !== 0 || !event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    const inText = event.target instanceof HTMLInputElement;
    if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
      if (inText) return;
      const move = event.key === "ArrowRight" ? 1 : -1;
      digitCursor = Math.min(digitLabels.length - 1, Math.max(0, digitCursor + move));
      showDigitCursor();
    } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      showDigitCursor();
      updowns[digitCursor].press(event.key === "ArrowUp" ? 1 : -1);
    } else {
      return;
    }
    event.preventDefault();
  });

  // -- the link: the shown page's inputs in the fragment -----------------------

  // A value in a link: as the core writes it for its parsers, with "u" for
  // the micro sign (which they read alike), so that links stay plain text.
  function linkValue(text) {
    return text.replace(/\u00b5/g, "u").replace(/[^A-Za-z0-9,.\-]/g, function (ch) {
      return encodeURIComponent(ch);
    });
  }

  function fragment() {
    if (shownPage === 0) {
      const v = lines(core.page1Inputs(digits().join(""), p1.output, p1.c1)).map(linkValue);
      return "page=1&freq=" + v[0] + "&sortie=" + v[1] + "&c1=" + v[2];
    }
    const v = lines(core.page2Inputs(p2.r1, p2.c1)).map(linkValue);
    return "page=2&r1=" + v[0] + "&c1=" + v[1];
  }

  let linkMessageShown = false;
  let linkTimer = 0;
  let lastLinkWrite = -Infinity;

  function writeLink() {
    linkTimer = 0;
    lastLinkWrite = performance.now();
    try {
      history.replaceState(null, "", "#" + fragment());
    } catch (error) {
      // A browser that refuses to rewrite the address keeps the old link.
    }
  }

  // Every change rewrites the address, at most once per LINK_INTERVAL:
  // browsers ignore a page that rewrites it too often (a held key repeats
  // faster than that), and the last change is always written.
  function changed() {
    if (linkMessageShown) {
      messageLine.hidden = true;
      messageLine.textContent = "";
      linkMessageShown = false;
    }
    if (linkTimer) return;
    const wait = lastLinkWrite + LINK_INTERVAL - performance.now();
    if (wait <= 0) writeLink(); else linkTimer = setTimeout(writeLink, wait);
  }
  window.addEventListener("pagehide", function () {
    if (linkTimer) {
      clearTimeout(linkTimer);
      writeLink();
    }
  });

  function quote(text) {
    const short = text.length > QUOTE_MAX ? text.slice(0, QUOTE_MAX) + "…" : text;
    return "« " + short + " »";
  }

  class LinkError {
    constructor(text) { this.text = text; }
  }

  // The label of the list whose value the text gives, by the core's reading.
  function listedLabel(items, value, lookup) {
    if (value === undefined) return undefined;
    for (const item of items) {
      if (item.trim() !== "" && lookup(item) === value) return item;
    }
    return undefined;
  }

  const keysOfPage = { 1: ["freq", "sortie", "c1"], 2: ["r1", "c1"] };

  // Reads a fragment into the inputs of one page; throws LinkError naming
  // the first value it cannot take.
  function readFragment(hash) {
    const text = hash.replace(/^#/, "");
    const values = new Map();
    for (const part of text.split("&")) {
      if (part === "") continue;
      const eq = part.indexOf("=");
      let key;
      let value;
      try {
        key = decodeURIComponent(eq < 0 ? part : part.slice(0, eq));
        value = eq < 0 ? undefined : decodeURIComponent(part.slice(eq + 1));
      } catch (error) {
        throw new LinkError(quote(part) + " est mal écrit.");
      }
      if (!["page", "freq", "sortie", "c1", "r1"].includes(key)) {
        throw new LinkError(quote(key) + " n'est pas un paramètre connu " +
            "(page, freq, sortie, c1, r1).");
      }
      if (value === undefined) throw new LinkError(quote(key) + " n'a pas de valeur.");
      if (values.has(key)) throw new LinkError(quote(key) + " est donné deux fois.");
      values.set(key, value);
    }
    if (values.size === 0) return null;

    const pageText = values.has("page") ? values.get("page") : "1";
    if (pageText !== "1" && pageText !== "2") {
      throw new LinkError("la page " + quote(pageText) + " n'existe pas (1 ou 2).");
    }
    const page = Number(pageText);
    for (const key of values.keys()) {
      if (key !== "page" && !keysOfPage[page].includes(key)) {
        throw new LinkError(quote(key) + " ne s'applique pas à la page " + page + ".");
      }
    }

    const result = { page: page };
    if (page === 1) {
      if (values.has("freq")) {
        const entry = core.parseFrequency(values.get("freq"));
        if (entry === undefined) {
          throw new LinkError(quote(values.get("freq")) + " n'est pas une fréquence " +
              "de 0 à 9999999,99 Hz avec deux décimales au plus.");
        }
        result.entry = entry;
      }
      if (values.has("sortie")) {
        const output = core.parseOutput(values.get("sortie"));
        if (output === undefined) {
          throw new LinkError(quote(values.get("sortie")) + " n'est pas une sortie " +
              "(Q4 à Q10, Q12 à Q14 ou base).");
        }
        result.output = output;
      }
    }
    if (values.has("c1")) {
      const items = (page === 1 ? P1CHC1 : P2CHC1).items;
      const label = listedLabel(items, core.parseCapacitance(values.get("c1")), find.capacitor);
      if (label === undefined) {
        throw new LinkError(quote(values.get("c1")) + " n'est pas un condensateur de la liste C1.");
      }
      result.c1Label = label;
    }
    if (values.has("r1")) {
      const label = listedLabel(P2CHR1.items, core.parseResistance(values.get("r1")),
                                find.resistor);
      if (label === undefined) {
        throw new LinkError(quote(values.get("r1")) + " n'est pas une résistance de la liste R1.");
      }
      result.r1Label = label;
    }
    return result;
  }

  function applyLink(link) {
    if (link.page === 1) {
      if (link.entry) {
        Array.from(link.entry).forEach(function (digit, i) {
          updowns[i].set(Number(digit));
          digitLabels[i].textContent = digit;
        });
      }
      if (link.output !== undefined) {
        p1.output = link.output;
        showMarkers(L.outputButtons.findIndex(function (o) { return o.output === link.output; }));
      }
      if (link.c1Label !== undefined) {
        P1CHC1.select(P1CHC1.items.indexOf(link.c1Label));
        p1.c1 = find.capacitor(link.c1Label);
      }
      showPage(0, false);
      P1CAL();
    } else {
      if (link.r1Label !== undefined) {
        P2CHR1.select(P2CHR1.items.indexOf(link.r1Label));
        p2.r1 = find.resistor(link.r1Label);
      }
      if (link.c1Label !== undefined) {
        P2CHC1.select(P2CHC1.items.indexOf(link.c1Label));
        p2.c1 = find.capacitor(link.c1Label);
      }
      showPage(1, false);
      P2CAL();
    }
  }

  function showMessage(text) {
    messageLine.textContent = text;
    messageLine.hidden = false;
    linkMessageShown = true;
  }

  // -- start ----------------------------------------------------------------------

  showMarkers(L.outputButtons.findIndex(function (o) { return o.output === 0; }));
  showPage(0, false);

  if (!core) {
    showMessage("Ce navigateur ne peut pas faire les calculs : WebAssembly n'y est pas disponible.");
    for (const element of form.querySelectorAll("button, input")) element.disabled = true;
    return;
  }

  // Nothing is shown computed at start: the texts are the table's, which are
  // the results for the start inputs with a comma. The tooltips go with
  // them: those of the same inputs, with a comma.
  function showTooltips(page1, page2) {
    setTip(byName("P1QFBT"), page1[13]);
    p1Fields.forEach(function (field, i) { setTip(field, page1[14 + i]); });
    setTip(byName("P1RESR1"), page1.slice(24).join("\n"));
    setTip(byName("P2RESF"), page2[12]);
    p2Fields.forEach(function (field, i) { setTip(field, page2[13 + i]); });
  }
  const startPage1 = lines(core.page1Recompute(digits().join(""), p1.output, p1.c1, ","));
  const startPage2 = lines(core.page2Recompute(p2.r1, p2.c1, ","));
  showTooltips(startPage1, startPage2);

  if (location.hash.length > 1) {
    try {
      const link = readFragment(location.hash);
      if (link) applyLink(link);
    } catch (error) {
      if (!(error instanceof LinkError)) throw error;
      showMessage("Lien non valable : " + error.text + " Valeurs par défaut affichées.");
    }
  }
  // A fragment edited by hand in the address bar is a new link.
  window.addEventListener("hashchange", function () { location.reload(); });

  tabs[shownPage].focus();
})();
