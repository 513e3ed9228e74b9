// -- start ----------------------------------------------------------------------

function start() {
  showMarkers(L.outputButtons.findIndex(function (o) { return o.output === 0; }));
  showPage(0, false);

  if (!core) {
    showMessage(["Ce navigateur ne peut pas faire les calculs : WebAssembly n'y est pas disponible."]);
    for (const element of form.querySelectorAll("button, input")) element.disabled = true;
    return;
  }

  // Nothing is computed at start: the texts are the table's, which are the
  // results for the start inputs with a comma (p1.sep, p2.sep). What shows
  // on demand goes with them; the narrow layout shows it at once.
  if (narrowLayout.matches) {
    showUnder(0);
    showUnder(1);
  }
  partsFollow(0);
  partsFollow(1);

  if (location.hash.length > 1) {
    try {
      const link = readFragment(location.hash);
      if (link) applyLink(link);
    } catch (error) {
      if (!(error instanceof LinkError)) throw error;
      showMessage(["Lien non valable : "].concat(error.parts, [" Valeurs par défaut affichées."]));
    }
  }
  // A fragment edited by hand in the address bar is a new link.
  window.addEventListener("hashchange", function () { location.reload(); });

  tabs[shownPage].focus();
}

start();
