// The web bundle as a person gets it: unpacked under a sub-path of a static host (a server of
// our own on 127.0.0.1), opened in headless Chromium; then the server stopped, and a bundle of a
// higher version served in its place.
//   node web_bundle_test.js --zip kinora-<version>-web.zip --version <version>
//        --checker <tools/check_picture> --questions <the web build's questions.js>
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const d = require("../../e2e_web/driver.js");
const { serve } = require("../../e2e_web/server.js");

const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const zip = option("--zip");
const version = option("--version");
const checker = option("--checker");
const { Caption, Questions, Curves, CurvesZh } = require(path.resolve(option("--questions")));
const prefix = "/some/sub/path/";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kinora-web-bundle-"));
const programs = Object.keys(Questions);

// A higher version than this one: its last number one up.
const newer = version.replace(/\d+$/, (last) => String(Number(last) + 1));

function unpack(folder) {
  fs.mkdirSync(folder);
  execFileSync("unzip", ["-q", zip, "-d", folder]);
  return folder;
}

// The same site at the newer version, written as the build writes the site's versioned files.
function newerBundle(folder) {
  unpack(folder);
  const web = path.join(__dirname, "..", "..", "..", "web");
  execFileSync("cmake", ["-DSOURCE=" + web, "-DSITE=" + folder, "-DVERSION=" + newer,
    "-DPROGRAMS=" + programs.join(";"),
    ...programs.map((program) => `-DKINORA_CURVES_${program}=${Curves[program]}`),
    ...programs.map((program) => `-DKINORA_CURVES_ZH_${program}=${CurvesZh[program]}`),
    "-P", path.join(web, "site.cmake")]);
  return folder;
}

function stop(server) {
  return new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
}

// The width and height a PNG file says it has.
function pngSize(bytes) {
  d.check(bytes.subarray(1, 4).toString() === "PNG", "an icon is not a PNG file");
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

async function versionLine(page) {
  return page.$eval("#programs:not([hidden]) .version", (p) => p.textContent);
}

async function expectVersionLine(page, expected, where) {
  const line = await versionLine(page);
  d.check(line === "Kinora " + expected,
    `${where} says ${JSON.stringify(line)}, not "Kinora ${expected}"`);
}

// The caches the page's worker keeps, and what the current one holds.
async function caches(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const held = names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    return { names, held };
  });
}

// The program asks its question; No gives the chart.
async function expectChart(session, program, name) {
  await session.page.goto(session.base + "?program=" + encodeURIComponent(program));
  const frame = session.page.mainFrame();
  await d.expectBox(frame, Caption, Questions[program], ["Yes", "No"]);
  await d.clickButton(frame, "No");
  await d.framesPassed(frame, 5);
  const file = path.join(work, `${program}-${name}.png`);
  const size = await d.shootCanvas(frame, file);
  d.check(size.width === 640 && size.height === 480,
    `the canvas is ${size.width} x ${size.height}`);
  d.checkPicture(checker, program, file, "yellow");
  return frame;
}

(async () => {
  if (!zip || !version || !checker)
    d.fail("usage: web_bundle_test.js --zip FILE --version V --checker FILE");
  if (!fs.existsSync(zip)) d.fail(`no ${zip}: make it with scripts/release.sh`);
  const site = unpack(path.join(work, "site"));
  const session = await d.startSession(site, { prefix });
  const { page } = session;
  const port = session.server.address().port;
  try {
    // The list page, its version line, and what makes a browser offer to install the site.
    await page.goto(session.base);
    await expectVersionLine(page, version, "the list page");
    const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await page.evaluate(async (url) => (await fetch(url)).text(), manifestUrl);
    let parsed;
    try {
      parsed = JSON.parse(manifest);
    } catch (error) {
      d.fail("the manifest does not parse: " + error.message);
    }
    const start = new URL(parsed.start_url, manifestUrl).href;
    d.check(parsed.name === "Kinora" && start === session.base,
      `the manifest names ${parsed.name} at ${start}`);
    d.check(parsed.icons.length > 0, "the manifest names no icons");
    for (const icon of parsed.icons) {
      const file = path.join(site, path.relative(prefix, new URL(icon.src, manifestUrl).pathname));
      d.check(fs.existsSync(file), `the manifest's icon ${icon.src} is not in the bundle`);
      const size = pngSize(fs.readFileSync(file));
      d.check(size === icon.sizes, `the icon ${icon.src} is ${size}, not ${icon.sizes}`);
    }
    // Polled, not awaited on navigator.serviceWorker.ready, which a worker that never
    // installs leaves pending for good.
    await d.until("the worker to control the page", () =>
      page.evaluate(() => !!navigator.serviceWorker.controller));
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    await cdp.detach();
    d.check(installabilityErrors.length === 0,
      "the browser would not offer to install it: " + JSON.stringify(installabilityErrors));
    const kept = await caches(page);
    console.log(`installable; kept in ${kept.names.join(", ")}: ${kept.held} files`);
    const ownCache = (at) => `kinora ${session.base} ${at} `;
    d.check(kept.names.length === 1 && kept.names[0].startsWith(ownCache(version)),
      `the worker keeps ${kept.names}, not ${ownCache(version)}...`);

    // Each program, and the ended page's version line.
    for (const program of programs) {
      const frame = await expectChart(session, program, "online");
      await page.keyboard.down("Escape");  // held over a frame, as a person's key is
      await d.sleep(30);
      await page.keyboard.up("Escape");
      const ended = await d.endedNotice(frame);
      d.check(ended.exitCode === 0, `${program} ended with exit code ${ended.exitCode}`);
      await expectVersionLine(page, version, "the ended page");
    }

    // Offline: the server is gone, a reload still asks and draws.
    await stop(session.server);
    const refused = await new Promise((resolve) =>
      http.get(session.base, () => resolve(false)).on("error", () => resolve(true)));
    d.check(refused, "the server still answers");
    await expectChart(session, "kinora", "offline");
    await page.reload();
    await d.expectBox(page.mainFrame(), Caption, Questions.kinora, ["Yes", "No"]);

    // The newer bundle at the same address: the next visit online takes it, and it stays.
    session.server = await serve(newerBundle(path.join(work, "newer")), { prefix, port });
    await page.goto(session.base);
    await d.until(`the worker to keep ${ownCache(newer)}... alone`, async () => {
      const now = await caches(page);
      return now.names.length === 1 && now.names[0].startsWith(ownCache(newer)) &&
        now.held === kept.held;
    }, 30000, 100);
    await stop(session.server);
    await page.goto(session.base);
    await expectVersionLine(page, newer, "the list page offline after the newer visit");
    await expectChart(session, "kinora-he-300", "newer-offline");
    console.log(`${newer} replaced ${version}`);
  } finally {
    await session.close();
  }
  fs.rmSync(work, { recursive: true, force: true });  // kept when a check fails
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
