// -- values typed into the lists' boxes --------------------------------------

// A text committed in a list box (Enter, or the box left) is read by the
// core, as the command line reads its values: within the page's range it is
// used whether the list holds it or not, and the box shows its label (the
// list's item, selected, when the list holds the value); otherwise the box
// goes back to the label of the value in use, the message line says why,
// and nothing else changes. Nothing is read while the text is typed.

// A refusal stays on the message line until the next value a list box takes
// (picked, or typed and accepted), or the next refusal: a box left by a click
// on another control must not lose the message to that control's change.
let typedMessageShown = false;

// The core's refusal, its quote of the text isolated as a link's is.
function showRefusal(text, reason) {
  showMessage(quote(text).concat([reason]));
  typedMessageShown = true;
  linkMessageShown = false;
}

function clearRefusal() {
  if (!typedMessageShown) return;
  typedMessageShown = false;
  messageLine.hidden = true;
  messageLine.textContent = "";
}

for (const name of ["P1CHC1", "P2CHR1", "P2CHC1"]) {
  const picked = handlers[name];
  handlers[name] = function () {
    clearRefusal();
    picked();
  };
}

// typed: the core's reading; boxLabel: the core's label of a value; inUse:
// the value the page holds; use: takes the accepted value and its label.
function typedInto(combo, text, typed, boxLabel, inUse, use) {
  if (!core) return;
  const answer = typed(text);
  if (answer.value === undefined) {
    combo.restore(boxLabel(inUse));
    showRefusal(text, answer.reason);
    return;
  }
  clearRefusal();
  combo.showLabel(answer.label);
  use(answer.value, answer.label);
}

commits.P1CHC1 = function (text) {
  typedInto(P1CHC1, text, core.typedCapacitance, core.capacitorBoxLabel, p1.c1,
            function (value, label) {
              p1.c1 = value;
              P1C1TXT = label;
              userChanged(0);
            });
};
commits.P2CHR1 = function (text) {
  typedInto(P2CHR1, text, core.typedResistance, core.resistorBoxLabel, p2.r1,
            function (value, label) {
              p2.r1 = value;
              P2R1TXT = label;
              userChanged(1);
            });
};
commits.P2CHC1 = function (text) {
  typedInto(P2CHC1, text, core.typedCapacitance, core.capacitorBoxLabel, p2.c1,
            function (value, label) {
              p2.c1 = value;
              P2C1TXT = label;
              userChanged(1);
            });
};
