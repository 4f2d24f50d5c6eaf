// PR's parts box: an edit field with the list of parts under it, over the
// core's parts list (core.parts, pick, enter, edited, emptyList, answer):
// Enter adds the field's text as a new last part or replaces the picked
// one, emptying the field of a picked part asks whether to delete it, and
// the context menu empties the whole list after its question, in the
// window's words.
import { ask } from "./dialogs.js";
import { onContextMenu, openMenu } from "./menu.js";
import { partChanged, partsCount, text } from "./texts.js";

export function setUpPartsBox({ core, container, accessibleName, announce, onChange }) {
  container.removeAttribute("aria-label");
  const field = document.createElement("input");
  field.type = "text";
  field.autocomplete = "off";
  field.spellcheck = false;
  field.inputMode = "numeric";
  field.className = "combo-field";
  field.id = "parts-field";
  field.setAttribute("role", "combobox");
  field.setAttribute("aria-label", accessibleName);
  field.setAttribute("aria-autocomplete", "none");
  field.setAttribute("aria-expanded", "false");
  const list = document.createElement("ul");
  list.id = "parts-list";
  list.className = "combo-list";
  list.setAttribute("role", "listbox");
  list.setAttribute("aria-label", accessibleName);
  list.hidden = true;
  field.setAttribute("aria-controls", list.id);
  const toggle = document.createElement("button");
  toggle.type = "button";
  toggle.className = "combo-toggle";
  toggle.tabIndex = -1;
  toggle.setAttribute("aria-hidden", "true");
  toggle.textContent = "▾";
  container.append(field, toggle, list);

  let state = core.parts();
  let active = -1;

  const render = () => {
    list.replaceChildren(...state.lines.map((line, index) => {
      const option = document.createElement("li");
      option.id = `part-${index}`;
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", String(index === state.editIndex));
      option.textContent = line;
      if (index === active) option.classList.add("active");
      option.addEventListener("pointerdown", (event) => event.preventDefault());
      option.addEventListener("click", () => choose(index));
      return option;
    }));
    field.setAttribute("aria-description", partsCount(state.lines.length));
    if (active >= 0 && !list.hidden) field.setAttribute("aria-activedescendant", `part-${active}`);
    else field.removeAttribute("aria-activedescendant");
  };

  const setOpen = (open) => {
    list.hidden = !open || state.lines.length === 0;
    field.setAttribute("aria-expanded", String(!list.hidden));
    if (list.hidden) active = -1;
    render();
  };

  // What a call of the core left: a question to ask first, or the list.
  const settle = async (next) => {
    if (next.question) {
      const { kind, part } = next.question;
      const yes = await ask(
        kind === "RemovePart" ? text("removePartQuestion", { part }) : text("emptyListQuestion"),
        text(kind === "RemovePart" ? "removePartTitle" : "emptyListTitle"),
        text("yes"), text("no"));
      return settle(core.answer(yes));
    }
    state = next;
    if (field.value !== state.editText) field.value = state.editText;
    if (state.change) {
      announce(partChanged(state.change.kind, state.change.part, state.lines.length));
      onChange();
    }
    setOpen(false);
    return state;
  };

  const choose = (index) => {
    settle(core.pick(index));
    field.focus();
  };

  field.addEventListener("input", () => settle(core.edited(field.value)));
  field.addEventListener("keydown", (event) => {
    const open = !list.hidden;
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (state.lines.length === 0) return;
      if (!open) {
        active = state.editIndex >= 0 ? state.editIndex : 0;
        setOpen(true);
        return;
      }
      const step = event.key === "ArrowDown" ? 1 : -1;
      active = Math.max(0, Math.min(state.lines.length - 1, active + step));
      render();
    } else if (event.key === "Enter" && !event.isComposing) {
      event.preventDefault();
      if (open && active >= 0) choose(active);
      else settle(core.enter(field.value));
    } else if (event.key === "Escape" && open) {
      event.preventDefault();
      event.stopPropagation();
      setOpen(false);
    }
  });
  field.addEventListener("blur", () => setOpen(false));
  toggle.addEventListener("pointerdown", (event) => event.preventDefault());
  toggle.addEventListener("click", () => {
    field.focus();
    active = state.editIndex >= 0 ? state.editIndex : 0;
    setOpen(list.hidden);
  });
  onContextMenu(field, (at) => openMenu([
    {
      caption: text("emptyPartsList"),
      enabled: state.lines.length > 0,
      action: () => settle(core.emptyList()),
    },
  ], at));
  render();
  return { field, lines: () => state.lines };
}
