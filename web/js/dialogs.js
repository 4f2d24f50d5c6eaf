// Modal dialogs: the sections' warnings and the parts list's questions as
// the window's message boxes are (an alert dialog with its title, its text
// and its buttons, the focus on the first button, Esc and Enter close it,
// the focus goes back where it was), and the page's other windows.
let counter = 0;

// Shows dialog modally with the focus on focusTarget; resolves with the
// dialog's return value once it closes, the focus back where it was.
export function showModal(dialog, focusTarget) {
  const before = document.activeElement;
  if (!dialog.isConnected) document.body.append(dialog);
  dialog.returnValue = "";
  dialog.showModal();
  (focusTarget ?? dialog).focus();
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => {
      // Unless the command that closed it put the focus somewhere.
      const now = document.activeElement;
      const elsewhere = now && now !== document.body && !dialog.contains(now) && now !== before;
      if (!elsewhere && before && before.isConnected && typeof before.focus === "function")
        before.focus();
      resolve(dialog.returnValue);
    }, { once: true });
  });
}

// A dialog with a title (an h2) and an id for it, not yet shown.
export function makeDialog(title, className) {
  const dialog = document.createElement("dialog");
  dialog.className = className;
  const id = `dialog-${++counter}`;
  const heading = document.createElement("h2");
  heading.id = `${id}-title`;
  heading.className = "dialog-title";
  heading.textContent = title;
  dialog.setAttribute("aria-labelledby", heading.id);
  dialog.append(heading);
  return dialog;
}

export function makeButton(caption, onClick) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = caption;
  if (onClick) button.addEventListener("click", onClick);
  return button;
}

// A message box: its text (a line break is "\n" or "\r"), its title and
// its buttons, each with the value it closes with; Esc closes it with
// cancelValue. The first button has the focus.
function messageBox(kind, text, title, buttons, cancelValue) {
  const dialog = makeDialog(title, `message-box ${kind}`);
  dialog.setAttribute("role", "alertdialog");
  const message = document.createElement("p");
  message.id = `${dialog.getAttribute("aria-labelledby")}-text`;
  message.className = "message";
  message.textContent = text.replace(/\r\n?/g, "\n");
  dialog.setAttribute("aria-describedby", message.id);
  const row = document.createElement("div");
  row.className = "buttons";
  const elements = buttons.map(({ caption, value }) => {
    const button = makeButton(caption, () => dialog.close(value));
    row.append(button);
    return button;
  });
  dialog.append(message, row);
  dialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    dialog.close(cancelValue);
  });
  return showModal(dialog, elements[0]).then((value) => {
    dialog.remove();
    return value;
  });
}

// A warning: one button ("D'acord").
export function warn(text, title, buttonCaption) {
  return messageBox("warning", text, title, [{ caption: buttonCaption, value: "ok" }], "ok")
    .then(() => undefined);
}

// A question with Yes and No; true for Yes. Esc answers No.
export async function ask(text, title, yesCaption, noCaption) {
  const value = await messageBox("question", text, title,
    [{ caption: yesCaption, value: "yes" }, { caption: noCaption, value: "no" }], "no");
  return value === "yes";
}
