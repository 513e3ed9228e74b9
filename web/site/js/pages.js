// -- switching pages -----------------------------------------------------------

// Switching pages changes no text and recomputes nothing.
function showPage(index, byUser) {
  shownPage = index;
  tabs.forEach(function (tab, i) {
    const current = i === index;
    tab.setAttribute("aria-selected", current ? "true" : "false");
    tab.tabIndex = current ? 0 : -1;
    pages[i].hidden = !current;
  });
  showPartsPage(index);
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
