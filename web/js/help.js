// "Ajuda": the help file docs/help/ajuda.html, which the window shows too,
// in a dialog; its guide's links (seccio:V and the like) close it and put
// the focus in the section's first box, its own links (#V) move within it.
import { makeButton, makeDialog, showModal } from "./dialogs.js";
import { text } from "./texts.js";

// The help's names of the sections, by the core's.
const helpSections = { V: "V", VR: "VR", P: "P", PR: "PR", C: "C", CR: "CR", binomi: "Row" };

// html: the help file's text, or a function that fetches it. firstBoxOf
// (section id) gives the box that a guide's link puts the focus in.
export function makeHelp({ html, firstBoxOf }) {
  let dialog = null;

  const build = (source) => {
    const page = new DOMParser().parseFromString(source, "text/html");
    const content = document.createElement("div");
    content.className = "help-text";
    content.lang = page.documentElement.lang || "ca";
    for (const anchor of page.querySelectorAll("a[name]")) {
      const target = anchor.parentElement;
      target.id = `ajuda-${anchor.getAttribute("name")}`;
      target.tabIndex = -1;
      anchor.remove();
    }
    page.querySelector("h1")?.remove();
    for (const link of page.querySelectorAll("a[href]")) {
      const href = link.getAttribute("href");
      if (href.startsWith("seccio:")) {
        const section = helpSections[href.slice("seccio:".length)];
        link.setAttribute("href", `#${section}`);
        link.dataset.section = section;
      } else if (href.startsWith("#")) {
        link.setAttribute("href", `#ajuda-${href.slice(1)}`);
        link.dataset.within = "true";
      }
    }
    content.append(...[...page.body.childNodes].map((node) => document.importNode(node, true)));
    content.addEventListener("click", (event) => {
      const link = event.target.closest("a[href]");
      if (!link) return;
      event.preventDefault();
      if (link.dataset.section) {
        dialog.close();
        firstBoxOf(link.dataset.section)?.focus();
      } else if (link.dataset.within) {
        const target = content.querySelector(link.getAttribute("href"));
        target?.scrollIntoView();
        target?.focus();
      }
    });
    dialog = makeDialog(text("helpTitle"), "help");
    const close = makeButton(text("close"), () => dialog.close());
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    buttons.append(close);
    dialog.append(content, buttons);
    return content;
  };

  return async function showHelp() {
    if (dialog?.open) return;
    if (!dialog) build(typeof html === "function" ? await html() : html);
    const content = dialog.querySelector(".help-text");
    content.scrollTop = 0;
    await showModal(dialog, dialog.querySelector(".help-text a[href]") ?? content);
  };
}
