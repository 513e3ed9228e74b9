// -- the link: the shown page's inputs in the fragment -----------------------

// Shortest time between two rewrites of the address (milliseconds).
const LINK_INTERVAL = 100;

// A value in a link: as the core writes it for its parsers, with "u" for
// the micro sign (which they read alike), so that links stay plain text.
function linkValue(text) {
  return text.replace(/\u00b5/g, "u").replace(/[^A-Za-z0-9,.\-]/g, function (ch) {
    return encodeURIComponent(ch);
  });
}

function fragment() {
  if (shownPage === 0) {
    const v = core.page1Inputs(digits().join(""), p1.output, p1.c1);
    return "page=1&freq=" + linkValue(v.frequency) + "&sortie=" + linkValue(v.output) +
        "&c1=" + linkValue(v.c1) + partsFragment(0);
  }
  const v = core.page2Inputs(p2.r1, p2.c1);
  return "page=2&r1=" + linkValue(v.r1) + "&c1=" + linkValue(v.c1) + partsFragment(1);
}

let linkMessageShown = false;
let linkTimer = 0;
let lastLinkWrite = -Infinity;

function writeLink() {
  linkTimer = 0;
  lastLinkWrite = performance.now();
  try {
    history.replaceState(null, "", "#" + fragment());
  } catch (error) {
    // A browser that refuses to rewrite the address keeps the old link.
  }
}

// Every change rewrites the address, at most once per LINK_INTERVAL:
// browsers ignore a page that rewrites it too often (a held key repeats
// faster than that), and the last change is always written.
function changed() {
  if (linkMessageShown) {
    messageLine.hidden = true;
    messageLine.textContent = "";
    linkMessageShown = false;
  }
  if (linkTimer) return;
  const wait = lastLinkWrite + LINK_INTERVAL - performance.now();
  if (wait <= 0) writeLink(); else linkTimer = setTimeout(writeLink, wait);
}
window.addEventListener("pagehide", function () {
  if (linkTimer) {
    clearTimeout(linkTimer);
    writeLink();
  }
});

// A text from a link, as a message quotes it (the core's quoting): every
// control, format (bidirectional and zero-width) and line or paragraph
// separator character shown as its escape ("\u202e"), the whole cut to
// 40 characters with "…", and isolated (a <bdi> of its own when
// shown), so that nothing in it can reorder or hide the message around it.
class Quote {
  constructor(text) {
    // The core writes "« text »": the guillemets stay outside the isolate.
    this.text = core.quoted(text).slice("« ".length, -" »".length);
  }
}

function quote(text) {
  return ["« ", new Quote(text), " »"];
}

class LinkError {
  constructor(...parts) { this.parts = parts.flat(); }
}

// What the core's parsers accept, for the messages that refuse a value.
const forms = core ? core.acceptedForms() : null;

function refused(text, what, accepted) {
  return new LinkError(quote(text), " n'est pas " + what + " ; formes acceptées : " +
      accepted + ".");
}

// A value of a list is read as a typed one is (typed.js): within the page's
// range, whether the list holds it or not. Gives the core's answer, value
// and label; throws LinkError with the core's reason otherwise.
function typedValue(text, typed) {
  const answer = typed(text);
  if (answer.value === undefined) throw new LinkError(quote(text), answer.reason);
  return answer;
}

const keysOfPage = { 1: ["freq", "sortie", "c1"].concat(PARTS_LINK_KEYS[1]),
                     2: ["r1", "c1"].concat(PARTS_LINK_KEYS[2]) };
const knownKeys = ["page"].concat(keysOfPage[1], keysOfPage[2]).filter(function (key, i, all) {
  return all.indexOf(key) === i;
});

// Reads a fragment into the inputs of one page; throws LinkError naming
// the first value it cannot take.
function readFragment(hash) {
  const text = hash.replace(/^#/, "");
  const values = new Map();
  for (const part of text.split("&")) {
    if (part === "") continue;
    const eq = part.indexOf("=");
    let key;
    let value;
    try {
      key = decodeURIComponent(eq < 0 ? part : part.slice(0, eq));
      value = eq < 0 ? undefined : decodeURIComponent(part.slice(eq + 1));
    } catch (error) {
      throw new LinkError(quote(part), " est mal écrit.");
    }
    if (!knownKeys.includes(key)) {
      throw new LinkError(quote(key), " n'est pas un paramètre connu " +
          "(" + knownKeys.join(", ") + ").");
    }
    if (value === undefined) throw new LinkError(quote(key), " n'a pas de valeur.");
    if (values.has(key)) throw new LinkError(quote(key), " est donné deux fois.");
    values.set(key, value);
  }
  if (values.size === 0) return null;

  const pageText = values.has("page") ? values.get("page") : "1";
  if (pageText !== "1" && pageText !== "2") {
    throw new LinkError("la page ", quote(pageText), " n'existe pas (1 ou 2).");
  }
  const page = Number(pageText);
  for (const key of values.keys()) {
    if (key !== "page" && !keysOfPage[page].includes(key)) {
      throw new LinkError(quote(key), " ne s'applique pas à la page " + page + ".");
    }
  }

  const result = { page: page };
  if (page === 1) {
    if (values.has("freq")) {
      const entry = core.parseFrequency(values.get("freq"));
      if (entry === undefined) throw refused(values.get("freq"), "une fréquence", forms.frequency);
      result.entry = entry;
    }
    if (values.has("sortie")) {
      const output = core.parseOutput(values.get("sortie"));
      if (output === undefined) throw refused(values.get("sortie"), "une sortie", forms.output);
      result.output = output;
    }
  }
  if (values.has("c1")) result.c1 = typedValue(values.get("c1"), core.typedCapacitance);
  if (values.has("r1")) result.r1 = typedValue(values.get("r1"), core.typedResistance);
  result.parts = readPartsLink(values);
  return result;
}

function applyLink(link) {
  if (link.page === 1) {
    if (link.entry) {
      Array.from(link.entry).forEach(function (digit, i) {
        updowns[i].set(Number(digit));
        digitLabels[i].textContent = digit;
      });
    }
    if (link.output !== undefined) {
      p1.output = link.output;
      showMarkers(L.outputButtons.findIndex(function (o) { return o.output === link.output; }));
    }
    if (link.c1 !== undefined) {
      P1CHC1.showLabel(link.c1.label);
      p1.c1 = link.c1.value;
    }
    applyPartsLink(0, link.parts);
    showPage(0, false);
    P1CAL();
  } else {
    if (link.r1 !== undefined) {
      P2CHR1.showLabel(link.r1.label);
      p2.r1 = link.r1.value;
    }
    if (link.c1 !== undefined) {
      P2CHC1.showLabel(link.c1.label);
      p2.c1 = link.c1.value;
    }
    applyPartsLink(1, link.parts);
    showPage(1, false);
    P2CAL();
  }
}

// Shows a message made of parts: texts, and quotes, each in a <bdi>.
function showMessage(parts) {
  messageLine.textContent = "";
  for (const part of parts) {
    if (part instanceof Quote) {
      const isolated = document.createElement("bdi");
      isolated.textContent = part.text;
      messageLine.appendChild(isolated);
    } else {
      messageLine.appendChild(document.createTextNode(part));
    }
  }
  messageLine.hidden = false;
  linkMessageShown = true;
}
