// -- « Composants réels »: real parts, under the window's area ----------------

// The panel answers what comes once the circuit is built, for the shown
// page, live. Page 1: which values of a resistor series (E6 … E192), alone,
// two in series or in parallel, or with a trimmer, hit the wanted frequency,
// with the band the tolerances allow; the calibration from a measured
// prototype; a button that copies the table. Page 2: the band of every
// frequency for the tolerances of R1 and C1. Every text is the core's
// (realParts, page2Bands); the panel shows them.

// The texts of the window's « Composants réels » dialog (from ui/).
const PARTS_TEXT = VENTOREL_LAYOUT.partsText;

// The link's keys of the panel, by page (read and written in links.js).
const PARTS_LINK_KEYS = { 1: ["serie", "tr", "tc", "tp", "montee", "mesuree"], 2: ["tr", "tc"] };

const partsChoices = core ? core.partsChoices() : null;

// The panel's settings, by page. tr null: t_R follows its default (page 1
// the series' usual one, page 2 the one for its R1) until the user picks one.
// Page 1's calibration: the fitted R1 (value and text as its field shows
// it) and the measured frequency (nine digits and text); both make one.
const partsSettings = partsChoices ? [
  { series: partsChoices.defaultSeries, tr: null, tc: partsChoices.capacitorTolerance,
    tp: partsChoices.trimmerTolerance, fitted: null, fittedText: "", measured: null,
    measuredText: "" },
  { tr: null, tc: partsChoices.capacitorTolerance },
] : null;
let partsTableLines = [];  // what the copy button copies

// -- building ---------------------------------------------------------------

// An element with its attributes and children (elements or texts).
function partsElement(tag, attributes, children) {
  const element = document.createElement(tag);
  for (const name in attributes || {}) element.setAttribute(name, attributes[name]);
  element.append(...(children || []));
  return element;
}

function partsSelect(id, label, items, onPick) {
  const select = partsElement("select", { id: id });
  items.forEach(function (item) {
    const option = partsElement("option", { value: String(item.value) });
    option.textContent = item.text;
    select.append(option);
  });
  select.addEventListener("change", function () { onPick(Number(select.value)); });
  return partsElement("label", { class: "parts-setting" },
                      [partsElement("span", { id: id + "_label" }, [label]), select]);
}

function toleranceItems() {
  return partsChoices.tolerances.map(function (value, i) {
    return { value: value, text: partsChoices.toleranceTexts[i] };
  });
}

// help: what to type, as the window's tooltip says it (the input's title).
function partsField(id, label, help, onCommit) {
  const input = partsElement("input", { id: id, type: "text", spellcheck: "false",
                                        autocomplete: "off", title: help });
  let edited = false;
  const commit = function () {
    if (!edited) return;
    edited = false;
    onCommit(input);
  };
  input.addEventListener("input", function () { edited = true; });
  input.addEventListener("keydown", function (event) {
    if (event.key === "Enter" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      commit();
    }
  });
  input.addEventListener("blur", commit);
  return partsElement("label", { class: "parts-setting" },
                      [partsElement("span", { id: id + "_label" }, [label]), input]);
}

// A name and its value, side by side, read together. Not an <output>: the
// page has one live region, and a change of inputs is told there.
function partsValue(id, name) {
  return partsElement("p", { class: "parts-value", id: id + "_line" },
                      [partsElement("span", { class: "parts-name" }, [name]),
                       partsElement("span", { id: id, class: "parts-shown" })]);
}

const partsPanel = partsElement("section", { id: "parts", class: "parts",
                                             "aria-labelledby": "parts_title" });
const partsByPage = [
  partsElement("div", { id: "parts_page1" }),
  partsElement("div", { id: "parts_page2" }),
];
const partsMessage = partsElement("p", { id: "parts_message", class: "parts-message",
                                         role: "alert" });
// Told to screen readers by the page's one polite region (announce.js).
const partsCopied = partsElement("span", { id: "parts_copied" });
const partsRows = [];   // page 1's table body
const bandCells = [];   // page 2's band texts

function buildParts() {
  const title = partsElement("h2", { id: "parts_title" }, [PARTS_TEXT.title]);
  partsMessage.hidden = true;

  // Page 1
  const series = partsSelect("parts_series", PARTS_TEXT.series,
                             partsChoices.series.map(function (name, i) {
                               return { value: i, text: name };
                             }),
                             function (index) { partsSet(0, "series", index); });
  series.querySelector("select").setAttribute("aria-label", PARTS_TEXT.seriesName);
  const settings1 = partsElement("div", { class: "parts-settings" }, [
    series,
    partsSelect("parts_tr1", PARTS_TEXT.toleranceR, toleranceItems(),
                function (t) { partsSet(0, "tr", t); }),
    partsSelect("parts_tc1", PARTS_TEXT.toleranceC, toleranceItems(),
                function (t) { partsSet(0, "tc", t); }),
    partsSelect("parts_tp", PARTS_TEXT.toleranceP, toleranceItems(),
                function (t) { partsSet(0, "tp", t); }),
  ]);
  const head = partsElement("tr");
  const table = partsElement("table", { id: "parts_table", class: "parts-table",
                                        "aria-label": PARTS_TEXT.table,
                                        title: PARTS_TEXT.tableHelp },
                             [partsElement("thead", {}, [head]), partsElement("tbody")]);
  const calibration = partsElement("fieldset", { class: "parts-calibration" }, [
    partsElement("legend", {}, [PARTS_TEXT.calibration]),
    partsField("parts_fitted", PARTS_TEXT.fitted, PARTS_TEXT.fittedHelp, fittedCommitted),
    partsField("parts_measured", PARTS_TEXT.measured, PARTS_TEXT.measuredHelp,
               measuredCommitted),
    partsValue("parts_corrected", PARTS_TEXT.corrected),
  ]);
  const copyButton = partsElement("button", { id: "parts_copy", type: "button",
                                              class: "parts-button" }, [PARTS_TEXT.copy]);
  copyButton.addEventListener("click", copyPartsTable);
  partsByPage[0].append(settings1, partsValue("parts_r1", PARTS_TEXT.r1Exact),
                        partsElement("p", { id: "parts_reason", class: "parts-reason" }),
                        table,
                        calibration,
                        partsElement("p", { class: "parts-actions" }, [copyButton, partsCopied]));

  // Page 2
  const settings2 = partsElement("div", { class: "parts-settings" }, [
    partsSelect("parts_tr2", PARTS_TEXT.toleranceR, toleranceItems(),
                function (t) { partsSet(1, "tr", t); }),
    partsSelect("parts_tc2", PARTS_TEXT.toleranceC, toleranceItems(),
                function (t) { partsSet(1, "tc", t); }),
  ]);
  const bandBody = partsElement("tbody");
  const first = core.page2Bands(p2.r1, p2.c1, -1, partsSettings[1].tc, p2.sep);
  first.names.forEach(function (name) {
    const cell = partsElement("td");
    bandCells.push(cell);
    bandBody.append(partsElement("tr", {}, [partsElement("th", { scope: "row" }, [name]), cell]));
  });
  const bands = partsElement("table", { id: "parts_bands", class: "parts-table",
                                        "aria-label": PARTS_TEXT.bands,
                                        title: PARTS_TEXT.bandsHelp }, [
    partsElement("thead", {}, [partsElement("tr", {}, [
      partsElement("th", { scope: "col" }, [PARTS_TEXT.frequency]),
      partsElement("th", { scope: "col" }, [PARTS_TEXT.band]),
    ])]),
    bandBody,
  ]);
  partsByPage[1].append(settings2,
                        partsElement("p", { id: "parts_bands_reason", class: "parts-reason" }),
                        bands);

  partsPanel.append(title, partsByPage[0], partsByPage[1], partsMessage);
  messageLine.after(partsPanel);
}

// -- showing ----------------------------------------------------------------

function partsSetText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// A line of the table as its cells: the core's table separates them by tabs.
function partsCells(line) {
  return line.split("\t");
}

function showPartsPage1() {
  const s = partsSettings[0];
  const answer = core.realParts(entryText(), p1.output, p1.c1, s.series,
                                s.tr === null ? -1 : s.tr, s.tc, s.tp,
                                s.fitted === null ? 0 : s.fitted,
                                s.measured === null ? "" : s.measured, p1.sep);
  document.getElementById("parts_tr1").value = String(answer.toleranceR);

  const r1 = document.getElementById("parts_r1");
  partsSetText(r1, answer.r1Exact);
  document.getElementById("parts_r1_line").hidden = answer.r1Exact === "";
  const corrected = document.getElementById("parts_corrected");
  partsSetText(corrected, answer.r1Corrected);
  document.getElementById("parts_corrected_line").hidden = answer.r1Corrected === "";
  const reason = document.getElementById("parts_reason");
  partsSetText(reason, answer.reason);
  reason.hidden = answer.reason === "";

  const table = document.getElementById("parts_table");
  const head = table.tHead.rows[0];
  if (!head.cells.length) {
    for (const text of partsCells(answer.table[0])) {
      head.append(partsElement("th", { scope: "col" }, [text]));
    }
  }
  const body = table.tBodies[0];
  const count = answer.table.length - 1;
  while (partsRows.length < count) {
    const row = partsElement("tr", {}, [partsElement("th", { scope: "row" }), partsElement("td"),
                                        partsElement("td"), partsElement("td")]);
    partsRows.push(row);
  }
  for (let i = 0; i < partsRows.length; ++i) {
    const row = partsRows[i];
    if (i >= count) {
      if (row.parentNode) row.remove();
      continue;
    }
    partsCells(answer.table[i + 1]).forEach(function (text, c) {
      partsSetText(row.cells[c], text);
      // The narrow layout shows each row as a block, each cell named.
      if (c > 0) row.cells[c].dataset.name = head.cells[c].textContent;
    });
    // The whole line, which names the kind of solution, as the row's tooltip.
    row.title = answer.lines[i];
    row.cells[0].setAttribute("aria-description", answer.titles[i]);
    if (row.parentNode !== body) body.append(row);
  }
  table.hidden = count === 0;
  document.getElementById("parts_copy").disabled = count === 0;
  if (partsTableLines.join("\n") !== answer.table.join("\n")) partsSetText(partsCopied, "");
  partsTableLines = answer.table;
}

function showPartsPage2() {
  const s = partsSettings[1];
  const answer = core.page2Bands(p2.r1, p2.c1, s.tr === null ? -1 : s.tr, s.tc, p2.sep);
  document.getElementById("parts_tr2").value = String(answer.toleranceR);
  bandCells.forEach(function (cell, i) { partsSetText(cell, answer.texts[i]); });
  const reason = document.getElementById("parts_bands_reason");
  partsSetText(reason, answer.reason);
  reason.hidden = answer.reason === "";
  document.getElementById("parts_bands").hidden = answer.reason !== "";
}

// After a recompute of a page (0 or 1), with the separator of its shown
// texts (p1.sep, p2.sep: a comma until the page's first recompute).
function partsFollow(page) {
  if (!partsSettings) return;
  if (page === 0) showPartsPage1(); else showPartsPage2();
}

// The panel shows the part of the shown page.
function showPartsPage(index) {
  partsByPage.forEach(function (part, i) { part.hidden = i !== index; });
}

// -- the user's changes -----------------------------------------------------

// Why a calibration text is refused: its quote isolated, as on the message line.
function partsRefused(text, reason) {
  partsMessage.textContent = "";
  for (const part of quote(text).concat([reason])) {
    if (part instanceof Quote) {
      partsMessage.append(partsElement("bdi", {}, [part.text]));
    } else {
      partsMessage.append(part);
    }
  }
  partsMessage.hidden = false;
}

function partsClearMessage() {
  partsMessage.hidden = true;
  partsMessage.textContent = "";
}

function partsChanged(page) {
  partsClearMessage();
  if (page === 0) showPartsPage1(); else showPartsPage2();
  changed();
}

function partsSet(page, key, value) {
  partsSettings[page][key] = value;
  partsChanged(page);
}

// A committed calibration field: empty, it holds nothing; a text the core
// reads is shown in the core's form; a refused one goes back to the text in
// use, and the panel says why.
function fittedCommitted(input) {
  const s = partsSettings[0];
  if (input.value.trim() === "") {
    s.fitted = null;
    s.fittedText = "";
  } else {
    const answer = core.typedResistance(input.value);
    if (answer.value === undefined) {
      partsRefused(input.value, answer.reason);
      input.value = s.fittedText;
      return;
    }
    s.fitted = answer.value;
    s.fittedText = answer.text;
  }
  input.value = s.fittedText;
  partsChanged(0);
}

function measuredCommitted(input) {
  const s = partsSettings[0];
  if (input.value.trim() === "") {
    s.measured = null;
    s.measuredText = "";
  } else {
    const answer = core.typedFrequency(input.value);
    if (answer.digits === undefined) {
      partsRefused(input.value, answer.reason);
      input.value = s.measuredText;
      return;
    }
    s.measured = answer.digits;
    s.measuredText = answer.text;
  }
  input.value = s.measuredText;
  partsChanged(0);
}

// -- copying ----------------------------------------------------------------

// As « Copier les résultats » copies (copy.js), and told once done.
function copyPartsTable() {
  const text = partsTableLines.join("\n");
  const done = function (ok) {
    const notice = ok ? PARTS_TEXT.copied : COPY_FAILED;
    partsSetText(partsCopied, notice);
    liveRegion.textContent = notice;
  };
  const oldWay = function () { done(copyTheOldWay(text)); };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(function () { done(true); }, oldWay);
  } else {
    oldWay();
  }
}

// -- the link -----------------------------------------------------------------

function partsToleranceLink(t) {
  return partsChoices.toleranceLinks[partsChoices.tolerances.indexOf(t)];
}

// The panel's settings of a page (0 or 1) that differ from their
// defaults, as "&key=value" pairs: a link of the calculator alone stays as
// it was.
function partsFragment(page) {
  if (!partsSettings) return "";
  const s = partsSettings[page];
  let out = "";
  if (page === 0 && s.series !== partsChoices.defaultSeries) {
    out += "&serie=" + partsChoices.series[s.series];
  }
  if (s.tr !== null) out += "&tr=" + partsToleranceLink(s.tr);
  if (s.tc !== partsChoices.capacitorTolerance) out += "&tc=" + partsToleranceLink(s.tc);
  if (page === 0) {
    if (s.tp !== partsChoices.trimmerTolerance) out += "&tp=" + partsToleranceLink(s.tp);
    if (s.fittedText) out += "&montee=" + linkValue(s.fittedText);
    if (s.measuredText) out += "&mesuree=" + linkValue(s.measuredText);
  }
  return out;
}

function partsOneOf(texts) {
  return texts.slice(0, -1).join(", ") + " ou " + texts[texts.length - 1];
}

// The panel's keys of a link (a Map of its values, each key one of the
// page's); throws LinkError naming the first value it cannot take.
function readPartsLink(values) {
  const out = {};
  if (values.has("serie")) {
    const text = values.get("serie");
    out.series = core.parseSeries(text);
    if (out.series === undefined) {
      throw new LinkError(quote(text), " n'est pas une série : " +
                          partsOneOf(partsChoices.series) + ".");
    }
  }
  for (const key of ["tr", "tc", "tp"]) {
    if (!values.has(key)) continue;
    const text = values.get(key);
    const t = core.parseTolerance(text);
    if (t === undefined || !partsChoices.tolerances.includes(t)) {
      throw new LinkError(quote(text), " n'est pas une tolérance des listes : " +
                          partsOneOf(partsChoices.toleranceTexts) + ".");
    }
    out[key] = t;
  }
  if (values.has("montee")) {
    const answer = core.typedResistance(values.get("montee"));
    if (answer.value === undefined) throw new LinkError(quote(values.get("montee")), answer.reason);
    out.fitted = answer;
  }
  if (values.has("mesuree")) {
    const answer = core.typedFrequency(values.get("mesuree"));
    if (answer.digits === undefined) {
      throw new LinkError(quote(values.get("mesuree")), answer.reason);
    }
    out.measured = answer;
  }
  return out;
}

// Before the page's recompute, which shows them.
function applyPartsLink(page, link) {
  const s = partsSettings[page];
  if (link.series !== undefined) s.series = link.series;
  if (link.tr !== undefined) s.tr = link.tr;
  if (link.tc !== undefined) s.tc = link.tc;
  if (link.tp !== undefined) s.tp = link.tp;
  if (link.fitted) {
    s.fitted = link.fitted.value;
    s.fittedText = link.fitted.text;
    document.getElementById("parts_fitted").value = s.fittedText;
  }
  if (link.measured) {
    s.measured = link.measured.digits;
    s.measuredText = link.measured.text;
    document.getElementById("parts_measured").value = s.measuredText;
  }
  showPartsSettings();
}

// The lists show the settings (t_R is shown by each recompute).
function showPartsSettings() {
  const s = partsSettings;
  document.getElementById("parts_series").value = String(s[0].series);
  document.getElementById("parts_tc1").value = String(s[0].tc);
  document.getElementById("parts_tp").value = String(s[0].tp);
  document.getElementById("parts_tc2").value = String(s[1].tc);
}

if (partsSettings) {
  buildParts();
  showPartsSettings();
}
