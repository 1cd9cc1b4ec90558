// Drives Kinora's page as a person would, in headless Chromium, headless Firefox or WebKitGTK's
// MiniBrowser: reads the boxes, answers them, presses keys, looks at the canvas. Each session has
// its own server, browser and profile.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { serve, serveSite } = require("./server.js");
const { launchWebKit } = require("./webkit_page.js");

const probeSource = fs.readFileSync(path.join(__dirname, "page_probe.js"), "utf8");

function fail(message) {
  throw new Error(message);
}

function check(condition, message) {
  if (!condition) fail(message);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits for `test` to give a value; past the time it fails, saying what there was instead as
// `seen` tells it, where given.
async function until(what, test, timeoutMs = 15000, intervalMs = 25, seen) {
  const start = Date.now();
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > start + timeoutMs)
      fail(`timed out after ${((Date.now() - start) / 1000).toFixed(1)} s waiting for ${what}` +
        (seen ? "; there was " + (await seen()) : ""));
    await sleep(intervalMs);
  }
}

// What a person sees in the frame, in words (the probe's).
async function screen(frame) {
  try {
    return await frame.evaluate(() => window.__kinoraProbe.screen());
  } catch (error) {
    return "a page that could not be read (" + error.message + ")";
  }
}

// `until`, telling what the frame showed if it times out.
function untilOn(frame, what, test, timeoutMs = 15000, intervalMs = 25) {
  return until(what, test, timeoutMs, intervalMs, () => screen(frame));
}

// The engine each session's page runs in, by its page.
const engines = new WeakMap();

// The engines a session may run in: Chromium and Firefox through puppeteer (Chromium's own
// protocol, WebDriver BiDi), WebKitGTK through WebDriver, with its element full screen or
// without it, as on a phone that has none. Firefox and WebKit draw WebGL on the X display
// (DISPLAY) they are given.
const Engines = ["chromium", "firefox", "webkit", "webkit-no-fullscreen"];

async function launchPuppeteer(engine, profile, { width, height, extraArgs, headless }) {
  // Headless Firefox's screen, which full screen covers, is the size its variables give.
  if (engine === "firefox")
    return puppeteer.launch({ browser: "firefox", headless, userDataDir: profile,
      env: { ...process.env, MOZ_HEADLESS_WIDTH: String(width), MOZ_HEADLESS_HEIGHT: String(height) },
      executablePath: process.env.KINORA_FIREFOX || "/usr/bin/firefox-esr",
      args: ["--width=" + width, "--height=" + height, ...extraArgs], defaultViewport: null,
      // Scroll bars over the page, as GNOME shows them and as headless Chromium hides them: the
      // page keeps the viewport's whole width.
      extraPrefsFirefox: { "ui.useOverlayScrollbars": 1 } });
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--user-data-dir=" + profile, "--window-size=" + width + "," + height, ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.KINORA_CHROMIUM || "/usr/bin/chromium",
    headless: true, args, ignoreDefaultArgs: ["--headless=new"], defaultViewport: null,
  });
}

// WebDriver classic puts no script into a page before the page's own: the server does, first
// in the head of every document.
async function startWebKitSession(root, { engine, width, height, prefix, headers, answer }) {
  const server = await serve(path.resolve(root), { prefix, headers, answer, firstScript: probeSource });
  const browser = await launchWebKit({ display: process.env.DISPLAY, width, height,
    args: engine === "webkit-no-fullscreen" ? ["--enable-fullscreen=false"] : [] });
  const { page } = browser;
  engines.set(page, engine);
  const base = "http://127.0.0.1:" + server.address().port + prefix;
  return {
    server, browser, page, base,
    async close() {
      // What the page threw that nothing caught, as the probe saw it.
      const errors = await page.evaluate(() => window.__kinoraProbe.errors);
      await browser.close();
      server.close();
      check(errors.length === 0, "errors on the page: " + errors.join("; "));
    },
  };
}

// `phone`: the page is seen as on a phone, at three device pixels a CSS pixel, by touch;
// `headers`: what the host sends with each file besides, by its name, and `answer`: how it
// answers a request itself (the server's);
// `headless: false`: Firefox in a window on the X display, where its accessibility tree is.
async function startSession(root, { width = 900, height = 700, extraArgs = [], prefix = "/",
    phone = false, headers, answer, engine = "chromium", headless = true } = {}) {
  check(Engines.includes(engine), "no engine " + engine);
  if (engine.startsWith("webkit"))
    return startWebKitSession(root, { engine, width, height, prefix, headers, answer });
  // The page that embeds Kinora's, on its host or on another site (embed()).
  const embedding = { html: () => "" };
  const server = await serve(path.resolve(root), { prefix, headers, answer,
    ownPage: { name: EmbeddingPage, html: () => embedding.html() } });
  const otherSite = await serveSite(OtherSiteHost, () => embedding.html());
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kinora-${engine}-`));
  const browser = await launchPuppeteer(engine, profile, { width, height, extraArgs, headless });
  // Firefox's first tab never gets the focus (document.hasFocus() stays false, full screen is
  // refused and Enter presses no button); a tab opened by the driver does.
  const page = (engine === "chromium" && (await browser.pages())[0]) || (await browser.newPage());
  engines.set(page, engine);
  await page.setViewport(phone ? { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
    : { width, height });
  await page.evaluateOnNewDocument(probeSource);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("error", (error) => errors.push("page crashed: " + error.message));
  // WebGL tells of a call it refused on the console.
  page.on("console", (message) => {
    if (/^WebGL( warning)?: /.test(message.text())) errors.push(message.text());
  });
  const base = "http://127.0.0.1:" + server.address().port + prefix;
  return {
    server, browser, page, base, errors, profile, embedding,
    otherSite: `http://${OtherSiteHost}:${otherSite.address().port}/`,
    async close() {
      await browser.close();
      server.close();
      otherSite.close();
      fs.rmSync(profile, { recursive: true, force: true });
      check(errors.length === 0, "errors on the page: " + errors.join("; "));
    },
  };
}

// What it costs to open a program's page for the first time: each file the page fetched until
// nothing more came after the question (the manifest and icons the browser fetches for the tab
// and for installing too), its bytes as served and gzipped, whether the page needs it to run
// (all but the manifest and the images), and the round trip it waited for: 1 for the document,
// one more than the latest round trip whose answer had come when it was asked for; and the time
// from the navigation to the question. A file asked for twice (Chromium's look-ahead and its
// parser may each fetch one that the server says not to keep) counts once, at its later trip.
async function openCost(session, program) {
  const fetched = new Map();
  const trips = new Map();
  let answered = 0;  // the latest round trip an answer came back for
  const onRequest = (request) => trips.set(request, answered + 1);
  const onResponse = (response) => {
    const trip = trips.get(response.request()) || answered + 1;
    answered = Math.max(answered, trip);
    if (!response.url().startsWith(session.base) || response.status() !== 200) return;
    const file = new URL(response.url()).pathname.slice(1) || "index.html";
    const known = fetched.get(file);
    if (known) known.trip = Math.max(known.trip, trip);
    else fetched.set(file, { file, trip, body: response.buffer(),
      needed: !/^image\/|^application\/manifest\+json/.test(response.headers()["content-type"]) });
  };
  // What the network brings, not the copies a service worker keeps.
  await session.page.setBypassServiceWorker(true);
  session.page.on("request", onRequest);
  session.page.on("response", onResponse);
  await session.page.goto(session.base + "?program=" + encodeURIComponent(program));
  await readBox(session.page.mainFrame());
  await session.page.waitForNetworkIdle({ idleTime: 1000, timeout: 15000 });
  session.page.off("request", onRequest);
  session.page.off("response", onResponse);
  const questionMs = await session.page.evaluate(() => window.__kinoraProbe.firstBoxAt);
  const files = await Promise.all(Array.from(fetched.values(), async ({ file, trip, body, needed }) => {
    const bytes = await body;
    return { file, bytes: bytes.length, gzipped: zlib.gzipSync(bytes).length, trip, needed };
  }));
  return { files, questionMs };
}

// The frame that holds the program: the page itself, or the one frame it embeds.
function programFrame(page) {
  const frames = page.frames();
  return frames.length > 1 ? frames[1] : frames[0];
}

// A page that embeds the program's page at `url` in a frame with `attributes`: a page of the
// host's own (`site` "own"), or of another site, as a school's site embeds it ("other"), whose
// frames the browser keeps in another process. Gives the program's frame.
const EmbeddingPage = "embedding-test-page.html";
const OtherSiteHost = "127.0.0.2";
async function embed(session, page, url, attributes, site) {
  check(["own", "other"].includes(site), "no site " + site);
  const src = url.replace(/&/g, "&amp;");
  session.embedding.html = () => `<!doctype html>\n<html lang="en"><head><meta charset="utf-8">` +
    `<title>A page with Kinora</title></head><body><iframe src="${src}" ${attributes}></iframe></body></html>`;
  await page.goto(site === "own" ? session.base + EmbeddingPage : session.otherSite);
  await until(`the frame on the page of ${site === "own" ? "Kinora's host" : "another site"}`,
    () => page.frames().length > 1, 15000, 25, async () => `${page.frames().length} frames, ` +
      `the page ${JSON.stringify(await page.evaluate(() => document.body.innerHTML))}`);
  return programFrame(page);
}

// Every handle the driver takes it gives back, so that the page can let go of what it showed.
async function using(handle, use) {
  try {
    return await use(handle);
  } finally {
    await handle.dispose();
  }
}

// The open box, once one shows; a page that tells something in its place (an end, a failure)
// fails at once.
async function readBox(frame) {
  const box = await untilOn(frame, "a box", () => frame.evaluate(() => {
    const d = document.querySelector("dialog.kinora-box[open]");
    const notice = document.getElementById("notice");
    if (!d) return notice && !notice.hidden ? { notice: notice.textContent } : null;
    return {
      caption: d.querySelector(".kinora-box-caption").textContent,
      text: d.querySelector(".kinora-box-text").textContent,
      buttons: Array.from(d.querySelectorAll("button"), (b) => b.textContent),
      focused: document.activeElement && document.activeElement.textContent,
      icon: d.querySelector(".kinora-box-icon").dataset.icon,
    };
  }));
  check(box.notice === undefined, `the page says ${JSON.stringify(box.notice)} where a box was due`);
  return box;
}

async function expectBox(frame, caption, text, buttons) {
  const box = await readBox(frame);
  check(box.caption === caption, `box caption ${JSON.stringify(box.caption)}, not ${JSON.stringify(caption)}`);
  check(box.text === text, `box text ${JSON.stringify(box.text)}, not ${JSON.stringify(text)}`);
  check(JSON.stringify(box.buttons) === JSON.stringify(buttons),
    `box buttons ${box.buttons}, not ${buttons}`);
  check(box.focused === buttons[0], `the focused button is ${box.focused}, not ${buttons[0]}`);
  return box;
}

// Clicks a button of the open box by its label, or taps it (`how`: "tap").
// The pointer over `button` of an embedded frame, as that frame sees it. The browser sends a
// frame of another origin the pointer only once it has learnt where the frame's new content lies
// on the screen, which may be a while after the frame shows a box: until then a click there is
// the embedding page's, and the box never sees it.
async function pointAt(frame, button) {
  await button.evaluate((b) => {
    window.__kinoraPointed = false;
    b.addEventListener("pointermove", () => { window.__kinoraPointed = true; }, { once: true });
  });
  let nudge = 0;
  await until("the pointer over the box's button", async () => {
    const { x, y } = await button.clickablePoint();
    await frame.page().mouse.move(x + (nudge++ % 2), y);
    return frame.evaluate(() => window.__kinoraPointed);
  });
}

// Resolves once the screen shows what the frame has drawn, and the page around it what it
// has: a person clicks only what shows, and the browser sends a click into an embedded frame
// only once the screen shows where the frame's content lies.
async function shown(frame) {
  for (const f of [frame, frame.parentFrame?.()].filter(Boolean)) {
    const drawn = await f.evaluate(() => Promise.race([window.__kinoraProbe.shown().then(() => true),
      new Promise((resolve) => setTimeout(() => resolve(false), 15000))]));
    check(drawn, `the screen showed nothing new of ${f === frame ? "the frame" : "the page"} in 15 s ` +
      "(a hidden page?): " + (await screen(frame)));
  }
}

async function clickButton(frame, label, how = "click") {
  await using(await frame.$("dialog.kinora-box[open]"), async (box) => {
    const buttons = await box.$$("button");
    try {
      for (const button of buttons)
        if ((await button.evaluate((b) => b.textContent)) === label) {
          const embedded = !!frame.parentFrame?.();
          if (embedded) await shown(frame);
          if (how === "click" && embedded) await pointAt(frame, button);
          // Whether the press reached the button, for the words when the box stays.
          await button.evaluate((b) => {
            b.dataset.kinoraPressed = "no";
            b.addEventListener("pointerdown", () => { b.dataset.kinoraPressed = "yes"; }, { once: true });
          });
          await button[how]();
          await until(`the box to close on ${label}`, async () => !(await box.evaluate((b) => b.isConnected)),
            15000, 25, async () => `${await screen(frame)}; the press ` +
              `${(await button.evaluate((b) => b.dataset.kinoraPressed)) === "yes" ? "reached" : "never reached"} ` +
              `the button${embedded ? "; " + (await screen(frame.parentFrame())) + " around it" : ""}`);
          return;
        }
    } finally {
      await Promise.all(buttons.map((button) => button.dispose()));
    }
    fail("no button " + label);
  });
}

// Presses a key while the box has the keyboard; the box closes on it.
async function pressOnBox(page, frame, key) {
  await using(await frame.$("dialog.kinora-box[open]"), async (box) => {
    await page.keyboard.press(key);
    await untilOn(frame, `the box to close on ${key}`, async () => !(await box.evaluate((b) => b.isConnected)));
  });
}

async function canvasCount(frame) {
  return frame.evaluate(() => document.querySelectorAll("canvas").length);
}

// The frames drawn into the page's WebGL contexts: a frame the canvas shows already is not.
async function clears(frame) {
  return frame.evaluate(() => window.__kinoraProbe.clears);
}

// The animation frames asked for: the program asks for one at the end of each pass of its loop.
async function framesAsked(frame) {
  return frame.evaluate(() => window.__kinoraProbe.frameRequests);
}

// Waits until `count` more of the program's frames have passed.
async function framesPassed(frame, count) {
  const start = await framesAsked(frame);
  // No slower than 25 frames a second, however busy the machine (the display gives 60); long waits
  // look seldom.
  await untilOn(frame, `${count} frames after frame ${start}`, async () => (await framesAsked(frame)) >= start + count,
    Math.max(15000, count * 40), count >= 1000 ? 500 : 25);
}

// Holds the page's frames, lets them pass one at a time.
async function holdFrames(frame) {
  await frame.evaluate(() => window.__kinoraProbe.hold());
}

async function passFrame(frame) {
  const waiting = () => frame.evaluate(() => window.__kinoraProbe.waiting() > 0);
  await untilOn(frame, "the program to wait for a frame", waiting);
  const before = await framesAsked(frame);
  await frame.evaluate(() => window.__kinoraProbe.passOne());
  await untilOn(frame, "the next frame", async () => (await framesAsked(frame)) > before);
  // The program waits for the following frame: what it drew is what the screen shows, once the
  // browser has shown it, in the page around the frame too.
  await untilOn(frame, "the program to wait again", waiting);
  await shown(frame);
}

async function releaseFrames(frame) {
  await frame.evaluate(() => window.__kinoraProbe.release());
}

// The canvas as it shows on the screen, at its own size, as a PNG file.
async function shootCanvas(frame, file) {
  const canvas = await frame.$("canvas");
  check(canvas, "no canvas on the page");
  return using(canvas, async (c) => {
    const size = await c.evaluate((element) => {
      const r = element.getBoundingClientRect();
      return { width: element.width, height: element.height, shownWidth: r.width, shownHeight: r.height };
    });
    await c.screenshot({ path: file });
    return size;
  });
}

// The canvas as the screen shows it, scaled to whatever size the page gives it, then scaled back
// by the browser to its drawing buffer's size, each pixel the shown one at its centre: a raw RGBA
// file of its rows from the top.
async function shootScaledCanvas(frame, file) {
  const shot = path.join(path.dirname(file), path.basename(file, ".rgba") + "-shown.png");
  await shootCanvas(frame, shot);
  const pixels = await frame.evaluate(async (png) => {
    const picture = new Image();
    picture.src = "data:image/png;base64," + png;
    await picture.decode();
    const canvas = document.querySelector("canvas");
    const back = document.createElement("canvas");
    back.width = canvas.width;
    back.height = canvas.height;
    const context = back.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, back.width, back.height);
    const data = context.getImageData(0, 0, back.width, back.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: back.width, height: back.height, shownWidth: picture.width, base64: btoa(text) };
  }, fs.readFileSync(shot).toString("base64"));
  fs.writeFileSync(file, Buffer.from(pixels.base64, "base64"));
  return pixels;
}

// The shared picture checker reads the PNG, or the 640 x 480 raw RGBA file, of a named program;
// `axes` is white or yellow.
function checkPicture(checker, program, file, axes) {
  try {
    execFileSync(checker, [program, file, ...(file.endsWith(".rgba") ? ["640", "480"] : []),
      ...(axes === "white" ? ["--first-frame"] : [])], { stdio: "pipe" });
  } catch (error) {
    // A checker that could not be started has no output of its own: say why instead.
    if (error.status === null && error.code)
      fail(`cannot run the picture checker ${checker} (${error.code}): build the release tree's ` +
        "tools/check_picture first");
    fail(`the picture of ${program} (${file}) is not right: ${error.stdout}${error.stderr}`);
  }
}

// The middle of one of the page's key controls, by its label.
async function controlCentre(frame, label) {
  const controls = await frame.$$("button.kinora-key");
  try {
    for (const control of controls)
      if ((await control.evaluate((c) => c.textContent)) === label) {
        const box = await control.boundingBox();
        check(box, `the control ${label} is not shown`);
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      }
  } finally {
    await Promise.all(controls.map((control) => control.dispose()));
  }
  return fail("no control " + label);
}

// A finger there, held as a key is held, and lifted.
async function touch(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

async function touchControl(page, frame, label) {
  await touch(page, await controlCentre(frame, label));
}

// The value of an expression in the page, looked at without the gesture the driver's other
// looks carry (a browser counts them as a person's): for what needs a person's own gesture.
async function lookWithoutGesture(page, expression) {
  const session = await page.createCDPSession();
  const { result } = await session.send("Runtime.evaluate",
    { expression, returnByValue: true, userGesture: false });
  await session.detach();
  return result.value;
}

// The key events the page's controls sent since the last look.
async function sentKeys(frame) {
  return frame.evaluate(() => window.__kinoraProbe.sentKeys.splice(0));
}

async function endedNotice(frame) {
  return untilOn(frame, "the page to say the program has ended", () => frame.evaluate(() => {
    const n = document.querySelector('#notice[data-kind="ended"]:not([hidden])');
    return n && { text: n.textContent, exitCode: Number(n.dataset.exitCode) };
  }));
}

// After the end nothing of the program runs: no canvas, no frame asked for, and its keys are
// the browser's again (F1's own action is not prevented).
async function nothingRunning(page, frame) {
  check((await canvasCount(frame)) === 0, "a canvas is left on the ended page");
  const probe = () => frame.evaluate(() => ({ frameRequests: window.__kinoraProbe.frameRequests,
    clears: window.__kinoraProbe.clears, f1Prevented: window.__kinoraProbe.f1Prevented.slice() }));
  const before = await probe();
  await page.keyboard.press("F1");
  await page.keyboard.press("Escape");
  // Once every listener has had F1, and two of the browser's frames have passed since: a program
  // still running would have asked for one and drawn.
  await untilOn(frame, "F1 seen on the ended page", () => frame.evaluate((n) =>
    window.__kinoraProbe.f1Prevented.length > n, before.f1Prevented.length));
  await shown(frame);
  const after = await probe();
  check(after.frameRequests === before.frameRequests, "the ended program still asks for frames");
  check(after.clears === before.clears, "the ended program still draws");
  const prevented = after.f1Prevented.slice(before.f1Prevented.length);
  check(prevented.length === 1, `F1 after the end reached the page ${prevented.length} times, not once`);
  check(!prevented[0], "the ended program still takes F1 from the browser");
  check((await frame.evaluate(() => window.__kinoraProbe.liveContexts())) === 0,
    "a WebGL context is alive after the end");
  // Hidden and shown again, the ended page has nothing of the program listening, nor any of it
  // alive once the garbage is collected (which only Chromium's protocol can ask for). WebDriver
  // classic cannot hide the page.
  const engine = engines.get(page);
  if (!engine.startsWith("webkit")) {
    const other = await page.browser().newPage();
    await other.bringToFront();
    await until("the page hidden", () => frame.evaluate(() => document.hidden));
    await page.bringToFront();
    await other.close();
    await until("the page shown", () => frame.evaluate(() => !document.hidden));
  }
  const listening = await frame.evaluate(() => window.__kinoraProbe.programListeners());
  check(listening.length === 0, "the ended program still listens: " + listening.join(", "));
  if (engine !== "chromium") return;
  await collectGarbage(page, frame);
  check((await frame.evaluate(() => window.__kinoraProbe.liveInstances())) === 0,
    "the ended program is still alive on the page");
}

// Waits for the page's `count`-th WebGL context, in that mode, to have been drawn into.
async function toggled(frame, count, fullScreen) {
  return untilOn(frame, `context ${count} drawn ${fullScreen ? "in full screen" : "in a window"}`,
    () => frame.evaluate((n, mode) => window.__kinoraProbe.toggled(n, mode), count, fullScreen));
}

// A frame embedded by another page may run in a process of its own, with its own heap.
async function collectGarbage(page, frame) {
  const target = frame === page.mainFrame() ? page.target()
    : page.browser().targets().find((t) => t.url() === frame.url() && t !== page.target());
  const session = await (target || page.target()).createCDPSession();
  await session.send("HeapProfiler.collectGarbage");
  await session.detach();
}

async function heapUsed(page) {
  const session = await page.createCDPSession();
  await session.send("HeapProfiler.collectGarbage");
  const usage = await session.send("Runtime.getHeapUsage");
  await session.detach();
  return usage.usedSize;
}

// Samples the JS objects the page makes from now on; the function it gives stops and tells the
// bytes made: all of them, and those made under the GL's own page functions (web_gl_*).
async function startAllocationSampling(page) {
  const session = await page.createCDPSession();
  await session.send("HeapProfiler.enable");
  await session.send("HeapProfiler.startSampling", { samplingInterval: 32,
    includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
  return async () => {
    const { profile } = await session.send("HeapProfiler.stopSampling");
    await session.detach();
    let all = 0;
    let gl = 0;
    (function walk(node, underGl) {
      const inGl = underGl || /^web_gl_/.test(node.callFrame.functionName);
      all += node.selfSize;
      if (inGl) gl += node.selfSize;
      node.children.forEach((child) => walk(child, inGl));
    })(profile.head, false);
    return { all, gl };
  };
}

// Bytes of JS objects made per frame, sampled over a few seconds.
async function sampleAllocations(page, frame) {
  const stop = await startAllocationSampling(page);
  const start = await framesAsked(frame);
  await sleep(3000);
  const frames = (await framesAsked(frame)) - start;
  const { all, gl } = await stop();
  return { all: all / frames, gl: gl / frames };
}

module.exports = {
  Engines, probeSource, check, fail, sleep, until, untilOn, embed, startSession, openCost, programFrame, readBox, expectBox, clickButton, pressOnBox,
  canvasCount, clears, framesAsked, framesPassed, holdFrames, passFrame, releaseFrames, shootCanvas,
  shootScaledCanvas, controlCentre, touch, touchControl, lookWithoutGesture, sentKeys, checkPicture, endedNotice, nothingRunning, toggled, heapUsed, startAllocationSampling, sampleAllocations,
};
