// -- the controls, built from the table ----------------------------------------

const updowns = [];
const combos = {};
const handlers = {};  // filled below, by control name
const commits = {};   // a list box's typed text, committed: by control name (typed.js)

for (const row of L.controls) {
  const parent = row.parent === L.form.name ? form : byName(row.parent);
  let element;
  switch (row.kind) {
    case "PageControl": element = buildPageControl(row); break;
    case "Page": element = buildPage(row, parent); break;
    case "Panel": element = buildPanel(row); break;
    case "Label": element = buildLabel(row); break;
    case "StaticText": element = buildField(row); break;
    case "Picture": element = buildPicture(row); break;
    case "BitButton": element = buildOutputButton(row); break;
    case "UpDown": {
      const updown = new UpDown(row, function () { handlers[row.name](); });
      updowns.push(updown);
      element = updown.element;
      break;
    }
    case "ComboBox": {
      const combo = new ComboBox(row, listItems(row.list), function () { handlers[row.name](); },
                                 function (text) { commits[row.name](text); });
      combos[row.name] = combo;
      element = combo.element;
      break;
    }
    default:
      continue;
  }
  element.id = row.name;
  if (row.kind !== "Page") place(element, row);
  font(element, row);
  parent.appendChild(element);
  elements.set(row.name, element);
}
px(form, "--w", L.form.width);
px(form, "--h", L.form.height);
px(form, "--font-px", L.form.fontPx);
document.title = L.form.caption;

// Each page's controls in reading order: the order assistive technologies
// read them and the narrow layout shows them, one under the other; the
// designed window places each by the table whatever the order. The inputs
// come first, then the results, then the schematic and the notices. The
// focusable controls keep the window's order (page 1: C1, then the outputs
// top to bottom; page 2: C1, then R1). A control left out stays after these.
const READING_ORDER = [
  ["P1plan2", "P1plan1"].concat(L.outputButtons.map(function (o) { return o.button; }),
                                ["P1plan3", "P1fleche1"], L.page1OutputFields,
                                ["P1fleche2", "P1QFBT", "Schema", "Label2", "Label4"]),
  ["P2plan1", "P2plan3", "P2plan2"].concat(L.page2OutputFields, ["Image1", "Label1", "Label3"]),
];
READING_ORDER.forEach(function (names, index) {
  const page = pages[index];
  const rest = Array.from(page.children).filter(function (node) {
    return !names.includes(node.id);
  });
  for (const name of names) page.appendChild(byName(name));
  for (const node of rest) page.appendChild(node);
});

const P1CHC1 = combos.P1CHC1;
const P2CHC1 = combos.P2CHC1;
const P2CHR1 = combos.P2CHR1;
