// The web version's figures: the site's size as a browser downloads it
// (each file gzipped, as a web server sends it), the module's share of it,
// and under Node the time to load the module and to count P 32767 exactly
// (133,730 digits) through web/core.js, the median of RUNS.
//   node benchmarks/web.mjs SITE [RUNS]
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

import { loadCore } from "../web/core.js";

const [site, runsText = "5"] = process.argv.slice(2);
if (!site) {
  console.error("usage: node benchmarks/web.mjs SITE [RUNS]");
  process.exit(2);
}
const runs = Math.max(1, Number(runsText) | 0);

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const sizes = files(site).map((path) => {
  const bytes = readFileSync(path);
  return { name: relative(site, path), raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});
// The single file is a second way to the same page, not part of the site
// a browser downloads.
const single = sizes.find((file) => file.name === "tovan.html");
const served = sizes.filter((file) => file !== single);
const total = (list, key) => list.reduce((sum, file) => sum + file[key], 0);
console.log("file\tbytes\tgzip");
for (const file of served.sort((a, b) => b.gzip - a.gzip))
  console.log(`${file.name}\t${file.raw}\t${file.gzip}`);
const siteGzip = total(served, "gzip");
console.log(`the site: ${served.length} files, ${kb(total(served, "raw"))}, ${kb(siteGzip)} gzip ` +
  `(goal: at most 200 KB gzip: ${siteGzip <= 200 * 1024 ? "met" : "NOT met"})`);
if (single) console.log(`the single file tovan.html: ${kb(single.raw)}, ${kb(single.gzip)} gzip`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const folder = pathToFileURL(join(site, "/"));
const factory = (await import(new URL("tovan-core.mjs", folder).href)).default;
const wasm = readFileSync(new URL("tovan-core.wasm", folder));
const loads = [];
const counts = [];
for (let run = 0; run < runs; ++run) {
  let start = performance.now();
  const core = await loadCore(folder, { factory, wasmBinary: wasm });
  loads.push(performance.now() - start);
  start = performance.now();
  const exact = core.exactCount("P", { n: "32767" });
  counts.push(performance.now() - start);
  if (exact.exact.length !== 133730) throw new Error(`P 32767 gave ${exact.exact.length} digits`);
}
console.log(`under Node ${process.version}, median of ${runs}: the module loaded in ` +
  `${median(loads).toFixed(1)} ms; exact P 32767 in ${median(counts).toFixed(1)} ms ` +
  "(the page's goal: 150 ms)");
