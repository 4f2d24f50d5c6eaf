// PR's parts box: a part added with Enter, a picked part changed, a part
// removed after the window's question (Yes and No), the list emptied from
// the context menu; PR reads the list.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { byName, sharedPage } from "./support.mjs";

const shared = sharedPage();
let page;
let field;

before(async () => {
  page = await shared.ready;
  field = page.getByRole("combobox", { name: "Parts n1..nk de Permutacions amb repetició" });
});

const lines = () => page.locator("#parts-list [role=option]").allTextContents();
const said = async (text) => {
  await page.waitForFunction((expected) =>
    document.getElementById("announcer").textContent === expected, text);
};

async function add(part) {
  await field.fill(part);
  await field.press("Enter");
}

// Picks the line at index from the keyboard: the list opens on the
// picked line (or the first), the arrows move, Enter picks.
async function pick(index) {
  // A question's dialog gives the focus back as it goes: the keys wait
  // until the field holds it and its list is open.
  const handle = await field.elementHandle();
  await field.focus();
  await page.waitForFunction((element) => document.activeElement === element, handle);
  await field.press("ArrowDown");
  await page.waitForFunction((element) => element.getAttribute("aria-expanded") === "true", handle);
  for (let i = 0; i < index; ++i) await field.press("ArrowDown");
  await field.press("Enter");
}

async function question() {
  const dialog = page.locator('dialog[role="alertdialog"][open]');
  await dialog.waitFor();
  return {
    dialog,
    title: await dialog.locator(".dialog-title").textContent(),
    text: await dialog.locator(".message").textContent(),
    buttons: await dialog.getByRole("button").allTextContents(),
    focused: await page.evaluate(() => document.activeElement.textContent),
  };
}

describe("the parts box", () => {
  it("adds each part with Enter and empties its field", async () => {
    await add("2");
    await said("Part afegida: 2; 1 part");
    await add("3");
    await said("Part afegida: 3; 2 parts");
    assert.deepEqual(await lines(), ["2", "3"]);
    assert.equal(await field.inputValue(), "");
    assert.equal(await field.getAttribute("aria-description"), "2 parts");
  });

  it("computes PR from its lines", async () => {
    await byName(page, "m de Permutacions amb repetició").fill("5");
    await byName(page, "Calcula Permutacions amb repetició").click();
    assert.equal(await byName(page, "Resultat de Permutacions amb repetició").inputValue(), " 10");
  });

  it("changes a picked part", async () => {
    await pick(1);
    assert.equal(await field.inputValue(), "3");
    await field.fill("4");
    await field.press("Enter");
    await said("Part canviada: 4; 2 parts");
    assert.deepEqual(await lines(), ["2", "4"]);
    assert.equal(await field.inputValue(), "");
  });

  it("asks before it removes a picked part whose field is emptied; No keeps it", async () => {
    await pick(0);
    assert.equal(await field.inputValue(), "2");
    await field.fill("");
    const asked = await question();
    assert.equal(asked.title, "Confirmar eliminar");
    assert.equal(asked.text, "Eliminar 2?");
    assert.deepEqual(asked.buttons, ["Sí", "No"]);
    assert.equal(asked.focused, "Sí");
    await asked.dialog.getByRole("button", { name: "No" }).click();
    await asked.dialog.waitFor({ state: "detached" });
    assert.deepEqual(await lines(), ["2", "4"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), "parts-field");
  });

  it("keeps it when Esc answers the question", async () => {
    await pick(1);
    await field.fill("");
    const asked = await question();
    assert.equal(asked.text, "Eliminar 4?");
    await page.keyboard.press("Escape");
    await asked.dialog.waitFor({ state: "detached" });
    assert.deepEqual(await lines(), ["2", "4"]);
  });

  it("removes it after Yes", async () => {
    await pick(0);
    await field.fill("");
    const asked = await question();
    await page.keyboard.press("Enter");
    await asked.dialog.waitFor({ state: "detached" });
    await said("Part eliminada: 2; 1 part");
    assert.deepEqual(await lines(), ["4"]);
  });

  it("picks a part with the pointer too", async () => {
    await page.locator(".combo-toggle").click();
    await page.locator("#parts-list [role=option]", { hasText: "4" }).click();
    assert.equal(await field.inputValue(), "4");
    await field.press("Escape");
    await field.fill("5");
    await field.press("Enter");
    assert.deepEqual(await lines(), ["5"]);
  });

  it("empties the whole list from its context menu, after its question", async () => {
    await add("1");
    await field.focus();
    await page.keyboard.press("Shift+F10");
    await page.getByRole("menuitem", { name: "Buida la llista" }).click();
    const asked = await question();
    assert.equal(asked.title, "Confirmar buidar");
    assert.equal(asked.text, "Buidar la llista de parts?");
    await asked.dialog.getByRole("button", { name: "Sí" }).click();
    await said("Llista buidada; Cap part");
    assert.deepEqual(await lines(), []);
    assert.equal(await field.getAttribute("aria-description"), "Cap part");
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
