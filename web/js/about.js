// "Quant a  Tovan": the program's icon, title, version and description.
import { makeButton, makeDialog, showModal } from "./dialogs.js";

function paragraph(className, text) {
  const element = document.createElement("p");
  element.className = className;
  element.textContent = text;
  return element;
}

export function makeAbout({ about, iconUrl }) {
  return function showAbout() {
    const dialog = makeDialog(about.title, "about");
    const icon = document.createElement("img");
    icon.src = iconUrl;
    icon.alt = "";
    icon.width = 32;
    icon.height = 32;
    const ok = makeButton(about.ok, () => dialog.close());
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    buttons.append(ok);
    dialog.append(icon,
      paragraph("about-title", about.applicationTitle),
      paragraph("about-version", about.version),
      paragraph("about-description", about.description),
      paragraph("about-disclaimer", about.disclaimer),
      buttons);
    showModal(dialog, ok).then(() => dialog.remove());
  };
}
