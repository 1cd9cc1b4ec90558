// A static file server for the page and the programs, bound to 127.0.0.1 on a free port (or
// the given one), serving the folder at a path (/ unless given), as any static host would; a
// host's own headers (`headers`: a file's name to the headers sent with it) as a host sets them.
// `firstScript`, when given, is served at the path's probe.js and loaded first in every document's
// head: a test's own script, for browsers whose driver cannot put one there. `answer`, when given,
// may answer a request for a file (by its name in the folder) as a faulty host would, or cut the
// connection: it tells whether it did. `ownPage`, when given, is a page of the host's own beside
// the site: its name and a function that gives its HTML when it is asked for.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

const probePath = "probe.js";

function serve(root, { prefix = "/", port = 0, headers = () => ({}), firstScript, answer, ownPage } = {}) {
  // A query as long as a browser sends (a name of 100,000 characters and more).
  const server = http.createServer({ maxHeaderSize: 1 << 20 }, (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (!name.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    const relative = name.slice(prefix.length);
    if (answer && answer(relative, request, response)) return;
    if (ownPage && relative === ownPage.name) {
      response.writeHead(200, { "Content-Type": types[".html"], "Cache-Control": "no-store" });
      response.end(ownPage.html());
      return;
    }
    if (firstScript !== undefined && relative === probePath) {
      response.writeHead(200, { "Content-Type": types[".js"], "Cache-Control": "no-store" });
      response.end(firstScript);
      return;
    }
    const folder = relative === "" || relative.endsWith("/");
    const file = path.join(root, folder ? relative + "index.html" : relative);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-store",
        ...headers(relative),
      });
      const html = path.extname(file) === ".html";
      response.end(firstScript !== undefined && html
        ? data.toString().replace("<head>", `<head>\n<script src="${prefix}${probePath}"></script>`) : data);
    });
  });
  return listening(server, port, "127.0.0.1");
}

function listening(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

// Another site: one page, whatever the path, at `host` (an address of the loopback of its own,
// so that the browser counts it another site than 127.0.0.1's); `html` gives the page's HTML.
function serveSite(host, html) {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": types[".html"], "Cache-Control": "no-store" });
    response.end(html());
  });
  return listening(server, 0, host);
}

module.exports = { serve, serveSite };
