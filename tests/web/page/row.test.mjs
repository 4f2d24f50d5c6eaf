// The binomial row: "Ok>" lists row n as a list whose lines say their
// index and count; n = 4, 170 and 1000 (which stops where a count leaves
// the double range, then warns); the row copied.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { byName, openWarning, sharedPage } from "./support.mjs";

const shared = sharedPage({ clipboard: true });
let page;

before(async () => {
  page = await shared.ready;
});

const list = () => page.getByRole("listbox", { name: "Fila del Binomi de Newton" });

async function listRow(n) {
  await byName(page, "n del Binomi de Newton").fill(n);
  await byName(page, "Llista la fila del Binomi de Newton").click();
}

describe("the binomial row", () => {
  it("lists row 4, each line saying its index and count", async () => {
    await listRow("4");
    const options = list().getByRole("option");
    assert.deepEqual(await options.allTextContents(),
      [" 0       1", " 1       4", " 2       6", " 3       4", " 4       1"]);
    assert.deepEqual(await options.evaluateAll((all) => all.map((o) => o.getAttribute("aria-label"))),
      ["i 0: 1", "i 1: 4", "i 2: 6", "i 3: 4", "i 4: 1"]);
    await page.waitForFunction(() => document.getElementById("announcer").textContent !== "");
    assert.equal(await page.getByRole("status").textContent(), "Resultat: la fila té 5 línies");
    const snapshot = await list().ariaSnapshot();
    assert.match(snapshot, /option "i 2: 6"/);
    // Sized as the window sizes it: 225 twips for each of the 5 lines.
    const scale = await page.evaluate(() =>
      Number(getComputedStyle(document.getElementById("form")).getPropertyValue("--u")));
    const { height } = await list().boundingBox();
    assert.ok(Math.abs(height - 1125 / 15 * scale) < 1, `${height}`);
  });

  it("copies the row, or the lines selected from the keyboard", async () => {
    await list().focus();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Shift+ArrowDown");
    assert.deepEqual(await list().locator('[aria-selected="true"]').allTextContents(),
      [" 1       4", " 2       6"]);
    await page.keyboard.press("Control+C");
    const selected = await page.evaluate(() => navigator.clipboard.readText());
    assert.deepEqual(selected.trim().split("\n").map((line) => line.split("\t")), [["1", "4"], ["2", "6"]]);
    await page.keyboard.press("Shift+F10");
    await page.getByRole("menuitem", { name: "Copia la fila", exact: true }).click();
    const whole = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(whole.trim().split("\n").length, 5);
  });

  it("lists row 170 whole, its middle in exponent form", async () => {
    await listRow("170");
    const texts = await list().getByRole("option").allTextContents();
    assert.equal(texts.length, 171);
    assert.equal(texts[0], " 0       1");
    assert.equal(texts[170], " 170       1");
    assert.match(texts[85], /^ 85       \d\.\d+E\+49$/);
  });

  it("stops row 1000 where a count leaves the double range, then warns", async () => {
    await listRow("1000");
    const warning = await openWarning(page);
    assert.equal(warning.title, "Binomi de Newton");
    assert.equal(warning.message, "n ha de ser un enter positiu");
    assert.equal(await list().getByRole("option").count(), 104);
    await page.keyboard.press("Enter");
    await warning.dialog.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Llista la fila del Binomi de Newton");
    assert.equal(await list().getByRole("option").count(), 104);
  });

  it("keeps its lines after a refused n", async () => {
    await listRow("abc");
    const warning = await openWarning(page);
    await page.keyboard.press("Escape");
    await warning.dialog.waitFor({ state: "detached" });
    assert.equal(await list().getByRole("option").count(), 104);
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
