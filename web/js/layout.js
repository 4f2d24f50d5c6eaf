// The main window's form built from its table of controls (layout.json,
// written by tovan-layout from the window's own table): every label,
// box, button, formula box and line, grouped into its section and put in
// reading order, so that Tab goes section by section (m, n, "=", result).
// The style sheet places each control at its twips rectangle on a wide
// screen (scaled by --u) and stacks the sections on a narrow one.
import { cssColor } from "./colors.js";

const twipsPerPixel = 15;
// A section's captions and formula box stand at most this far (twips)
// above its first box.
const sectionHeadroom = 400;
// Controls whose tops differ by less than this (twips) stand on one line
// when the sections are stacked.
const lineTolerance = 200;
// A caption whose bottom is this close (twips) to a box's top heads the box.
const captionGap = 30;

// The design's fonts, then what Debian and other systems have like them
// (the window maps them the same way).
const fontStacks = {
  "MS Sans Serif": '"Microsoft Sans Serif", "Liberation Sans", Arial, Helvetica, sans-serif',
  "Arial": 'Arial, "Liberation Sans", Helvetica, sans-serif',
  "Small Fonts": '"Microsoft Sans Serif", "Liberation Sans", Arial, sans-serif',
  "Verdana": 'Verdana, "DejaVu Sans", sans-serif',
  "Symbol": '"DejaVu Sans", "Segoe UI Symbol", sans-serif',
  "Comic Sans MS": '"Comic Sans MS", "Comic Neue", cursive',
};

const interactiveKinds = new Set(["textBox", "button", "comboBox", "listBox"]);

function px(twips) {
  return twips / twipsPerPixel;
}

function centre(control) {
  return { x: control.left + (control.width ?? 0) / 2, y: control.top + (control.height ?? 0) / 2 };
}

function inside(box, control) {
  const { x, y } = centre(control);
  return x >= box.left && x <= box.left + box.width && y >= box.top && y <= box.top + box.height;
}

function applyStyle(element, style) {
  element.style.fontFamily = fontStacks[style.fontFamily] ?? style.fontFamily;
  element.style.setProperty("--pt", style.points);
  if (style.bold) element.style.fontWeight = "bold";
  if (style.italic) element.style.fontStyle = "italic";
  if (style.underline) element.style.textDecoration = "underline";
  const fore = cssColor(style.foreColor);
  if (fore) element.style.color = fore;
  const back = cssColor(style.backColor);
  if (back) element.style.backgroundColor = back;
  if (!(element instanceof HTMLButtonElement)) element.style.textAlign = style.alignment;
  if (style.wordWrap) element.classList.add("wrap");
}

function place(element, control, origin = { left: 0, top: 0 }) {
  element.style.setProperty("--l", px(control.left - origin.left));
  element.style.setProperty("--t", px(control.top - origin.top));
  if (control.kind === "line") {
    element.style.setProperty("--w", px(control.right - control.left));
    element.style.setProperty("--h", px(Math.max(control.bottom - control.top, 0)));
  } else {
    element.style.setProperty("--w", px(control.width));
    element.style.setProperty("--h", px(control.height));
  }
}

function makeControl(control, role) {
  let element;
  switch (control.kind) {
    case "textBox":
      element = document.createElement("input");
      element.type = "text";
      element.autocomplete = "off";
      element.spellcheck = false;
      element.setAttribute("autocapitalize", "off");
      if (role === "result") {
        element.readOnly = true;
        element.classList.add("result");
      } else {
        element.inputMode = "numeric";
        element.classList.add("operand");
      }
      break;
    case "button":
      element = document.createElement("button");
      element.type = "button";
      element.textContent = control.caption;
      break;
    case "comboBox":
      element = document.createElement("div");
      element.classList.add("combo");
      break;
    case "listBox":
      element = document.createElement("div");
      element.setAttribute("role", "listbox");
      element.tabIndex = 0;
      break;
    case "formulaBox":
      element = document.createElement("div");
      element.setAttribute("role", "img");
      break;
    case "line":
      element = document.createElement("div");
      break;
    default:
      element = document.createElement("span");
      element.textContent = control.caption;
  }
  element.classList.add("control", control.kind);
  element.dataset.name = control.name;
  if (control.accessibleName) element.setAttribute("aria-label", control.accessibleName);
  if (control.kind === "line") {
    element.style.borderTopColor = cssColor(control.style.foreColor, "#000000");
    element.style.setProperty("--lw", control.style.lineWidthPixels);
  } else {
    applyStyle(element, control.style);
  }
  return element;
}

// Items of one section in reading order: lines of controls by their tops,
// each from left to right, and a caption that stands right above a box
// (a list's column heading) just before it.
function readingLines(items) {
  const sorted = [...items].sort((a, b) => a.top - b.top || a.left - b.left);
  const lines = [];
  for (const item of sorted) {
    const line = lines.at(-1);
    if (line && item.top - line[0].top < lineTolerance) line.push(item);
    else lines.push([item]);
  }
  for (const line of lines) line.sort((a, b) => a.left - b.left);
  // A caption right above a box moves to the box's line, just before it.
  for (const [index, line] of lines.entries()) {
    for (const caption of line.filter((item) => item.kind === "label")) {
      for (const later of lines.slice(index + 1)) {
        const box = later.find((item) => interactiveKinds.has(item.kind)
          && Math.abs(item.top - (caption.top + caption.height)) <= captionGap
          && caption.left < item.left + item.width && item.left < caption.left + caption.width);
        if (box) {
          caption.headsBox = true;
          line.splice(line.indexOf(caption), 1);
          later.splice(later.indexOf(box), 0, caption);
          break;
        }
      }
    }
  }
  return lines.filter((line) => line.length > 0);
}

// Builds the form into container. Returns the elements by control name and
// the sections with their elements.
export function buildForm(layout, container) {
  const controls = layout.controls;
  const byName = new Map(controls.map((control) => [control.name, control]));
  const roles = new Map();
  for (const section of layout.sections) {
    if (section.mBox) roles.set(section.mBox, "operand");
    if (section.nBox) roles.set(section.nBox, "operand");
    roles.set(section.resultBox, "result");
  }

  // The sections from top to bottom, each with the band of the form it owns.
  const sections = layout.sections.map((section) => {
    const own = [section.mBox, section.nBox, section.button, section.resultBox]
      .filter(Boolean).map((name) => byName.get(name));
    if (section.section === "PR") own.push(byName.get(layout.window.partsBox));
    return { ...section, top: Math.min(...own.map((control) => control.top)), items: [] };
  }).sort((a, b) => a.top - b.top);
  const formulaBoxes = controls.filter((control) => control.kind === "formulaBox")
    .map((box) => ({ control: box, contents: [] }));
  const heading = [];
  for (const control of controls) {
    if (control.kind === "formulaBox") continue;
    const box = formulaBoxes.find((candidate) => (control.kind === "label" || control.kind === "line")
      && inside(candidate.control, control.kind === "line"
        ? { left: control.left, top: control.top, width: control.right - control.left, height: 0 }
        : control));
    if (box) {
      box.contents.push(control);
      continue;
    }
    const owner = sections.findLast((section) => control.top >= section.top - sectionHeadroom);
    if (owner) owner.items.push(control);
    else heading.push(control);
  }
  for (const box of formulaBoxes) {
    const owner = sections.findLast((section) =>
      box.control.top >= section.top - sectionHeadroom);
    owner.items.push(box.control);
    box.owner = owner;
  }

  const elements = new Map();
  container.replaceChildren();
  for (const control of heading) {
    const element = makeControl(control);
    element.classList.add("column-heading");
    place(element, control);
    elements.set(control.name, element);
    container.append(element);
  }
  for (const section of sections) {
    const group = document.createElement("section");
    group.classList.add("section");
    group.dataset.section = section.section;
    group.setAttribute("role", "group");
    const boxes = section.items.filter((item) => item.kind === "formulaBox");
    const lines = readingLines(section.items.filter((item) => item.kind !== "formulaBox"));
    lines.forEach((line, index) => {
      // The first line is the section's title.
      const wrapper = document.createElement(index === 0 ? "h2" : "div");
      wrapper.classList.add(index === 0 ? "title-line" : "flow");
      if (index === 0) {
        wrapper.id = `title-${section.section}`;
        group.setAttribute("aria-labelledby", wrapper.id);
      }
      for (const control of line) {
        const element = makeControl(control, roles.get(control.name));
        if (control.headsBox) element.classList.add("box-caption");
        place(element, control);
        elements.set(control.name, element);
        wrapper.append(element);
      }
      group.append(wrapper);
    });
    for (const boxControl of boxes) {
      const box = makeControl(boxControl);
      place(box, boxControl);
      const contents = formulaBoxes.find((candidate) => candidate.control === boxControl).contents;
      for (const control of contents) {
        const element = makeControl(control);
        element.setAttribute("aria-hidden", "true");
        place(element, control, boxControl);
        elements.set(control.name, element);
        box.append(element);
      }
      elements.set(boxControl.name, box);
      const wrapper = document.createElement("div");
      wrapper.classList.add("flow", "formula-flow");
      wrapper.append(box);
      group.append(wrapper);
    }
    section.element = group;
    container.append(group);
  }
  // An operand's caption ("m", "n =") names its box for the pointer too.
  for (const [name, element] of elements) {
    if (!(element instanceof HTMLInputElement) || element.readOnly) continue;
    const previous = element.previousElementSibling;
    if (previous && previous.classList.contains("label")) {
      const label = document.createElement("label");
      label.className = previous.className;
      label.style.cssText = previous.style.cssText;
      label.textContent = previous.textContent;
      label.dataset.name = previous.dataset.name;
      element.id ||= `box-${name}`;
      label.htmlFor = element.id;
      previous.replaceWith(label);
      elements.set(label.dataset.name, label);
    }
  }
  container.style.setProperty("--form-w", px(layout.window.width));
  container.style.setProperty("--form-h", px(layout.window.height));
  return { elements, sections };
}

export const formWidthPixels = (layout) => px(layout.window.width);
export const formHeightPixels = (layout) => px(layout.window.height);
