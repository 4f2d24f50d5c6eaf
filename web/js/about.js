// "Quant a  Tovan": the program's icon, title, version and description.
import { makeButton, makeDialog, showModal } from "./dialogs.js";

export function makeAbout({ about, iconUrl }) {
  return function showAbout() {
    const dialog = makeDialog(about.title, "about");
    const icon = document.createElement("img");
    icon.src = iconUrl;
    icon.alt = "";
    icon.width = 32;
    icon.height = 32;
    const title = document.createElement("p");
    title.className = "about-title";
    title.textContent = about.applicationTitle;
    const version = document.createElement("p");
    version.className = "about-version";
    version.textContent = about.version;
    const description = document.createElement("p");
    description.className = "about-description";
    description.textContent = about.description;
    const disclaimer = document.createElement("p");
    disclaimer.className = "about-disclaimer";
    disclaimer.textContent = about.disclaimer;
    const ok = makeButton(about.ok, () => dialog.close());
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    buttons.append(ok);
    dialog.append(icon, title, version, description, disclaimer, buttons);
    showModal(dialog, ok).then(() => dialog.remove());
  };
}
