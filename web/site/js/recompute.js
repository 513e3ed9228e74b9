// -- page state ---------------------------------------------------------------

const startC1Label = rows.get("P1CHC1").text;
const startR1Label = rows.get("P2CHR1").text;
const startP2C1Label = rows.get("P2CHC1").text;
const find = {
  capacitor: function (label) { return core ? core.findCapacitor(label) : undefined; },
  resistor: function (label) { return core ? core.findResistor(label) : undefined; },
};

// Each page's inputs, and the decimal separator its shown texts were written
// with: until a page's first recompute, the table's start texts, which are
// the results of the start inputs with a comma.
let shownPage = 0;
const p1 = { output: 0, c1: find.capacitor(startC1Label), sep: "," };
const p2 = { r1: find.resistor(startR1Label), c1: find.capacitor(startP2C1Label), sep: "," };
let P1C1TXT = "";
let P2R1TXT = "";
let P2C1TXT = "";

const outputButtons = L.outputButtons.map(function (o) { return byName(o.button); });
const digitLabels = L.digits.map(function (d) { return byName(d.label); });
// The result fields in the order the module's recompute calls give their
// texts, by the names the module gives them.
const page1Results = core ? core.page1TextFields().map(byName) : [];
const page2Results = core ? core.page2TextFields().map(byName) : [];

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function showMarkers(chosen) {
  outputButtons.forEach(function (button, index) {
    const isChosen = index === chosen;
    button.querySelector("use").setAttribute(
      "href", isChosen ? "#marker-chosen" : "#marker-not-chosen");
    button.setAttribute("aria-checked", isChosen ? "true" : "false");
    button.setAttribute("aria-description", isChosen ? L.chosenOutput : L.notChosenOutput);
  });
}

// -- recomputing --------------------------------------------------------------

// The nine up-down positions, most significant first.
function digits() {
  return updowns.map(function (u) { return u.position; });
}

// The entry as the core's text calls take it (nine digit characters), and as
// its recompute takes it (the number the digits spell, in hundredths).
function entryText() {
  return digits().join("");
}

function entryNumber() {
  let number = 0;
  for (const u of updowns) number = number * 10 + u.position;
  return number;
}

// A recompute asks the core for the result texts alone; what is shown only
// on demand (periods, standard parts) is asked when it is shown (tips.js).
function P1CAL() {
  if (!core) return;
  p1.sep = decimalSeparator();
  const texts = core.page1Texts(entryNumber(), p1.output, p1.c1, p1.sep);
  page1Results.forEach(function (field, i) { setText(field, texts[i]); });
  tipsChanged(0);
  partsFollow(0);
}

function P2CAL() {
  if (!core) return;
  p2.sep = decimalSeparator();
  const texts = core.page2Texts(p2.r1, p2.c1, p2.sep);
  page2Results.forEach(function (field, i) { setText(field, texts[i]); });
  tipsChanged(1);
  partsFollow(1);
}

// -- event handlers -----------------------------------------------------------

// After a user's change: the page recomputed, its main result told, the
// link rewritten.
function userChanged(page) {
  if (page === 0) P1CAL(); else P2CAL();
  announceResults(page);
  changed();
}

L.digits.forEach(function (digit, index) {
  handlers[digit.updown] = function () {
    digitLabels[index].textContent = String(updowns[index].position);
    userChanged(0);
  };
});

function outputChosen(index) {
  p1.output = L.outputButtons[index].output;
  showMarkers(index);
  userChanged(0);
}
outputButtons.forEach(function (button, index) {
  button.addEventListener("click", function () { outputChosen(index); });
});

handlers.P1CHC1 = function () {
  P1C1TXT = P1CHC1.selectedText();
  const value = find.capacitor(P1C1TXT);
  if (value !== undefined) p1.c1 = value;
  userChanged(0);
};
handlers.P2CHR1 = function () {
  P2R1TXT = P2CHR1.selectedText();
  const value = find.resistor(P2R1TXT);
  if (value !== undefined) p2.r1 = value;
  userChanged(1);
};
handlers.P2CHC1 = function () {
  P2C1TXT = P2CHC1.selectedText();
  const value = find.capacitor(P2C1TXT);
  if (value !== undefined) p2.c1 = value;
  userChanged(1);
};
