// "Mostra el càlcul…": the working of C(52,5); the arrangements of P 7 in
// pages as the sheet scrolls; copied, printed and saved whole.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { byName, sharedPage } from "./support.mjs";

const shared = sharedPage({ clipboard: true, acceptDownloads: true });
let page;

before(async () => {
  page = await shared.ready;
});

async function showCalculation(section, m, n) {
  if (m !== null) await byName(page, `m de ${section}`).fill(m);
  await byName(page, `n de ${section}`).fill(n);
  await byName(page, `Calcula ${section}`).click();
  await byName(page, `Resultat de ${section}`).click({ button: "right" });
  await page.getByRole("menuitem", { name: "Mostra el càlcul…" }).click();
  const dialog = page.getByRole("dialog", { name: "Càlcul" });
  await dialog.waitFor();
  return dialog;
}

const sheetLines = async (dialog) =>
  (await dialog.getByRole("document", { name: "Càlcul" }).textContent()).split("\n");

describe("the working", () => {
  it("of C(52,5), which counts its hands and lists none of them", async () => {
    const dialog = await showCalculation("Combinacions", "52", "5");
    const lines = await sheetLines(dialog);
    assert.equal(lines[0], "C52,5 = 52! / (5!·47!) = 52·51·50·49·48 / 5! = 311875200 / 120 = 2598960");
    assert.ok(lines.some((line) => line.includes("2598960 agrupacions")), lines.join("\n"));
    assert.ok(lines.some((line) => line.includes("no es llisten")), lines.join("\n"));
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Càlcul");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Resultat de Combinacions");
  });

  it("of P 7 lists its 5040 orderings a page at a time", async () => {
    const dialog = await showCalculation("Permutacions", null, "7");
    const first = await sheetLines(dialog);
    assert.equal(first[0], "P7 = 7! = 7·6·5·4·3·2·1 = 5040");
    assert.ok(first.length < 1000, `${first.length} lines at first`);
    assert.ok(first.includes("1. abcdefg"));
    const scroller = dialog.locator(".sheet-scroller");
    for (let i = 0; i < 40; ++i) {
      const lines = await sheetLines(dialog);
      if (lines.at(-1) === "5040. gfedcba") break;
      await scroller.evaluate((element) => {
        element.scrollTop = element.scrollHeight;
      });
      await page.waitForTimeout(50);
    }
    const all = await sheetLines(dialog);
    assert.equal(all.at(-1), "5040. gfedcba");
    assert.ok(all.includes("501. afbgdce"));
    assert.equal(all.filter((line) => /^\d+\. /.test(line)).length, 5040);
  });

  it("copies and saves the whole text", async () => {
    const dialog = page.getByRole("dialog", { name: "Càlcul" });
    await dialog.getByRole("button", { name: "Copia-ho tot" }).click();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      dialog.getByRole("button", { name: "Desa…" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "Càlcul P7.txt");
    const stream = await download.createReadStream();
    const chunks = [];
    for await (const chunk of stream) chunks.push(chunk);
    const saved = Buffer.concat(chunks).toString("utf8");
    assert.equal(saved, copied);
    assert.ok(saved.startsWith("P7 = 7! = 7·6·5·4·3·2·1 = 5040\n"));
    assert.ok(saved.includes("\n5040. gfedcba"));
  });

  it("prints the whole text alone", async () => {
    const dialog = page.getByRole("dialog", { name: "Càlcul" });
    await page.evaluate(() => {
      window.print = () => {
        window.printed = {
          printing: document.body.classList.contains("printing-calculation"),
          text: document.getElementById("print-sheet").textContent,
        };
      };
    });
    await dialog.getByRole("button", { name: "Imprimeix…" }).click();
    const printed = await page.evaluate(() => window.printed);
    assert.ok(printed.printing);
    assert.ok(printed.text.startsWith("P7 = 7!"));
    assert.ok(printed.text.includes("5040. gfedcba"));
    // The print style sheet shows that sheet and nothing else.
    await page.evaluate(() => document.body.classList.add("printing-calculation"));
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.locator("#form").isVisible(), false);
    assert.equal(await page.locator("#print-sheet").isVisible(), true);
    await page.emulateMedia({ media: "screen" });
    await page.evaluate(() => document.body.classList.remove("printing-calculation"));
    await dialog.getByRole("button", { name: "Tanca" }).click();
    await dialog.waitFor({ state: "detached" });
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
