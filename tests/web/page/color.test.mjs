// The background colour: the window's design colour with its captions, a
// chosen colour kept in the browser's storage across a reload, and the
// captions kept at WCAG 2.1 AA's contrast on it.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { sharedPage } from "./support.mjs";

const shared = sharedPage();
let page;

before(async () => {
  page = await shared.ready;
});

// Every caption on the background and in the formula boxes with the
// contrast it has and the one it needs.
function contrasts() {
  return page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (channels) => {
      const [r, g, b] = channels.map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => {
      const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (high + 0.05) / (low + 0.05);
    };
    const body = rgb(getComputedStyle(document.body).backgroundColor);
    return [...document.querySelectorAll("#form .label")].map((label) => {
      const style = getComputedStyle(label);
      const own = rgb(style.backgroundColor);
      const opaque = !style.backgroundColor.startsWith("rgba(0, 0, 0, 0)");
      const box = label.closest(".formulaBox");
      const behind = opaque ? own : box ? rgb(getComputedStyle(box).backgroundColor) : body;
      const points = parseFloat(style.fontSize) * 3 / 4 / parseFloat(getComputedStyle(document.getElementById("form")).getPropertyValue("--u"));
      const bold = Number(style.fontWeight) >= 700;
      const large = points >= 18 || (bold && points >= 14);
      return { text: label.textContent, contrast: ratio(rgb(style.color), behind), needed: large ? 3 : 4.5 };
    });
  });
}

describe("the background colour", () => {
  it("is the design's teal, every caption readable on it", async () => {
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
      "rgb(0, 192, 192)");
    const title = page.locator("#form .label", { hasText: "Variacions (Vm,n)" });
    assert.equal(await title.evaluate((e) => getComputedStyle(e).color), "rgb(128, 0, 0)");
    for (const caption of await contrasts())
      assert.ok(caption.contrast >= caption.needed, JSON.stringify(caption));
  });

  it("is chosen in the dialog Color and kept after a reload", async () => {
    await page.getByRole("button", { name: "Color" }).click();
    const dialog = page.getByRole("dialog", { name: "Color de fons" });
    await dialog.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
    assert.ok(await dialog.getByRole("radio", { name: "Fons original" }).isChecked());
    assert.ok(await dialog.getByRole("button", { name: "Triar" }).isVisible());
    await dialog.locator('input[type="color"]').fill("#202060");
    assert.ok(await dialog.getByRole("radio", { name: "Fons alternatiu" }).isChecked());
    await dialog.getByRole("button", { name: "OK" }).click();
    await dialog.waitFor({ state: "detached" });
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(await background(), "rgb(32, 32, 96)");
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    assert.equal(await background(), "rgb(32, 32, 96)");
    for (const caption of await contrasts())
      assert.ok(caption.contrast >= caption.needed, JSON.stringify(caption));
  });

  it("goes back to the design's colour with Fons original, which stays offered", async () => {
    await page.getByRole("button", { name: "Color" }).click();
    const dialog = page.getByRole("dialog", { name: "Color de fons" });
    assert.ok(await dialog.getByRole("radio", { name: "Fons alternatiu" }).isChecked());
    await dialog.getByRole("radio", { name: "Fons original" }).check();
    await dialog.getByRole("button", { name: "OK" }).click();
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
      "rgb(0, 192, 192)");
    await page.getByRole("button", { name: "Color" }).click();
    assert.equal(await page.locator('dialog input[type="color"]').inputValue(), "#202060");
    await page.getByRole("button", { name: "Surt" }).click();
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
