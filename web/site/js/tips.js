// -- shown on demand: tooltips, and the lines under the fields ---------------

// The frequency fields tell their periods, R1 the standard parts (or why
// there are none). The designed window shows them as tooltips; the narrow
// layout, where no pointer hovers, shows them under their fields, with the
// name of each frequency field above it. Nothing here is asked of the core
// until it is shown: a recompute only drops what was asked.
const narrowLayout = window.matchMedia("(max-width: 600px)");

// Each page's answers asked since its last recompute, with the inputs and
// the separator of its shown texts.
const asked = [{}, {}];

function page1Periods() {
  return asked[0].periods ||
      (asked[0].periods = core.page1Periods(entryText(), p1.output, p1.c1, p1.sep));
}

function page1Suggestions() {
  return asked[0].suggestions ||
      (asked[0].suggestions = core.page1Suggestions(entryText(), p1.output, p1.c1, p1.sep));
}

function page2Periods() {
  return asked[1].periods || (asked[1].periods = core.page2Periods(p2.r1, p2.c1, p2.sep));
}

// field -> { page, tip: the text it tells now ("" for none), under: its line element }
const tipOf = new Map();

function addTip(name, page, tip, caption) {
  const field = byName(name);
  if (caption) {
    const above = document.createElement("div");
    above.className = "caption";
    above.setAttribute("aria-hidden", "true");  // the field's own name says it
    above.textContent = a11y(rows.get(name)).name;
    field.before(above);
  }
  const under = document.createElement("div");
  under.className = "under";
  under.id = name + "_under";
  field.after(under);
  tipOf.set(field, { page: page, tip: tip, under: under });
}

addTip("P1QFBT", 0, function () { return page1Periods().base; }, true);
L.page1OutputFields.forEach(function (name, i) {
  addTip(name, 0, function () { return page1Periods().outputs[i]; }, true);
});
addTip("P1RESR1", 0, function () {
  const s = page1Suggestions();
  return s.lines.length ? s.lines.join("\n") : s.reason;
}, false);
addTip("P2RESF", 1, function () { return page2Periods().base; }, true);
L.page2OutputFields.forEach(function (name, i) {
  addTip(name, 1, function () { return page2Periods().outputs[i]; }, true);
});

// -- tooltips: the field under the pointer --------------------------------------

let hovered = null;       // the tipped field under the pointer
const titled = new Set();  // fields holding a tooltip, of their page's current inputs

function showTitle(field) {
  const text = tipOf.get(field).tip();
  if (text) {
    field.title = text;
    titled.add(field);
  } else {
    field.removeAttribute("title");  // a field that shows a message tells nothing more
    titled.delete(field);
  }
}

form.addEventListener("pointerover", function (event) {
  const field = event.target instanceof Element ? event.target.closest(".field") : null;
  hovered = field && tipOf.has(field) ? field : null;
  if (hovered && core && !titled.has(hovered)) showTitle(hovered);
});
form.addEventListener("pointerleave", function () { hovered = null; });

// -- the narrow layout's lines --------------------------------------------------

function showUnder(page) {
  if (!core) return;
  for (const [, t] of tipOf) {
    if (t.page === page) setText(t.under, t.tip());
  }
}

narrowLayout.addEventListener("change", function () {
  if (narrowLayout.matches) {
    showUnder(0);
    showUnder(1);
  }
});

// After a recompute of a page: its answers asked so far are dropped, and
// only what shows is asked again (the tooltip under the pointer, the lines
// of the narrow layout).
function tipsChanged(page) {
  asked[page] = {};
  for (const field of titled) {
    if (tipOf.get(field).page === page) {
      field.removeAttribute("title");
      titled.delete(field);
    }
  }
  if (hovered && tipOf.get(hovered).page === page) showTitle(hovered);
  if (narrowLayout.matches) showUnder(page);
}
