// What the page's tests share: the site served on a free port of localhost
// (stopped at the end), Debian's Chromium headless through playwright-core,
// and a page opened and ready.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
// The built site: TOVAN_SITE, or where scripts/build-web puts it.
export const siteDir = resolve(process.env.TOVAN_SITE ?? join(root, "build-web/site"));

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// Serves folder on 127.0.0.1 at a free port (or at port, to serve another
// version of the site at the same origin); every request is recorded.
export async function serve(folder = siteDir, port = 0) {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push(request.url);
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    let file = normalize(join(folder, path));
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(port, "127.0.0.1", done));
  const address = server.address();
  return {
    url: `http://127.0.0.1:${address.port}/`,
    port: address.port,
    requests,
    stop: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

// Debian's Chromium: CHROMIUM, or chromium on the PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on the PATH (scripts/install-deps installs it)");
}

export function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true });
}

// A page of the site at url, once its calculators are ready; errors of the
// page fail the test that reads pageErrors.
export async function openPage(browser, url, { viewport = { width: 1024, height: 768 },
  context: given } = {}) {
  const context = given ?? await browser.newContext({ viewport });
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  page.pageErrors = [];
  page.on("pageerror", (error) => page.pageErrors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") page.pageErrors.push(message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return page;
}

// The boxes of a section by its accessible names.
export function sectionName(section) {
  return {
    V: "Variacions", VR: "Variacions amb repetició", P: "Permutacions",
    PR: "Permutacions amb repetició", C: "Combinacions", CR: "Combinacions amb repetició",
  }[section];
}

// The shared counting cases (tests/support/cases.h), as tovan-web-cases
// writes them: TOVAN_WEB_CASES, or the release build's.
export function loadCases() {
  const program = process.env.TOVAN_WEB_CASES ?? join(root, "build/tests/tovan-web-cases");
  return JSON.parse(execFileSync(program, { encoding: "utf8" }));
}

// The page's element of a control, by its accessible name.
export function byName(page, name) {
  return page.locator(`[aria-label="${name}"]`);
}

// The warning that a press opened: its title, its text and where the focus is.
export async function openWarning(page) {
  const dialog = page.locator('dialog[role="alertdialog"][open]');
  await dialog.waitFor();
  return {
    dialog,
    title: await dialog.locator(".dialog-title").textContent(),
    message: await dialog.locator(".message").textContent(),
    focused: await page.evaluate(() => document.activeElement.textContent),
  };
}

// One page of the site for a test file: the server, the browser and the
// page opened before its tests, all stopped after them. clipboard: the
// page may read and write the clipboard. The returned object's ready
// gives the page once it is open (node's hooks at the top of a file do not
// wait for each other); its server and requested (every URL the page asked
// for) are set by then.
export function sharedPage({ clipboard = false, acceptDownloads = false,
  viewport = { width: 1024, height: 768 } } = {}) {
  const shared = { requested: [] };
  let opened;
  let failed;
  shared.ready = new Promise((resolve, reject) => {
    opened = resolve;
    failed = reject;
  });
  before(async () => {
    try {
      await open();
      opened(shared.page);
    } catch (error) {
      failed(error);
      throw error;
    }
  });
  async function open() {
    shared.server = await serve();
    shared.browser = await launch();
    const context = await shared.browser.newContext({ viewport, acceptDownloads });
    if (clipboard)
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: shared.server.url });
    context.on("request", (request) => shared.requested.push(request.url()));
    shared.page = await openPage(shared.browser, shared.server.url, { context });
  }
  after(async () => {
    await shared.ready.catch(() => {});
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}
