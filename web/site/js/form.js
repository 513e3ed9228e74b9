// -- the controls, built from the table ----------------------------------------

const updowns = [];
const combos = {};
const handlers = {};  // filled below, by control name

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
      const combo = new ComboBox(row, listItems(row.list), function () { handlers[row.name](); });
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
form.style.width = L.form.width + "px";
form.style.height = L.form.height + "px";
form.style.fontSize = L.form.fontPx + "px";
document.title = L.form.caption;

// Focus moves in document order: put each page's focusable controls in the
// window's order (page 1: C1, then the outputs top to bottom; page 2: C1, then R1).
function focusOrder(page, names) {
  for (const name of names) {
    let node = byName(name);
    while (node.parentNode !== page) node = node.parentNode;
    page.appendChild(node);
  }
}
const P1CHC1 = combos.P1CHC1;
const P2CHC1 = combos.P2CHC1;
const P2CHR1 = combos.P2CHR1;
focusOrder(pages[0], ["P1CHC1"].concat(L.outputButtons.map(function (o) { return o.button; })));
focusOrder(pages[1], ["P2CHC1", "P2CHR1"]);
