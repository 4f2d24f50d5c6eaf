// Keeps the site working offline: every file of the site in a cache named
// after this version of it; a new version (a changed file makes a new
// sw.js) fills its own cache and removes the old ones as it takes over.
const version = "VERSION";
const files = ["FILES"];
const cacheName = `tovan-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("tovan-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    // The site's folder itself is its index.html.
    if (request.mode === "navigate") {
      const index = await cache.match("./");
      if (index) return index;
    }
    return fetch(request);
  }));
});
