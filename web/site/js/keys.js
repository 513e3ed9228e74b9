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

// The keys told to assistive technologies: on each digit's up-down, and in a
// hint that is read, not shown.
const DIGIT_KEYS = "Control+ArrowLeft Control+ArrowRight Control+ArrowUp Control+ArrowDown";
const DIGIT_KEYS_HINT = "Ctrl+Flèche gauche et Ctrl+Flèche droite choisissent un chiffre " +
    "de la fréquence ; Ctrl+Flèche haut et Ctrl+Flèche bas le changent.";
const digitKeysHint = document.createElement("div");
digitKeysHint.id = "digitKeysHint";
digitKeysHint.className = "visually-hidden";
digitKeysHint.textContent = DIGIT_KEYS_HINT;
byName("P1plan2").appendChild(digitKeysHint);
for (const updown of updowns) {
  updown.element.setAttribute("aria-keyshortcuts", DIGIT_KEYS);
  updown.element.setAttribute("aria-describedby", digitKeysHint.id);
}
