// Offline: the service worker keeps the page working with the server
// stopped (the HTTP cache off, so that only the worker can answer), a new
// version of the site replaces the old cache on the next visit, and the
// single file works from file:// without asking anything of anywhere.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, it } from "node:test";
import { byName, launch, openPage, serve, siteDir } from "./support.mjs";

let browser;
const folders = [];

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

function copyOfSite() {
  const folder = mkdtempSync(join(tmpdir(), "tovan-site-"));
  folders.push(folder);
  cpSync(siteDir, folder, { recursive: true });
  return folder;
}

// Until the service worker controls the page.
async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  }
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

async function computesC52(page) {
  await byName(page, "m de Combinacions").fill("5");
  await byName(page, "n de Combinacions").fill("2");
  await byName(page, "Calcula Combinacions").click();
  assert.equal(await byName(page, "Resultat de Combinacions").inputValue(), " 10");
}

describe("the service worker", () => {
  it("keeps the page working once the server has stopped", async () => {
    const server = await serve();
    const page = await openPage(browser, server.url);
    await controlled(page);
    await server.stop();
    const session = await page.context().newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    await computesC52(page);
    // A new tab too.
    const tab = await openPage(browser, server.url, { context: page.context() });
    await computesC52(tab);
    assert.deepEqual([...page.pageErrors, ...tab.pageErrors], []);
    await page.context().close();
  });

  it("replaces the old version's cache on the next visit", async () => {
    const first = copyOfSite();
    const server = await serve(first);
    const page = await openPage(browser, server.url);
    await controlled(page);
    const oldCaches = await page.evaluate(() => caches.keys());
    assert.equal(oldCaches.length, 1);
    await server.stop();

    // The next version: a changed page, and so a new version in sw.js.
    const second = copyOfSite();
    const worker = join(second, "sw.js");
    const version = /const version = "([0-9a-f]+)";/.exec(readFileSync(worker, "utf8"))[1];
    writeFileSync(worker, readFileSync(worker, "utf8").replace(version, `${version.slice(0, 8)}00000000`));
    writeFileSync(join(second, "css/tovan.css"),
      `${readFileSync(join(second, "css/tovan.css"), "utf8")}\n#form { --next-version: 1; }\n`);
    const next = await serve(second, server.port);
    try {
      await page.reload();
      const newName = `tovan-${version.slice(0, 8)}00000000`;
      let names = [];
      for (let tries = 0; tries < 100; ++tries) {
        names = await page.evaluate(() => caches.keys());
        if (names.length === 1 && names[0] === newName) break;
        await page.waitForTimeout(50);
      }
      assert.deepEqual(names, [newName]);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
      assert.equal(await page.evaluate(() =>
        getComputedStyle(document.getElementById("form")).getPropertyValue("--next-version").trim()), "1");
    } finally {
      await page.context().close();
      await next.stop();
    }
  });
});

describe("the installed app", () => {
  it("has what Chromium needs to install the site", async () => {
    const server = await serve();
    try {
      const page = await openPage(browser, server.url);
      await controlled(page);
      const session = await page.context().newCDPSession(page);
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      // A test's browser context is a private one, where nothing installs.
      assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
      const { url, data } = await session.send("Page.getAppManifest");
      assert.equal(url, `${server.url}manifest.webmanifest`);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, "Tovan");
      assert.equal(manifest.display, "standalone");
      assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512", "any"]);
      await page.context().close();
    } finally {
      await server.stop();
    }
  });
});

describe("the single file", () => {
  it("works from file://, asking nothing of anywhere", async () => {
    const folder = mkdtempSync(join(tmpdir(), "tovan-file-"));
    folders.push(folder);
    // Alone, as a teacher copies it.
    cpSync(join(siteDir, "tovan.html"), join(folder, "tovan.html"));
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const requested = [];
    context.on("request", (request) => requested.push(request.url()));
    const page = await openPage(browser, pathToFileURL(join(folder, "tovan.html")).href, { context });
    await computesC52(page);
    await byName(page, "n del Binomi de Newton").fill("4");
    await byName(page, "Llista la fila del Binomi de Newton").click();
    assert.equal(await page.getByRole("option").count(), 5);
    for (const url of requested) assert.match(url, /^(file|data|blob):/);
    assert.match(await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute("content"),
      /default-src 'none'/);
    assert.deepEqual(page.pageErrors, []);
    await context.close();
  });
});
