// The background colour: the window's design colour or one alternative
// colour that the user picks, kept in the browser's storage (the page's
// colour file), and the captions kept readable on it (WCAG 2.1 AA: 4.5:1
// for text, 3:1 for large text and for the boxes' edges), as the window's
// captions are.
import { contrast, edgeOn, isLargeText, readableOn } from "./colors.js";
import { makeButton, makeDialog, showModal } from "./dialogs.js";

const storageKey = "tovan.color";

function isColor(value) {
  return typeof value === "string" && /^#[0-9a-f]{6}$/i.test(value);
}

// {choice: 0 or 1, alternative: "#rrggbb"}; the design colour for anything
// missing or damaged.
export function loadChoice(design) {
  try {
    const stored = JSON.parse(localStorage.getItem(storageKey) ?? "null");
    if (stored && (stored.choice === 0 || stored.choice === 1) && isColor(stored.alternative))
      return { choice: stored.choice, alternative: stored.alternative.toLowerCase() };
  } catch {
    // Unreadable: the design colour, as for a damaged colour file.
  }
  return { choice: 0, alternative: design };
}

function saveChoice(choice) {
  try {
    localStorage.setItem(storageKey, JSON.stringify(choice));
  } catch {
    // Storage refused (private window, full): the choice holds for this visit.
  }
}

// Paints the background and keeps what stands on it readable. captions:
// [{element, style, design}] with each caption's design colour.
export function applyBackground(background, { root, captions }) {
  root.style.setProperty("--back", background);
  root.style.setProperty("--edge", edgeOn(background));
  for (const { element, style, design } of captions) {
    const ratio = isLargeText(style) ? 3 : 4.5;
    element.style.color = readableOn(design, background, ratio);
  }
  root.dataset.backgroundContrast = contrast("#000000", background).toFixed(2);
}

export function makeColorChoice({ texts, design, apply }) {
  let choice = loadChoice(design);
  // A colour picked and not confirmed stays offered, as in the window.
  let alternative = choice.alternative;
  const chosen = () => (choice.choice === 1 ? choice.alternative : design);
  apply(chosen());

  const show = async () => {
    const dialog = makeDialog(texts.title, "color");
    const options = [
      { caption: texts.original, color: design },
      { caption: texts.alternative, color: alternative },
    ].map(({ caption, color }, index) => {
      const label = document.createElement("label");
      label.className = "color-option";
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = "background";
      radio.value = String(index);
      radio.checked = choice.choice === index;
      const swatch = document.createElement("span");
      swatch.className = "swatch";
      swatch.style.backgroundColor = color;
      label.append(radio, ` ${caption} `, swatch);
      return { label, radio, swatch };
    });
    const picker = document.createElement("input");
    picker.type = "color";
    picker.className = "color-picker";
    picker.value = alternative;
    picker.setAttribute("aria-label", texts.alternative);
    picker.addEventListener("input", () => {
      alternative = picker.value;
      options[1].swatch.style.backgroundColor = alternative;
      options[1].radio.checked = true;
    });
    const pick = makeButton(texts.pick, () => picker.click());
    const group = document.createElement("div");
    group.setAttribute("role", "radiogroup");
    group.setAttribute("aria-labelledby", dialog.getAttribute("aria-labelledby"));
    group.append(options[0].label, options[1].label);
    const ok = makeButton(texts.ok, () => {
      choice = { choice: options[1].radio.checked ? 1 : 0, alternative };
      apply(chosen());
      saveChoice(choice);
      dialog.close();
    });
    const cancel = makeButton(texts.cancel, () => dialog.close());
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    buttons.append(cancel, ok);
    dialog.append(group, pick, picker, buttons);
    await showModal(dialog, ok);
    dialog.remove();
  };
  return show;
}
