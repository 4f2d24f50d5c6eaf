#!/usr/bin/env node
// Assembles the static site in SITE from the page's files (web/), the
// core's module (tovan-core.mjs, tovan-core.wasm, from CORE_DIR), the
// window's layout and texts (written by LAYOUT_PROGRAM, tovan-layout), the
// help file and the program's icon; then stamps the service worker with
// the site's version and file list.
//   node web/tools/build-site.mjs SITE LAYOUT_PROGRAM [CORE_DIR]
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const root = resolve(web, "..");
const [site, layoutProgram, coreDir] = process.argv.slice(2);
if (!site || !layoutProgram) {
  console.error("usage: build-site.mjs SITE LAYOUT_PROGRAM [CORE_DIR]");
  process.exit(2);
}

// The page's own files: everything in web/ but its tools, tests and npm's.
const pageFiles = ["index.html", "core.js", "sw.js", "manifest.webmanifest", "css", "js"];

function copyTree(from, to) {
  if (statSync(from).isDirectory()) {
    mkdirSync(to, { recursive: true });
    for (const name of readdirSync(from)) copyTree(join(from, name), join(to, name));
  } else {
    copyFileSync(from, to);
  }
}

function listFiles(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? listFiles(path) : [path];
  });
}

mkdirSync(site, { recursive: true });
for (const name of pageFiles) {
  rmSync(join(site, name), { recursive: true, force: true });
  copyTree(join(web, name), join(site, name));
}
if (coreDir) {
  for (const name of ["tovan-core.mjs", "tovan-core.wasm"])
    copyFileSync(join(coreDir, name), join(site, name));
}
for (const name of ["tovan-core.mjs", "tovan-core.wasm"])
  if (!existsSync(join(site, name))) throw new Error(`${site}: no ${name}`);

// The layout and texts from the window's own tables, and the help file the
// window shows.
execFileSync(layoutProgram, [join(site, "layout.json")], { stdio: "inherit" });
const layout = JSON.parse(readFileSync(join(site, "layout.json"), "utf8"));
copyFileSync(join(root, "docs/help/ajuda.html"), join(site, "ajuda.html"));

// The icon: the program's own drawing, and the pictures an installed web
// app needs, rendered from it.
const icons = join(site, "icons");
mkdirSync(icons, { recursive: true });
const svg = join(root, "resources/icons/org.tovan.Tovan.svg");
copyFileSync(svg, join(icons, "tovan.svg"));
for (const size of [192, 512]) {
  execFileSync("rsvg-convert", ["--width", String(size), "--height", String(size),
    "--output", join(icons, `tovan-${size}.png`), svg]);
}

// The manifest's names and colours are the program's.
const manifestPath = join(site, "manifest.webmanifest");
const manifest = JSON.parse(readFileSync(manifestPath, "utf8"));
const background = layout.window.background;
writeFileSync(manifestPath, JSON.stringify({
  name: layout.about.applicationTitle,
  short_name: layout.about.applicationTitle,
  description: layout.about.description,
  ...manifest,
  background_color: background,
  theme_color: background,
}, null, 2) + "\n");

// The page's modules and the core's, fetched at once rather than one
// import after another.
const indexPath = join(site, "index.html");
const modules = ["core.js", "tovan-core.mjs", ...listFiles(join(site, "js"))
  .map((path) => relative(site, path).split(sep).join("/"))].sort();
const preloads = [
  ...modules.map((module) => `<link rel="modulepreload" href="${module}">`),
  '<link rel="preload" href="tovan-core.wasm" as="fetch" type="application/wasm" crossorigin>',
  '<link rel="preload" href="layout.json" as="fetch" type="application/json" crossorigin>',
].join("\n");
const index = readFileSync(indexPath, "utf8");
if (!index.includes("<!-- preloads -->")) throw new Error("index.html: no <!-- preloads -->");
writeFileSync(indexPath, index.replace("<!-- preloads -->", preloads));

// The service worker: the site's files and a version that changes with
// any of them.
const swPath = join(site, "sw.js");
const files = listFiles(site)
  .map((path) => relative(site, path).split(sep).join("/"))
  .filter((path) => path !== "sw.js" && path !== "tovan.html")
  .sort();
const hash = createHash("sha256");
for (const file of files) hash.update(file).update("\0").update(readFileSync(join(site, file)));
const version = hash.digest("hex").slice(0, 16);
const worker = readFileSync(swPath, "utf8")
  .replace('"VERSION"', JSON.stringify(version))
  .replace('["FILES"]', JSON.stringify(["./", ...files]));
writeFileSync(swPath, worker);
console.log(`${site}: version ${version}, ${files.length} files`);
