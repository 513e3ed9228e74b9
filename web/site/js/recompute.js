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

// One call of the core gives every text of a page, results and tooltips, by
// name as the core's structures have them; each list of outputs runs Q4 …
// Q14, as the page's output fields do. It takes the entry as its nine digit
// characters.
function showPage1(answer) {
  setText(byName("P1QFBT"), answer.base);
  p1Fields.forEach(function (field, i) { setText(field, answer.outputs[i]); });
  setText(byName("P1RESR1"), answer.r1);
  setText(byName("P1RESR2"), answer.r2);
  showPage1Tips(answer);
}

// The frequency fields tell their periods; R1 tells the standard parts, or
// why there are none.
function showPage1Tips(answer) {
  setTip(byName("P1QFBT"), answer.periods.base);
  p1Fields.forEach(function (field, i) { setTip(field, answer.periods.outputs[i]); });
  setTip(byName("P1RESR1"),
         answer.suggestions.length ? answer.suggestions.join("\n") : answer.reason);
}

function showPage2(answer) {
  setText(byName("P2RESR2"), answer.r2);
  setText(byName("P2RESF"), answer.base);
  p2Fields.forEach(function (field, i) { setText(field, answer.outputs[i]); });
  showPage2Tips(answer);
}

function showPage2Tips(answer) {
  setTip(byName("P2RESF"), answer.periods.base);
  p2Fields.forEach(function (field, i) { setTip(field, answer.periods.outputs[i]); });
}

function P1CAL() {
  if (!core) return;
  const entry = digits().join("");
  showPage1(core.page1Recompute(entry, p1.output, p1.c1, decimalSeparator()));
}

function P2CAL() {
  if (!core) return;
  showPage2(core.page2Recompute(p2.r1, p2.c1, decimalSeparator()));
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
