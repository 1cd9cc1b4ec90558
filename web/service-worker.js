// Keeps the page and the programs for use offline. Online, every file comes from the network
// (and refreshes the kept copy), so a newer site shows at once; offline, the kept copies
// answer. The cache is named by the version: a newer site's worker fills its own and drops
// the older ones.
"use strict";
const cacheName = "kinora-@PROJECT_VERSION@";
const files = ["./", "index.html", "page.css", "page.js", "manifest.webmanifest",
  "icons/kinora-32.png", "icons/kinora-48.png", "icons/kinora-256.png",
@KINORA_PROGRAM_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kinora-") &&
      name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page is one for every query (?program=...): it is kept once, as the folder's page.
const kept = new Set(files.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  url.search = "";
  const key = event.request.mode === "navigate" ? new URL("./", self.registration.scope).href
    : url.href;
  if (event.request.method !== "GET" || !kept.has(key)) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    fetch(event.request).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    }, () => cache.match(key).then((response) => response || Response.error()))));
});
