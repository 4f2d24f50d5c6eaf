#!/usr/bin/env node
// Writes SITE/tovan.html: the whole site in one file that a teacher copies
// and opens from disk (file://), with its modules, style sheets, layout,
// help, icon and the core's WebAssembly (base64) inline, and a
// Content-Security-Policy that allows exactly those inline parts.
//   node web/tools/make-single-file.mjs SITE
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join, normalize, posix } from "node:path";

const site = process.argv[2];
if (!site) {
  console.error("usage: make-single-file.mjs SITE");
  process.exit(2);
}
const read = (path) => readFileSync(join(site, path), "utf8");

// A module of the page as a function of the modules it imports: its
// static imports become reads of __modules, its exports the object it
// returns. The page's modules keep to plain named imports and exports.
function moduleSource(path, order, seen) {
  if (seen.has(path)) return;
  seen.add(path);
  let source = read(path);
  const imports = [];
  source = source.replace(/^import\s*\{([^}]*)\}\s*from\s*"([^"]+)";?$/gm, (line, names, from) => {
    const target = posix.normalize(posix.join(posix.dirname(path), from));
    imports.push(target);
    const bindings = names.split(",").map((name) => name.trim()).filter(Boolean)
      .map((name) => name.replace(/\s+as\s+/, ": "));
    return `const { ${bindings.join(", ")} } = __modules[${JSON.stringify(target)}];`;
  });
  if (/^\s*import\s/m.test(source) || /^export\s+(default|\{|\*)/m.test(source))
    throw new Error(`${path}: only named imports and exports can be inlined`);
  const exported = [];
  source = source.replace(/^export\s+((?:async\s+)?function\*?|const|let|class)\s+([A-Za-z_$][\w$]*)/gm,
    (line, kind, name) => {
      exported.push(name);
      return `${kind} ${name}`;
    });
  for (const target of imports) moduleSource(target, order, seen);
  order.push(`__modules[${JSON.stringify(path)}] = (() => {\n${source}\nreturn { ${exported.join(", ")} };\n})();`);
}

// Text for a script element: nothing in it may close the element.
function scriptSafe(text) {
  return text.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
}

const modules = [];
moduleSource("js/main.js", modules, new Set());
// The core's module, as emscripten writes it: its factory is its default export.
const coreModule = read("tovan-core.mjs").replace(/\bexport\s+default\s+([A-Za-z_$][\w$]*)\s*;?/,
  "const coreFactory = $1;");
if (!/const coreFactory = /.test(coreModule))
  throw new Error("tovan-core.mjs: no default export to inline");
const wasm = readFileSync(join(site, "tovan-core.wasm")).toString("base64");
const layout = JSON.parse(read("layout.json"));
const icon = `data:image/svg+xml;base64,${readFileSync(join(site, "icons/tovan.svg")).toString("base64")}`;

const script = scriptSafe(`
const __modules = {};
${coreModule}
${modules.join("\n")}
const wasmBinary = Uint8Array.from(atob(${JSON.stringify(wasm)}), (c) => c.charCodeAt(0));
__modules["js/main.js"].start({
  layout: ${JSON.stringify(layout)},
  help: ${JSON.stringify(read("ajuda.html"))},
  core: { factory: coreFactory, wasmBinary },
  iconUrl: ${JSON.stringify(icon)},
}).catch((error) => {
  document.documentElement.dataset.ready = "failed";
  document.getElementById("form").textContent = String(error);
  throw error;
});
`);
const screenStyle = read("css/tovan.css");
const printStyle = read("css/print.css");
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const policy = [
  "default-src 'none'",
  `script-src ${hash(script)} 'wasm-unsafe-eval'`,
  `style-src ${hash(screenStyle)} ${hash(printStyle)}`,
  "img-src data: blob:",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

let html = read("index.html");
const replace = (pattern, by) => {
  if (!pattern.test(html)) throw new Error(`index.html: no ${pattern}`);
  html = html.replace(pattern, () => by);
};
replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
replace(/<link rel="manifest"[^>]*>\n?/, "");
html = html.replace(/<link rel="(modulepreload|preload)"[^>]*>\n?/g, "");
replace(/<link rel="apple-touch-icon"[^>]*>\n?/, "");
replace(/<link rel="icon"[^>]*>/, `<link rel="icon" href="${icon}" type="image/svg+xml">`);
replace(/<link rel="stylesheet" href="css\/tovan.css">/, `<style>${screenStyle}</style>`);
replace(/<link rel="stylesheet" href="css\/print.css" media="print">/, `<style media="print">${printStyle}</style>`);
replace(/<script type="module" src="js\/boot.js"><\/script>/, `<script type="module">${script}</script>`);
const out = join(site, "tovan.html");
writeFileSync(out, html);
console.log(`${out}: ${html.length} bytes`);
