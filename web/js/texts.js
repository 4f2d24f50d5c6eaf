// The window's texts as tovan-layout wrote them (layout.json), with their
// place markers ({part}, {count}, {value}) filled in.

let texts = {};

export function useTexts(layoutTexts) {
  texts = layoutTexts;
}

export function text(key, values = {}) {
  const template = texts[key];
  if (template === undefined) throw new Error(`no text ${key}`);
  return template.replace(/\{(\w+)\}/g, (marker, name) =>
    name in values ? String(values[name]) : marker);
}

// "Cap part", "1 part", "3 parts", as the window says it.
export function partsCount(count) {
  if (count === 0) return text("noParts");
  if (count === 1) return text("onePart");
  return text("parts", { count });
}

// A change of the parts list, for the live region ("Part afegida: 3; 2 parts").
export function partChanged(kind, part, count) {
  const key = { Added: "partAdded", Replaced: "partReplaced", Removed: "partRemoved",
    Emptied: "listEmptied" }[kind];
  return text(key, { part, count: partsCount(count) });
}

// A count's exact value, and whether the text shown rounds it.
export function exactNote(exact, shown) {
  return text(shown.trim() === exact ? "exactNote" : "exactNoteRounded", { value: exact });
}
