// "Ajuda": the window's help file in the page; its guide's links put the
// focus in the section's first box, its own links move within it.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { sharedPage } from "./support.mjs";

const shared = sharedPage();
let page;

before(async () => {
  page = await shared.ready;
});

const focusedName = () => page.evaluate(() => document.activeElement.getAttribute("aria-label"));

async function openHelp() {
  await page.keyboard.press("F1");
  const dialog = page.getByRole("dialog", { name: "Ajuda" });
  await dialog.waitFor();
  return dialog;
}

describe("the help", () => {
  it("opens with F1, from the help file", async () => {
    const dialog = await openHelp();
    assert.ok(await dialog.getByRole("heading", { name: "Quin recompte he de fer?" }).isVisible());
    assert.ok(await dialog.getByRole("heading", { name: "Combinacions, C(m,n)" }).count() === 1);
  });

  for (const [link, box] of [
    ["combinacions, C(m,n)", "m de Combinacions"],
    ["permutacions, P(n)", "n de Permutacions"],
    ["permutacions amb repetició, PR(m; n1..nk)", "m de Permutacions amb repetició"],
    ["fila del binomi de Newton", "n del Binomi de Newton"],
  ]) {
    it(`"${link}" puts the focus in "${box}"`, async () => {
      const dialog = await openHelp();
      await dialog.getByRole("link", { name: link, exact: true }).click();
      await dialog.waitFor({ state: "hidden" });
      assert.equal(await focusedName(), box);
    });
  }

  it("moves within itself to a section's explanation", async () => {
    const dialog = await openHelp();
    await dialog.getByRole("link", { name: "com funciona" }).nth(3).click();
    assert.equal(await page.evaluate(() => document.activeElement.textContent),
      "Permutacions amb repetició, PR(m; n1..nk)");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "hidden" });
  });

  it("opens from the menu Info too", async () => {
    await page.getByRole("button", { name: "Info" }).click();
    await page.getByRole("menuitem", { name: "Ajuda" }).click();
    const dialog = page.getByRole("dialog", { name: "Ajuda" });
    await dialog.waitFor();
    await dialog.getByRole("button", { name: "Tanca" }).click();
    await dialog.waitFor({ state: "hidden" });
  });

  it("shows the About text with the version", async () => {
    await page.getByRole("button", { name: "Info" }).click();
    await page.getByRole("menuitem", { name: "Quant a..." }).click();
    const dialog = page.getByRole("dialog", { name: "Quant a  Tovan" });
    await dialog.waitFor();
    const text = await dialog.textContent();
    for (const part of ["Tovan", "Versió 1.0.0", "Càlcul variacions, permutacions, combinacions..."])
      assert.ok(text.includes(part), text);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "detached" });
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
