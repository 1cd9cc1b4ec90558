// The chart in words, fetched by the page with the first window: the short name names the canvas,
// the table describes it, and shows on request under it in a window (its button a disclosure). The program's words: the
// name; the table's headings and one line per curve, cells after tabs; an empty line; the
// picture's facts, "label<tab>value". `label`: the page's words for the request.
"use strict";
function kinoraChartTable(canvas, words, label) {
  const [name, headings, ...lines] = words.split("\n");
  const at = lines.indexOf("");
  const make = (tag, text, parent) => {
    const element = document.createElement(tag);
    if (text !== undefined) element.textContent = text;
    parent?.append(element);
    return element;
  };
  const row = (cells, parent, head) => {
    const line = make("tr", undefined, parent);
    cells.split("\t").forEach((cell, index) => {
      const element = make(head || index === 0 ? "th" : "td", cell, line);
      if (head || index === 0) element.scope = head ? "col" : "row";
    });
  };
  // A disclosure: a button that shows or hides the table, which describes the canvas all the same.
  const frame = canvas.parentNode;
  let button = frame.querySelector("button");
  let all = frame.querySelector("#kinora-description");
  if (!button) {
    button = make("button", undefined, frame);
    button.type = "button";
    button.className = "kinora-description";
    all = make("div", undefined, frame);
    all.id = "kinora-description";
    all.hidden = true;
    button.setAttribute("aria-controls", all.id);
    button.setAttribute("aria-expanded", false);
    button.onclick = () => button.setAttribute("aria-expanded", !(all.hidden = !all.hidden));
  }
  button.textContent = label;
  const table = make("table", undefined, all);
  make("caption", name, table);
  row(headings, make("thead", undefined, table), true);
  const body = make("tbody", undefined, table);
  lines.slice(0, at).forEach((line) => row(line, body));
  const facts = make("dl", undefined, all);
  for (const fact of lines.slice(at + 1, -1)) {
    const [term, value] = fact.split("\t");
    make("dt", term, facts);
    make("dd", value, facts);
  }
  all.replaceChildren(table, facts);
  canvas.setAttribute("aria-label", name);
  canvas.setAttribute("aria-describedby", all.id);
}
