// The binomial row: "Ok>" lists row n in the list under " i       Cn,i",
// one option per line that says its index and count; the list copies the
// whole row, the selected lines or the exact row, and shows the working of
// the row or of the current line, as the window's list does.
import { warn } from "./dialogs.js";
import { onContextMenu, openMenu } from "./menu.js";
import { describeOutcome } from "./sections.js";
import { text } from "./texts.js";

// Page Up and Page Down move by the lines the list shows at most.
const visibleLines = 6;

export function setUpRow({ core, row, announce, showCalculation, copyText }) {
  const { n, button, list } = row;
  list.setAttribute("aria-multiselectable", "true");
  let lines = [];
  let active = -1;
  const selected = new Set();
  let anchor = -1;

  const optionId = (index) => `row-line-${index}`;
  const render = () => {
    list.replaceChildren(...lines.map((line, index) => {
      const option = document.createElement("div");
      option.id = optionId(index);
      option.className = "row-line";
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", String(selected.has(index)));
      option.setAttribute("aria-label", text("rowLine", { index: line.index, count: line.count.trim() }));
      option.textContent = line.text;
      option.title = line.exact && line.exact !== line.count.trim()
        ? `${line.text}\n${text("exactNoteRounded", { value: line.exact })}` : line.text;
      if (index === active) option.classList.add("active");
      option.addEventListener("click", (event) => {
        if (event.shiftKey && anchor >= 0) selectRange(anchor, index);
        else if (event.ctrlKey || event.metaKey) toggle(index);
        else selectOnly(index);
        setActive(index);
      });
      return option;
    }));
    updateActive();
  };
  const updateActive = () => {
    for (const option of list.children) option.classList.remove("active");
    if (active >= 0 && list.children[active]) {
      list.children[active].classList.add("active");
      list.setAttribute("aria-activedescendant", optionId(active));
      list.children[active].scrollIntoView({ block: "nearest" });
    } else {
      list.removeAttribute("aria-activedescendant");
    }
  };
  const markSelection = () => {
    for (const [index, option] of [...list.children].entries())
      option.setAttribute("aria-selected", String(selected.has(index)));
  };
  const selectOnly = (index) => {
    selected.clear();
    selected.add(index);
    anchor = index;
    markSelection();
  };
  const toggle = (index) => {
    if (selected.has(index)) selected.delete(index);
    else selected.add(index);
    anchor = index;
    markSelection();
  };
  const selectRange = (from, to) => {
    selected.clear();
    for (let i = Math.min(from, to); i <= Math.max(from, to); ++i) selected.add(i);
    markSelection();
  };
  const setActive = (index) => {
    active = index;
    updateActive();
  };

  const copyRow = (part, exact) => {
    const positions = part === "selected" ? [...selected].sort((a, b) => a - b) : undefined;
    copyText(core.rowTable(exact, positions));
  };

  button.addEventListener("click", async () => {
    const press = core.press("Row", { n: n.value });
    if (press.rowListed) {
      lines = core.rowLines(0, core.rowLength());
      selected.clear();
      active = -1;
      anchor = -1;
      // The height the core sized the list to, as the window's.
      const height = core.rowHeightTwips();
      if (height !== null) list.style.setProperty("--h", height / 15);
      render();
    }
    if (!press.ok) {
      describeOutcome(button, press.warning.title);
      await warn(press.warning.message, press.warning.title, text("warningButton"));
      return;
    }
    const outcome = text("rowResult", { count: lines.length });
    describeOutcome(button, outcome);
    announce(outcome);
  });
  n.addEventListener("input", () => describeOutcome(button, ""));
  n.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    button.click();
  });

  list.addEventListener("focus", () => {
    if (active < 0 && lines.length > 0) setActive(0);
  });
  list.addEventListener("keydown", (event) => {
    if (lines.length === 0) return;
    const last = lines.length - 1;
    const go = (index) => {
      index = Math.max(0, Math.min(last, index));
      if (event.shiftKey) selectRange(anchor >= 0 ? anchor : active, index);
      else if (!event.ctrlKey) selectOnly(index);
      setActive(index);
    };
    if (event.key === "ArrowDown") go(active + 1);
    else if (event.key === "ArrowUp") go(active - 1);
    else if (event.key === "Home") go(0);
    else if (event.key === "End") go(last);
    else if (event.key === "PageDown") go(active + visibleLines);
    else if (event.key === "PageUp") go(active - visibleLines);
    else if (event.key === " " && active >= 0) toggle(active);
    else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "a") {
      selectRange(0, last);
    } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c") {
      // The selected lines, or the whole row when none is selected.
      copyRow(selected.size > 0 ? "selected" : "whole", false);
    } else {
      return;
    }
    event.preventDefault();
  });

  onContextMenu(list, (at) => {
    const current = core.showsCurrent("Row", "", { n: n.value });
    openMenu([
      { caption: text("copyRow"), enabled: lines.length > 0, action: () => copyRow("whole", false) },
      {
        caption: text("copySelectedLines"),
        enabled: selected.size > 0,
        action: () => copyRow("selected", false),
      },
      {
        caption: text("copyExactRow"),
        enabled: lines.length > 0 && core.rowHasExactCounts(),
        action: () => copyRow("whole", true),
      },
      {
        caption: text("showCalculation"),
        enabled: current,
        action: () => showCalculation({
          id: "Row", boxText: "", now: { n: n.value }, rowLine: active >= 0 ? active : undefined,
        }),
      },
    ], at);
  });
}
