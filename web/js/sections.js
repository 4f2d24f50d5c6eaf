// The calculators' "=" buttons: a press hands the section's texts to the
// core in one call and writes back what comes out, as the window does: the
// result box gets the count (its exact value in its description and
// tooltip), the live region says the outcome, or the section's warning
// opens and the box keeps its earlier text. Enter in an operand box
// presses its section's "="; each result box has its context menu.
import { warn } from "./dialogs.js";
import { onContextMenu, openMenu } from "./menu.js";
import { exactNote, text } from "./texts.js";

// The texts of a section's boxes as they stand now; PR's parts are the
// core's own list.
export function textsOf(section) {
  const texts = {};
  if (section.m) texts.m = section.m.value;
  if (section.n) texts.n = section.n.value;
  return texts;
}

// What a button says of its last request, kept as its description (as the
// window keeps it) until one of its section's operands changes.
export function describeOutcome(button, outcome) {
  if (outcome) button.setAttribute("aria-description", outcome);
  else button.removeAttribute("aria-description");
}

export function setUpSections({ core, sections, announce, showCalculation, copyText }) {
  const pressSection = async (section) => {
    const press = core.press(section.id, textsOf(section));
    if (!press.ok) {
      // The warning speaks for itself; the button keeps its title.
      describeOutcome(section.button, press.warning.title);
      await warn(press.warning.message, press.warning.title, text("warningButton"));
      return;
    }
    section.result.value = press.shown;
    section.exact = press.exact;
    const note = press.exact ? exactNote(press.exact, press.shown) : "";
    section.result.title = note;
    if (note) section.result.setAttribute("aria-description", note);
    else section.result.removeAttribute("aria-description");
    const outcome = text("result", { value: press.shown.trim() });
    describeOutcome(section.button, outcome);
    announce(outcome);
  };

  for (const section of sections) {
    section.button.addEventListener("click", () => pressSection(section));
    for (const box of [section.m, section.n]) {
      if (!box) continue;
      box.addEventListener("input", () => describeOutcome(section.button, ""));
      box.addEventListener("keydown", (event) => {
        if (event.key !== "Enter" || event.isComposing) return;
        event.preventDefault();
        section.button.click();
      });
    }
    onContextMenu(section.result, (at) => {
      const boxText = section.result.value;
      const now = textsOf(section);
      // Both only while the box shows the count of the operands its
      // section holds now.
      const current = boxText !== "" && core.showsCurrent(section.id, boxText, now);
      const exact = current ? section.exact : "";
      openMenu([
        { caption: text("copyExactValue"), enabled: Boolean(exact), action: () => copyText(exact) },
        {
          caption: text("showCalculation"),
          enabled: current,
          action: () => showCalculation({ id: section.id, boxText, now }),
        },
      ], at);
    });
  }
}
