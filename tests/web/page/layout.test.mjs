// The window's layout from its table on a wide screen, scaled to fit; the
// sections stacked on a phone held upright with no sideways scrolling;
// Tab in reading order; the controls' roles and names as the window's.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { byName, launch, openPage, serve, siteDir } from "./support.mjs";

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

describe("on a wide screen", () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url, { viewport: { width: 1280, height: 800 } });
  });

  it("places the controls at their twips, scaled to the viewport", async () => {
    const scale = await page.evaluate(() =>
      Number(getComputedStyle(document.getElementById("form")).getPropertyValue("--u")));
    const menubar = await page.locator("#menubar").boundingBox();
    assert.ok(Math.abs(scale - Math.min(1280 / 506, (800 - menubar.height) / 468)) < 0.001);
    const form = await page.locator("#form").boundingBox();
    for (const [name, left, top, width, height] of [
      ["m de Variacions", 960, 600, 495, 285],
      ["Calcula Combinacions", 2280, 3870, 495, 240],
      ["Resultat de Combinacions amb repetició", 2880, 4665, 2175, 285],
      ["Llista la fila del Binomi de Newton", 4200, 5595, 460, 320],
    ]) {
      const box = await byName(page, name).boundingBox();
      assert.ok(Math.abs(box.x - form.x - left / 15 * scale) < 1, `${name} left`);
      assert.ok(Math.abs(box.y - form.y - top / 15 * scale) < 1, `${name} top`);
      assert.ok(Math.abs(box.width - width / 15 * scale) < 1, `${name} width`);
      assert.ok(Math.abs(box.height - height / 15 * scale) < 1, `${name} height`);
    }
    const viewport = await page.evaluate(() => [document.documentElement.scrollWidth,
      document.documentElement.scrollHeight]);
    assert.ok(viewport[0] <= 1280 && viewport[1] <= 800, String(viewport));
  });

  it("goes by Tab section by section: m, n, =, result", async () => {
    await byName(page, "m de Variacions").focus();
    const order = ["m de Variacions"];
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
    }
    assert.deepEqual(order, [
      "m de Variacions", "n de Variacions", "Calcula Variacions", "Resultat de Variacions",
      "m de Variacions amb repetició", "n de Variacions amb repetició",
      "Calcula Variacions amb repetició", "Resultat de Variacions amb repetició",
      "n de Permutacions", "Calcula Permutacions", "Resultat de Permutacions",
      "m de Permutacions amb repetició", "Parts n1..nk de Permutacions amb repetició",
      "Calcula Permutacions amb repetició", "Resultat de Permutacions amb repetició",
      "m de Combinacions", "n de Combinacions", "Calcula Combinacions", "Resultat de Combinacions",
      "m de Combinacions amb repetició", "n de Combinacions amb repetició",
    ]);
  });

  it("names every control as the window does", async () => {
    const snapshot = await page.locator("#form").ariaSnapshot();
    for (const line of [
      'group "Variacions (Vm,n)"',
      'heading "Variacions (Vm,n)" [level=2]',
      'textbox "m de Variacions"',
      'button "Calcula Variacions"',
      'textbox "Resultat de Variacions"',
      'img "V igual a m per m menys 1, i així fins a m menys n més 1"',
      'combobox "Parts n1..nk de Permutacions amb repetició"',
      'button "Calcula Combinacions amb repetició"',
      'textbox "n del Binomi de Newton"',
      'button "Llista la fila del Binomi de Newton"',
      'listbox "Fila del Binomi de Newton"',
    ]) assert.ok(snapshot.includes(line), `${line}\n${snapshot}`);
    // The browser's own accessibility tree, as a screen reader gets it.
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send("Accessibility.getFullAXTree");
    const names = nodes.filter((node) => !node.ignored && node.name?.value)
      .map((node) => `${node.role.value}: ${node.name.value}`);
    for (const expected of ["textbox: Resultat de Permutacions",
      "button: Calcula Permutacions amb repetició", "combobox: Parts n1..nk de Permutacions amb repetició"])
      assert.ok(names.includes(expected), names.join("\n"));
    await session.detach();
  });

  it("gives every named control of the table its name and role", async () => {
    const layout = JSON.parse(readFileSync(join(siteDir, "layout.json"), "utf8"));
    const roles = { textBox: "textbox", button: "button", comboBox: "combobox",
      listBox: "listbox", formulaBox: "img" };
    const named = layout.controls.filter((control) => control.accessibleName);
    assert.equal(named.length, 33);
    for (const control of named) {
      const found = page.getByRole(roles[control.kind], { name: control.accessibleName, exact: true });
      assert.equal(await found.count(), 1, `${control.name}: ${control.accessibleName}`);
    }
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});

describe("the table of controls", () => {
  it("moves a control in the page where layout.json moves it", async () => {
    const folder = mkdtempSync(join(tmpdir(), "tovan-layout-"));
    try {
      cpSync(siteDir, folder, { recursive: true });
      const path = join(folder, "layout.json");
      const layout = JSON.parse(readFileSync(path, "utf8"));
      const box = layout.controls.find((control) => control.name === "Comb");
      box.left = 3300;
      box.top = 3900;
      box.width = 1500;
      writeFileSync(path, JSON.stringify(layout));
      const moved = await serve(folder);
      try {
        const context = await browser.newContext({ viewport: { width: 1012, height: 961 },
          serviceWorkers: "block" });
        const page = await openPage(browser, moved.url, { context });
        const form = await page.locator("#form").boundingBox();
        const result = await byName(page, "Resultat de Combinacions").boundingBox();
        // 1012 pixels wide: the window's 506 at twice its size.
        assert.ok(Math.abs(result.x - form.x - 3300 / 15 * 2) < 1);
        assert.ok(Math.abs(result.y - form.y - 3900 / 15 * 2) < 1);
        assert.ok(Math.abs(result.width - 1500 / 15 * 2) < 1);
        await context.close();
      } finally {
        await moved.stop();
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("on a phone held upright (360 × 740)", () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url, { viewport: { width: 360, height: 740 } });
  });

  it("stacks the sections, each whole, without sideways scrolling", async () => {
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
    const boxes = await page.locator("#form .section").evaluateAll((sections) =>
      sections.map((section) => {
        const box = section.getBoundingClientRect();
        const inner = [...section.querySelectorAll(".control")].map((e) => e.getBoundingClientRect());
        return { top: box.top, bottom: box.bottom, left: box.left, right: box.right,
          widest: Math.max(...inner.map((r) => r.right)), least: Math.min(...inner.map((r) => r.left)),
          lowest: Math.max(...inner.map((r) => r.bottom)) };
      }));
    assert.equal(boxes.length, 7);
    for (const [index, box] of boxes.entries()) {
      assert.ok(box.least >= 0 && box.widest <= 360, JSON.stringify(box));
      assert.ok(box.lowest <= box.bottom + 1, JSON.stringify(box));
      if (index > 0) assert.ok(box.top >= boxes[index - 1].bottom - 1, "stacked");
    }
  });

  it("keeps its calculators working", async () => {
    await byName(page, "m de Combinacions").fill("52");
    await byName(page, "n de Combinacions").fill("5");
    await byName(page, "n de Combinacions").press("Enter");
    assert.equal(await byName(page, "Resultat de Combinacions").inputValue(), " 2598960");
  });

  it("reports no errors", () => {
    assert.deepEqual(page.pageErrors, []);
  });
});
