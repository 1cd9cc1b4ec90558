// Keeps the page and the programs for use offline. Online, every file comes from the host, asked
// past the browser's HTTP cache (a static host's default headers let that cache answer for days
// with what the host has since replaced), and refreshes the kept copy, so a newer site shows at
// once; offline, the kept copies answer. Each copy of the site on a host keeps its own cache,
// named for its scope, and for the site's version and the hash of its files: a new version, or
// the same one deployed again with other files, changes this script, so the browser installs it
// and it fills a cache of its own and drops only its own older ones.
"use strict";
const scope = self.registration.scope;
const ownCaches = "kinora " + scope + " ";
const cacheName = ownCaches + "@PROJECT_VERSION@ @KINORA_SITE_HASH@";
const files = ["./", "index.html", "page.css", "page.js", "failure.js", "chart-table.js", "zh-CN.js",
  "manifest.webmanifest", "icons/kinora-32.png", "icons/kinora-48.png", "icons/kinora-256.png",
@KINORA_PROGRAM_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(ownCaches) &&
      name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page is one for every query (?program=...) and its files are asked for with the version
// (?v=...): each is kept once, under its name in the folder.
const kept = new Set(files.map((file) => new URL(file, scope).href));

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  url.search = "";
  const key = event.request.mode === "navigate" ? new URL("./", scope).href : url.href;
  if (event.request.method !== "GET" || !kept.has(key)) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    fetch(event.request.url, { cache: "no-cache" }).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    }, () => cache.match(key).then((response) => response || Response.error()))));
});
