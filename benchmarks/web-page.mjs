#!/usr/bin/env node
// The page's figures in headless Chromium on localhost, over RUNS cold
// loads (a new browser context each, no service worker, no cache): the
// time from navigation to the calculators ready, to the first result
// (C(5,2) pressed as soon as they are) and to that result painted; and
// exact P 32767 (133,730 digits) computed in the page. Goals: ready within 100 ms, P 32767 within 150 ms.
// Figures, not a test: it fails only when the page does not work.
//   node benchmarks/web-page.mjs SITE [RUNS]
import { launch, serve } from "../tests/web/page/support.mjs";

const [site, runsText = "5"] = process.argv.slice(2);
if (!site) {
  console.error("usage: web-page.mjs SITE [RUNS]");
  process.exit(2);
}
const runs = Math.max(1, Number(runsText));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve(site);
const browser = await launch();
const figures = { ready: [], firstResult: [], painted: [], exactP32767: [] };
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    // As soon as the page says it is ready, in the same task: C(5,2).
    await page.addInitScript(() => {
      new MutationObserver((changes, observer) => {
        if (document.documentElement?.dataset.ready !== "true") return;
        observer.disconnect();
        const box = (name) => document.querySelector(`[aria-label="${name}"]`);
        box("m de Combinacions").value = "5";
        box("n de Combinacions").value = "2";
        box("Calcula Combinacions").click();
        const loaded = {
          ready: performance.getEntriesByName("tovan-ready")[0].startTime,
          firstResult: performance.now(),
          shown: box("Resultat de Combinacions").value,
        };
        // On the screen: the frame that shows it has been painted.
        requestAnimationFrame(() => setTimeout(() => {
          window.benchmark = { ...loaded, painted: performance.now() };
        }, 0));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.benchmark);
    const loaded = await page.evaluate(() => window.benchmark);
    if (loaded.shown !== " 10") throw new Error(`C(5,2) showed "${loaded.shown}"`);
    const exact = await page.evaluate(async () => {
      const { loadCore } = await import("./core.js");
      const core = await loadCore();
      const start = performance.now();
      const count = core.exactCount("P", { n: "32767" });
      return { ms: performance.now() - start, digits: count.exact.length };
    });
    if (exact.digits !== 133730) throw new Error(`P 32767 had ${exact.digits} digits`);
    figures.ready.push(loaded.ready);
    figures.firstResult.push(loaded.firstResult);
    figures.painted.push(loaded.painted);
    figures.exactP32767.push(exact.ms);
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

const goals = { ready: 100, firstResult: null, painted: null, exactP32767: 150 };
const words = {
  ready: "navigation to the calculators ready",
  firstResult: "navigation to the first result, C(5,2)",
  painted: "navigation to the first result on the screen (its frame painted)",
  exactP32767: "exact P 32767 in the page (133730 digits)",
};
console.log(`web page in headless Chromium, median of ${runs} cold loads:`);
for (const [key, values] of Object.entries(figures)) {
  const value = median(values);
  const goal = goals[key];
  const verdict = goal === null ? "" : value <= goal ? `, goal ${goal} ms met` : `, above the goal of ${goal} ms`;
  console.log(`  ${words[key]}: ${value.toFixed(1)} ms (${values.map((v) => v.toFixed(1)).join(", ")})${verdict}`);
}
