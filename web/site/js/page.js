// The calculator page: both pages of the window, built from the window's
// description (layout.js, look.css), computing through the core (core.js,
// WebAssembly). The page reads inputs, calls the core and writes the texts it
// returns; it never computes or formats a number itself.
//
// The build joins web/site/js/ into the one script app.js, in this order,
// inside a single function: page.js (what every part shares), controls.js
// (the controls' kinds), form.js (the controls built from the table),
// recompute.js (the pages' state, results and events), tips.js (what is
// shown on demand: tooltips, and the lines under the fields of the narrow
// layout), announce.js (results told to screen readers), pages.js
// (switching pages), keys.js (the frequency from the keyboard), typed.js
// (values typed into the lists), parts.js (the « Composants réels » panel),
// links.js (the shared link), copy.js (copying the results and the link),
// install.js (the offline copy), start.js. Each part sees the names of all
// others.

const L = VENTOREL_LAYOUT;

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

// The browser's decimal separator, as of each recompute. Making a number
// format takes longer than a whole recompute, so the separator is read once
// and again only when the browser's languages change.
let separator = null;
window.addEventListener("languagechange", function () { separator = null; });

function decimalSeparator() {
  if (separator === null) {
    separator = ".";
    for (const part of new Intl.NumberFormat().formatToParts(1.5)) {
      if (part.type === "decimal") separator = part.value;
    }
  }
  return separator;
}
