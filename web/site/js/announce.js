// -- results told to screen readers --------------------------------------------

// One polite live region (index.html) says a page's main result after each
// change of it: R1 and R2 on page 1, the base frequency on page 2, each by
// its field's accessible name. A change that leaves the main result as it
// was (a typed text, a press that steps nothing) says nothing.
const liveRegion = document.getElementById("announce");
const MAIN_RESULTS = [["P1RESR1", "P1RESR2"], ["P2RESF"]];
const announced = ["", ""];  // what was last said of each page

function mainResult(page) {
  return MAIN_RESULTS[page].map(function (name) {
    return a11y(rows.get(name)).name + " : " + byName(name).textContent;
  }).join(" ; ");
}

function announceResults(page) {
  const text = mainResult(page);
  if (text === announced[page]) return;
  announced[page] = text;
  liveRegion.textContent = text;
}
