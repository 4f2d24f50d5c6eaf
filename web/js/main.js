// The page: the window "Ravelda" built from its table of controls
// (layout.json) over the calculators' core (core.js), with its menus, its
// help, its colour and its About window.
import { loadCore } from "../core.js";
import { makeAbout } from "./about.js";
import { makeCalculation } from "./calcul.js";
import { cssColor } from "./colors.js";
import { applyBackground, makeColorChoice } from "./colorchoice.js";
import { makeHelp } from "./help.js";
import { buildForm, formHeightPixels, formWidthPixels } from "./layout.js";
import { belowOf, openMenu } from "./menu.js";
import { setUpPartsBox } from "./parts.js";
import { setUpRow } from "./row.js";
import { setUpSections } from "./sections.js";
import { text, useTexts } from "./texts.js";

// The largest scale of the window's layout on a wide screen.
const largestScale = 3;
// The scale of the stacked sections on a narrow screen.
const narrowScale = 1.25;

async function fetchText(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return response.text();
}

// Says an outcome once through the live region, also the same one twice.
function makeAnnouncer(region) {
  let timer = 0;
  return (message) => {
    region.textContent = "";
    clearTimeout(timer);
    timer = setTimeout(() => {
      region.textContent = message;
    }, 50);
  };
}

async function copyText(value) {
  try {
    await navigator.clipboard.writeText(value);
  } catch {
    // Without the asynchronous clipboard (an older browser, a file): a
    // selection copied the old way.
    const area = document.createElement("textarea");
    area.value = value;
    area.setAttribute("readonly", "");
    area.className = "visually-hidden";
    (document.querySelector("dialog[open]") ?? document.body).append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }
}

// The window's layout where the screen is as wide as the window, scaled to
// fit below the menu bar (of the style sheet's height: read from the
// style sheet, not from a layout, which would hold up the first frame);
// stacked sections on a narrower one.
function fitLayout(layout, form) {
  const width = formWidthPixels(layout);
  const height = formHeightPixels(layout);
  const wide = innerWidth >= width;
  document.body.classList.toggle("wide", wide);
  document.body.classList.toggle("narrow", !wide);
  const menubar = parseFloat(getComputedStyle(document.documentElement)
    .getPropertyValue("--menubar-height"));
  const scale = wide
    ? Math.min(largestScale, innerWidth / width, (innerHeight - menubar) / height)
    : narrowScale;
  form.style.setProperty("--u", Math.max(scale, 0.5).toFixed(4));
}

// options: what a page without files beside it holds inline (layout,
// help, core: loadCore's options).
export async function start(options = {}) {
  const [layout, core] = await Promise.all([
    options.layout ?? fetchText("layout.json").then(JSON.parse),
    loadCore(options.coreUrl, options.core),
  ]);
  // The help when it is first opened.
  const help = options.help ?? (() => fetchText("ajuda.html"));
  useTexts(layout.texts);
  document.title = layout.window.title;
  const form = document.getElementById("form");
  const menubar = document.getElementById("menubar");
  const announce = makeAnnouncer(document.getElementById("announcer"));
  const { elements, sections: placed } = buildForm(layout, form);
  form.setAttribute("aria-label", layout.window.title);

  const showCalculation = makeCalculation({ core, copyText });
  const sectionOf = (names) => ({
    id: names.section === "row" ? "Row" : names.section,
    m: names.mBox ? elements.get(names.mBox) : null,
    n: names.nBox ? elements.get(names.nBox) : null,
    button: elements.get(names.button),
    result: elements.get(names.resultBox),
  });
  const all = placed.map(sectionOf);
  const calculators = all.filter((section) => section.id !== "Row");
  const row = all.find((section) => section.id === "Row");
  const pr = calculators.find((section) => section.id === "PR");
  const parts = setUpPartsBox({
    core,
    container: elements.get(layout.window.partsBox),
    accessibleName: layout.controls.find((c) => c.name === layout.window.partsBox).accessibleName,
    announce,
    onChange: () => pr.button.removeAttribute("aria-description"),
  });
  setUpSections({ core, sections: calculators, announce, showCalculation, copyText });
  setUpRow({
    core, row: { n: row.n, button: row.button, list: row.result }, announce, showCalculation,
    copyText,
  });

  // What stands on the background, with its design colour.
  const onBoxes = new Set(layout.controls.filter((c) => c.kind === "formulaBox")
    .flatMap((box) => [...elements.get(box.name).querySelectorAll(".control")]));
  const captions = layout.controls
    .filter((c) => c.kind === "label" && !c.style.backColor)
    .map((c) => ({ element: elements.get(c.name), style: c.style,
      design: cssColor(c.style.foreColor, "#000000") }))
    .filter(({ element }) => element && !onBoxes.has(element));
  const design = cssColor(layout.window.background);
  const showColor = makeColorChoice({
    texts: layout.color,
    design,
    apply: (background) => applyBackground(background, { root: document.body, captions }),
  });
  const firstBoxOf = (id) => {
    const section = all.find((candidate) => candidate.id === id);
    if (!section) return null;
    return section.m ?? (section.id === "PR" ? parts.field : section.n);
  };
  const showHelp = makeHelp({ html: help, firstBoxOf });
  const showAbout = makeAbout({ about: layout.about, iconUrl: options.iconUrl ?? "icons/tovan.svg" });

  // The menu bar: "Info" (the help and "Quant a...") and "Color".
  const info = document.createElement("button");
  info.type = "button";
  info.textContent = text("infoMenu");
  info.setAttribute("aria-haspopup", "menu");
  info.setAttribute("aria-expanded", "false");
  info.addEventListener("click", () => {
    info.setAttribute("aria-expanded", "true");
    const menu = openMenu([
      { caption: text("helpTitle"), action: showHelp },
      { caption: text("aboutCommand"), action: showAbout },
    ], belowOf(info), text("infoMenu"));
    new MutationObserver((changes, observer) => {
      if (!menu.isConnected) {
        info.setAttribute("aria-expanded", "false");
        observer.disconnect();
      }
    }).observe(menu.parentNode, { childList: true });
  });
  const color = document.createElement("button");
  color.type = "button";
  color.textContent = text("colorCommand");
  color.addEventListener("click", showColor);
  menubar.replaceChildren(info, color);
  addEventListener("keydown", (event) => {
    if (event.key === "F1") {
      event.preventDefault();
      showHelp();
    }
  });

  const fit = () => fitLayout(layout, form);
  addEventListener("resize", fit);
  fit();
  (calculators[0].m ?? calculators[0].n).focus({ preventScroll: true });
  document.documentElement.dataset.ready = "true";
  performance.mark("tovan-ready");
  return { core, layout };
}
