// "Càlcul": the working of a count and the arrangements it counts, the
// arrangements fetched from the core a page at a time as the sheet scrolls
// (never the whole list at once); the whole text is copied, printed with
// the browser's print (the print style sheet shows the sheet alone) and
// saved as a text file.
import { makeButton, makeDialog, showModal } from "./dialogs.js";
import { text } from "./texts.js";

const pageLines = 500;

export function makeCalculation({ core, copyText }) {
  let dialog = null;

  return async function showCalculation({ id, boxText, now, rowLine }) {
    const calculation = core.calculation(id, boxText, now, rowLine);
    if (!calculation) return;
    dialog?.remove();
    dialog = makeDialog(text("calculationTitle"), "calculation");
    const sheet = document.createElement("pre");
    sheet.className = "sheet";
    sheet.tabIndex = 0;
    sheet.setAttribute("role", "document");
    sheet.setAttribute("aria-label", text("calculationTitle"));
    sheet.textContent = calculation.lines.join("\n");
    const sentinel = document.createElement("div");
    sentinel.className = "sentinel";
    let next = 0;
    let done = !calculation.arrangementsListed;
    const more = () => {
      if (done) return;
      const page = core.arrangements(id, boxText, now, next, pageLines, rowLine);
      if (page.length > 0) sheet.append("\n" + page.join("\n"));
      next += page.length;
      if (page.length < pageLines) done = true;
    };
    const wholeText = () => core.calculationText(id, boxText, now, rowLine) ?? sheet.textContent;
    const scroller = document.createElement("div");
    scroller.className = "sheet-scroller";
    scroller.append(sheet, sentinel);
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) more();
    }, { root: scroller, rootMargin: "400px" });
    observer.observe(sentinel);
    more();

    const buttons = document.createElement("div");
    buttons.className = "buttons";
    buttons.append(
      makeButton(text("copyAll"), () => copyText(wholeText())),
      makeButton(text("print"), () => print(wholeText())),
      makeButton(text("save"), () => save(wholeText(),
        text("calculationFileName").replace("{problem}", problemOf(calculation.lines)))),
      makeButton(text("close"), () => dialog.close()),
    );
    dialog.append(scroller, buttons);
    await showModal(dialog, sheet);
    observer.disconnect();
    dialog.remove();
    dialog = null;
  };
}

// The browser's print of the whole working, on a sheet of its own.
function print(whole) {
  const sheet = document.getElementById("print-sheet");
  sheet.textContent = whole;
  document.body.classList.add("printing-calculation");
  const done = () => {
    document.body.classList.remove("printing-calculation");
    sheet.textContent = "";
  };
  addEventListener("afterprint", done, { once: true });
  window.print();
}

// The problem a working solves, as its first step writes it ("C52,5"),
// which names the file saved as the window names it.
function problemOf(lines) {
  return (lines[0] ?? "").split(" = ")[0];
}

// A download of the whole working as UTF-8 text.
function save(whole, fileName) {
  const url = URL.createObjectURL(new Blob([whole], { type: "text/plain;charset=utf-8" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
