// Every shared case through the page's boxes and "=", as a user types it;
// the warnings as alert dialogs, with their focus; Enter in a box; the
// live region; the exact value copied; nothing requested from elsewhere.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { byName, loadCases, openWarning, sectionName, sharedPage } from "./support.mjs";

const shared = sharedPage({ clipboard: true });
let page;

before(async () => {
  page = await shared.ready;
});

async function typeInto(name, value) {
  await byName(page, name).fill(value);
}

// The parts one by one into PR's parts box, each with Enter.
async function enterParts(parts) {
  const field = page.getByRole("combobox", { name: "Parts n1..nk de Permutacions amb repetició" });
  for (const part of parts) {
    await field.fill(part);
    await field.press("Enter");
  }
}

describe("the shared cases, typed into the page", () => {
  // Those with an empty part aside: the parts box takes no empty line.
  const cases = loadCases().filter((row) => !(row.section === "PR" && row.n.includes("")));

  it("covers every section", () => {
    assert.deepEqual([...new Set(cases.map((row) => row.section))].sort(),
      ["C", "CR", "P", "PR", "V", "VR"]);
  });

  for (const row of cases) {
    it(row.tag, async () => {
      if (row.section === "PR") {
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
      }
      const name = sectionName(row.section);
      const result = byName(page, `Resultat de ${name}`);
      // As an earlier request of the section left it.
      await result.evaluate((box) => {
        box.value = " 7";
      });
      if (row.section !== "P") await typeInto(`m de ${name}`, row.m);
      if (row.section === "PR") await enterParts(row.n);
      else await typeInto(`n de ${name}`, row.n[0]);
      await byName(page, `Calcula ${name}`).click();
      if (row.warning === "") {
        assert.equal(await result.inputValue(), row.shown);
        assert.equal(await page.locator("dialog[open]").count(), 0);
        return;
      }
      const warning = await openWarning(page);
      assert.equal(warning.title, row.warning);
      assert.equal(warning.message, row.message.replaceAll("\r", "\n"));
      assert.equal(warning.focused, "D'acord");
      await page.keyboard.press("Enter");
      await warning.dialog.waitFor({ state: "detached" });
      assert.equal(await result.inputValue(), " 7");
    });
  }
});

describe("a warning", () => {
  it("is an alert dialog named by its title, closed by Esc, the focus back in the box", async () => {
    const box = byName(page, "m de Variacions");
    await box.fill("2");
    await typeInto("n de Variacions", "5");
    await box.focus();
    await box.press("Enter");
    const warning = await openWarning(page);
    assert.equal(await warning.dialog.getAttribute("aria-modal") ?? "modal", "modal");
    const snapshot = await page.locator("body").ariaSnapshot();
    assert.match(snapshot, /alertdialog "Vm,n"/);
    assert.match(snapshot, /button "D'acord"/);
    await page.keyboard.press("Escape");
    await warning.dialog.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "m de Variacions");
  });

  it("keeps the result box's earlier count", async () => {
    await typeInto("m de Combinacions", "5");
    await typeInto("n de Combinacions", "2");
    await byName(page, "Calcula Combinacions").click();
    assert.equal(await byName(page, "Resultat de Combinacions").inputValue(), " 10");
    await typeInto("m de Combinacions", "abc");
    await byName(page, "Calcula Combinacions").click();
    const warning = await openWarning(page);
    assert.equal(warning.title, "Cm,n");
    await page.keyboard.press("Enter");
    await warning.dialog.waitFor({ state: "detached" });
    assert.equal(await byName(page, "Resultat de Combinacions").inputValue(), " 10");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Calcula Combinacions");
  });
});

describe("Enter in an operand box", () => {
  it("presses its section's =, and the live region says the outcome", async () => {
    await typeInto("m de Variacions", "5");
    await typeInto("n de Variacions", "2");
    await byName(page, "n de Variacions").press("Enter");
    assert.equal(await byName(page, "Resultat de Variacions").inputValue(), " 20");
    const region = page.getByRole("status");
    assert.equal(await region.getAttribute("aria-live"), "polite");
    await page.waitForFunction(() => document.getElementById("announcer").textContent !== "");
    assert.equal(await region.textContent(), "Resultat: 20");
    assert.equal(await byName(page, "Calcula Variacions").getAttribute("aria-description"),
      "Resultat: 20");
  });

  it("of P presses P's =", async () => {
    await typeInto("n de Permutacions", "5");
    await byName(page, "n de Permutacions").press("Enter");
    assert.equal(await byName(page, "Resultat de Permutacions").inputValue(), " 120");
  });
});

describe("a result box's context menu", () => {
  it("copies the exact value of a rounded count", async () => {
    await typeInto("n de Permutacions", "20");
    await byName(page, "Calcula Permutacions").click();
    const result = byName(page, "Resultat de Permutacions");
    assert.equal(await result.inputValue(), " 2.43290200817664E+18");
    assert.equal(await result.getAttribute("aria-description"),
      "Valor exacte: 2432902008176640000 (el valor mostrat és arrodonit)");
    await result.focus();
    await page.keyboard.press("Shift+F10");
    const menu = page.getByRole("menu");
    await menu.getByRole("menuitem", { name: "Copia el valor exacte" }).click();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "2432902008176640000");
  });

  it("offers nothing once the operands changed", async () => {
    await typeInto("n de Permutacions", "21");
    const result = byName(page, "Resultat de Permutacions");
    await result.click({ button: "right" });
    const menu = page.getByRole("menu");
    for (const name of ["Copia el valor exacte", "Mostra el càlcul…"])
      assert.equal(await menu.getByRole("menuitem", { name }).getAttribute("aria-disabled"), "true");
    await page.keyboard.press("Escape");
    assert.equal(await menu.count(), 0);
  });
});

describe("the site", () => {
  it("asks nothing of any other place", () => {
    assert.ok(shared.requested.length > 0);
    for (const url of shared.requested) assert.ok(url.startsWith(shared.server.url), url);
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
