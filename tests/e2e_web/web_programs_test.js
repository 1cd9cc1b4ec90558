// One scenario of Kinora's page, driven in headless Chromium, or in ENGINE (driver.js's Engines):
//   node web_programs_test.js SCENARIO PROGRAM --root BUILD_DIR --checker PICTURE_CHECKER
//        --questions QUESTIONS_JS [--engine ENGINE]   (QUESTIONS_JS: the web build's questions.js)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { pathToFileURL } = require("url");
const { PredefinedNetworkConditions } = require("puppeteer-core");
const d = require("./driver.js");

// Bytes a program's own files (.js and .wasm) may take, set just above what they take; what the
// page and one program may take together; and all that a first visit fetches, the icons too
// (for a slow phone network). The picture in words comes with the first window, after the
// question (<program>.description.js): none of it is in the module. The page's two languages
// take about 1,200 of the first visit's gzipped bytes. The shared core's reasons for its failures,
// told on the console, take about 960 bytes of a program (690 gzipped): kinora's first visit
// measures 43,186 bytes, 20,555 gzipped.
const ProgramBudget = { bytes: 31600, gzipped: 15500 };
const PageBudget = { bytes: 42900, gzipped: 20250 };
const FirstVisitBudget = { bytes: 43250, gzipped: 20600 };

// How far the JS heap may grow, garbage collected before each reading: half as much again as the
// most it grew in repeated runs, idle and busy, rounded up to a KiB. Ten context losses grew it
// by 1,056 to 4,108 bytes (51 runs, in steps of 736; a second collection first changes nothing);
// 80 toggles by 19,456 to 29,840 (30 runs); 4,000 frames by 15,008 to 15,596 (14 runs).
const heapBudget = (mostSeen) => Math.ceil((1.5 * mostSeen) / 1024) * 1024;
const HeapBudgets = { losses: heapBudget(4108), toggles: heapBudget(29840), frames: heapBudget(15596) };

const [scenario, program] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const root = option("--root");
const checker = option("--checker");
const { Caption, Questions, MenuNames, WindowTitle, FallbackCaption, FallbackQuestion,
  ClosingNotice } = require(path.resolve(option("--questions")));
const engine = option("--engine") || "chromium";
// A browser without element full screen refuses it on the page itself.
const fullScreenOffered = engine !== "webkit-no-fullscreen";
const pictures = fs.mkdtempSync(path.join(os.tmpdir(), "kinora-pictures-"));
// How the host answers a request itself, as a faulty one would (server.js's `answer`).
let fault = () => false;

// Shoots the canvas and checks the picture the program draws, with its axes white or yellow.
async function expectPicture(frame, axes, name) {
  const file = path.join(pictures, `${program}-${name}.png`);
  const size = await d.shootCanvas(frame, file);
  d.check(size.width === 640 && size.height === 480,
    `the client area is ${size.width} x ${size.height}, not 640 x 480`);
  d.checkPicture(checker, program, file, axes);
}

// `embedded`: the site of the page that embeds the program's, "own" or "other" (driver.js's
// embed()); `sandbox`: the embedded frame's sandbox flags, if it has any.
async function openProgram(session, { embedded = null, sandbox = null } = {}) {
  const url = session.base + "?program=" + encodeURIComponent(program);
  let frame = session.page.mainFrame();
  if (embedded) {
    // A page that embeds Kinora and does not allow it full screen (Firefox allows a frame of the
    // page's own origin unless it is told not to).
    const flags = sandbox === null ? "" : ` sandbox="${sandbox}"`;
    frame = await d.embed(session, session.page, url,
      `${flags} width="760" height="640" allow="fullscreen 'none'"`, embedded);
    const site = await frame.evaluate(() => {
      try {
        return parent.document.title === "A page with Kinora" && "own";
      } catch (refused) {
        return "other";
      }
    });
    d.check(site === embedded, `the page embeds the program from the ${site} site, not the ${embedded}`);
  } else {
    await session.page.goto(url);
  }
  const box = await d.expectBox(frame, Caption, Questions[program], ["Yes", "No"]);
  d.check(box.icon === "question", "the question shows the " + box.icon + " icon");
  return frame;
}

// A key pressed and let go at once: the browser's own, or one a page control takes.
async function pressKey(session, key) {
  await session.page.keyboard.down(key);
  await d.sleep(30);
  await session.page.keyboard.up(key);
}

// A key of the program's held until the screen answers it (`answered`), as a person holds one:
// the program looks at its keys once a frame, and on a busy machine a shorter press can come and
// go between two looks.
async function holdKey(session, key, answered) {
  await session.page.keyboard.down(key);
  try {
    return await answered();
  } finally {
    await session.page.keyboard.up(key);
  }
}

async function endWithEscape(session, frame) {
  // Firefox and WebKit keep ESC in full screen for themselves, as browsers do for a person's key
  // (headless Chromium does not): it leaves full screen, the program goes on, and the next ESC is
  // the program's.
  if (engine !== "chromium" && (await frame.evaluate(() => !!document.fullscreenElement))) {
    await pressKey(session, "Escape");
    await d.untilOn(frame, "the browser to leave full screen", () => frame.evaluate(() => !document.fullscreenElement));
    await d.framesPassed(frame, 5);
    d.check((await d.canvasCount(frame)) === 1, "ESC in full screen ended the program, not the full screen");
  }
  const ended = await holdKey(session, "Escape", () => d.endedNotice(frame));
  d.check(ended.exitCode === 0, `ESC ended the program with exit code ${ended.exitCode}`);
  d.check(/Kinora has ended/.test(ended.text) && /start it again/.test(ended.text),
    "the ended page says " + JSON.stringify(ended.text));
  await d.nothingRunning(session.page, frame);
}

// The browser takes the window's WebGL context away, as at a GPU reset; the page's own
// WEBGL_lose_context gives it back when asked. The state the program set in the context is
// noted first: the frames after a loss must be drawn under it too.
async function loseContext(frame) {
  await frame.evaluate(() => {
    const gl = document.querySelector("canvas").getContext("webgl");
    window.__kinoraState = window.__kinoraProbe.contextState();
    window.__kinoraLoss = gl.getExtension("WEBGL_lose_context");
    window.__kinoraLoss.loseContext();
  });
  await d.untilOn(frame, "the context lost", () => frame.evaluate(() => window.__kinoraProbe.liveContexts() === 0));
}

// Gives the context back; the picture is right again within a second of it (shot unless `name`
// is null).
async function restoreContext(frame, name) {
  const start = Date.now();
  const drawn = await frame.evaluate(() => {
    window.__kinoraLoss.restoreContext();
    return window.__kinoraProbe.clears;
  });
  await d.untilOn(frame, "a frame drawn again", async () => (await d.clears(frame)) > drawn, 1000, 10);
  if (name) await expectPicture(frame, "yellow", name);
  const elapsed = Date.now() - start;
  console.log(`the picture right ${elapsed} ms after the context came back`);
  d.check(elapsed < 1000, `the picture was right ${elapsed} ms after the context came back`);
  const state = await frame.evaluate(() => {
    const set = window.__kinoraProbe.contextState();
    return { live: window.__kinoraProbe.liveContexts(), made: window.__kinoraProbe.made,
      canvases: document.querySelectorAll("canvas").length,
      set: set === window.__kinoraState ? "as before" : set + " after " + window.__kinoraState };
  });
  d.check(state.live === 1 && state.made === 1 && state.canvases === 1 && state.set === "as before",
    `after the context came back: ${JSON.stringify(state)} (live contexts, made, canvases, ` +
    "the clear colour and depth, depth test, depth function and viewport)");
}

async function lostNotice(frame) {
  return frame.evaluate(() => {
    const notice = document.querySelector('#notice[data-kind="graphics-lost"]:not([hidden])');
    return notice && notice.textContent;
  });
}

// Where the words of a loss show, as a person sees them (scrolled to, in a window): on the
// screen, not covered, inside what shows in full screen.
async function lostNoticeSeen(frame) {
  return frame.evaluate(() => {
    const notice = document.getElementById("notice");
    notice.scrollIntoView({ block: "nearest" });
    const r = notice.getBoundingClientRect();
    const under = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    const shown = document.fullscreenElement || document.documentElement;
    // The page scrolls by whole pixels: an edge may lie a fraction of one beyond.
    const [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom].map(Math.round);
    return { size: [r.width, r.height], edges: [left, top, right, bottom],
      onScreen: left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight,
      uncovered: !!under && notice.contains(under), inShown: shown.contains(notice),
      fullScreen: !!document.fullscreenElement };
  });
}

async function contextGone(session, answer) {
  const frame = await openProgram(session);
  await d.clickButton(frame, answer);
  const fullScreen = answer === "Yes";
  if (fullScreen)
    await d.untilOn(frame, "full screen", () => frame.evaluate(() => !!document.fullscreenElement));
  await d.framesPassed(frame, 5);
  const lostAt = Date.now();
  await loseContext(frame);
  await d.sleep(4000);
  d.check(!(await lostNotice(frame)), "the page told of the loss before 5 seconds");
  const text = await d.untilOn(frame, "the page to tell of the loss", () => lostNotice(frame), 3000);
  const after = Date.now() - lostAt;
  console.log(`the page told of the loss after ${after} ms`);
  d.check(after >= 5000 && after < 6000, `the page told of the loss after ${after} ms`);
  d.check(/graphics were lost/.test(text) && /Reloading this page starts Kinora again/.test(text),
    "the page says " + JSON.stringify(text));
  const seen = await lostNoticeSeen(frame);
  d.check(seen.fullScreen === fullScreen && seen.size[0] > 0 && seen.size[1] > 0 && seen.onScreen &&
    seen.uncovered && seen.inShown, "the words of the loss are not seen: " + JSON.stringify(seen));
  await restoreContext(frame, "back");
  d.check(!(await lostNotice(frame)), "the page still tells of the loss once the context is back");
  await endWithEscape(session, frame);
}

// Whether the mouse pointer shows over the middle of the window, as the page styles it there.
async function pointerShown(frame) {
  return frame.evaluate(() => {
    const r = document.querySelector("canvas").getBoundingClientRect();
    const under = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return getComputedStyle(under).cursor !== "none";
  });
}

// The F1 control sent the key's down and then its up, once each, as one press of the key.
async function expectF1Sent(frame, how) {
  const sent = await d.sentKeys(frame);
  d.check(JSON.stringify(sent) === JSON.stringify(["keydown F1", "keyup F1"]),
    `the F1 control, ${how}, sent ${JSON.stringify(sent)}`);
}

// The first frame of a new context shows white axes, the next yellow ones; each is drawn.
async function expectFirstFrames(frame, name) {
  for (const [axes, which] of [["white", "first"], ["yellow", "second"]]) {
    const drawn = await d.clears(frame);
    await d.passFrame(frame);
    const cleared = (await d.clears(frame)) - drawn;
    d.check(cleared === 1, `the ${which} frame of a new context was drawn ${cleared} times, not once`);
    await expectPicture(frame, axes, `${name}-${which}`);
  }
}

// The program answered No runs: the chart in a window, and ESC ends it.
async function expectRun(session, frame, name) {
  await d.clickButton(frame, "No");
  await d.framesPassed(frame, 5);
  await expectPicture(frame, "yellow", name);
  await endWithEscape(session, frame);
}

// A sandboxed page (its origin opaque) runs the program all the same, from a host that sends
// only its defaults.
async function expectSandboxedRun(session, frame) {
  d.check(await frame.evaluate(() => window.origin === "null"), "the page is not sandboxed");
  await expectRun(session, frame, "sandboxed");
}

// The site as its zip holds it, unpacked into a folder of its own without the files named (and
// with the probe first in the page for a driver that cannot put it there); the address of its
// page for the program, as a double-click on it and the query give it.
function unpackedSite(without = []) {
  const folder = fs.mkdtempSync(path.join(pictures, "unpacked-"));
  fs.cpSync(root, folder, { recursive: true });
  for (const file of without) fs.rmSync(path.join(folder, file));
  if (engine.startsWith("webkit")) {
    fs.writeFileSync(path.join(folder, "probe.js"), d.probeSource);
    const page = path.join(folder, "index.html");
    fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("<head>", '<head>\n<script src="probe.js"></script>'));
  }
  return pathToFileURL(path.join(folder, "index.html")).href + "?program=" + encodeURIComponent(program);
}

// Yes where full screen is refused, then the fallback question answered by its default
// button, Yes: the window.
async function fallbackYes(session, frame) {
  await d.clickButton(frame, "Yes");
  const box = await d.expectBox(frame, FallbackCaption, FallbackQuestion, ["Yes", "No"]);
  d.check(box.icon === "exclamation", "the fallback question shows the " + box.icon + " icon");
  await d.holdFrames(frame);
  await d.pressOnBox(session.page, frame, "Enter");  // the default button, Yes
  await expectFirstFrames(frame, "fallback");
  await d.releaseFrames(frame);
  await endWithEscape(session, frame);
}

// ... and No: the program closes.
async function fallbackNo(session, frame) {
  await d.clickButton(frame, "Yes");
  await d.expectBox(frame, FallbackCaption, FallbackQuestion, ["Yes", "No"]);
  await d.clickButton(frame, "No");
  const box = await d.expectBox(frame, "ERROR", ClosingNotice, ["OK"]);
  d.check(box.icon === "stop", "the closing notice shows the " + box.icon + " icon");
  d.check((await d.canvasCount(frame)) === 0, "a window stands behind the closing notice");
  await d.pressOnBox(session.page, frame, "Enter");
  const ended = await d.endedNotice(frame);
  d.check(ended.exitCode === 1, `the refused program ended with exit code ${ended.exitCode}`);
  await d.nothingRunning(session.page, frame);
}

// The page's notice once it shows, and what of the program shows with it.
async function shownNotice(frame) {
  const told = await d.untilOn(frame, "the page's notice", () => frame.evaluate(() => {
    const n = document.querySelector("#notice:not([hidden])");
    return n && { kind: n.dataset.kind, text: n.textContent };
  }));
  const shown = await frame.evaluate(() => ({ boxes: document.querySelectorAll("dialog").length,
    canvases: document.querySelectorAll("canvas").length,
    controls: document.querySelectorAll(".kinora-key").length,
    list: !document.getElementById("programs").hidden }));
  return { ...told, shown };
}

// Whether the page's policy refuses a plain string as a script's URL.
function trustedUrlsRequired() {
  try {
    document.createElement("script").src = "any.js";
    return false;
  } catch (refused) {
    return true;
  }
}

// The contrast of an element's text on what shows behind it, by WCAG 2's formula: its colour
// over the first background of it or its parents that is not transparent, over the page's white.
function contrastOf(element) {
  const rgba = (css) => {
    const [r, g, b, a = 1] = css.match(/[\d.]+/g).map(Number);
    return [r, g, b, a];
  };
  const over = (top, under) => top.slice(0, 3).map((c, i) => c * top[3] + under[i] * (1 - top[3]));
  const layers = [];
  for (let e = element; e; e = e.parentElement) layers.push(rgba(getComputedStyle(e).backgroundColor));
  const background = layers.reverse().reduce((under, layer) => over(layer, under), [255, 255, 255]);
  const text = over(rgba(getComputedStyle(element).color), background);
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(text), luminance(background)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The text of the page's notice of that kind, once it shows.
function noticeOf(frame, kind) {
  return d.untilOn(frame, `the page's notice of ${kind}`, () => frame.evaluate((k) => {
    const n = document.querySelector(`#notice[data-kind="${k}"]:not([hidden])`);
    return n && n.textContent;
  }, kind));
}

// The page's notice of that kind, read back once the list of every program shows, with no canvas.
async function noticeWithList(session, query, kind) {
  await session.page.goto(session.base + query);
  const text = await noticeOf(session.page.mainFrame(), kind);
  const listed = await session.page.$$eval("#programs:not([hidden]) a", (a) => a.map((x) => x.textContent));
  d.check(JSON.stringify(listed) === JSON.stringify(Object.values(MenuNames)), "the list shows " + listed);
  d.check((await d.canvasCount(session.page.mainFrame())) === 0, "a canvas shows without a program");
  return text;
}

const scenarios = {
  // No: the chart in a window.
  async window(session) {
    const frame = await openProgram(session);
    await d.holdFrames(frame);
    await d.clickButton(frame, "No");
    const window = await frame.evaluate(() => ({
      caption: document.querySelector(".kinora-caption").textContent, title: document.title,
    }));
    d.check(window.caption === WindowTitle && window.title === WindowTitle,
      `the window is called ${JSON.stringify(window)}, not ${WindowTitle}`);
    await expectFirstFrames(frame, "window");
    // Every frame after is the second again: the canvas keeps showing it, nothing draws it anew.
    const drawn = await d.clears(frame);
    await d.releaseFrames(frame);
    await d.framesPassed(frame, 10);
    d.check((await d.clears(frame)) === drawn, "a frame the canvas shows already was drawn again");
    await expectPicture(frame, "yellow", "window-later");
    await endWithEscape(session, frame);
  },

  // Escape answers the question No; the key, held on over some frames, is the box's alone.
  async "escape-answers"(session) {
    const frame = await openProgram(session);
    const box = await frame.$("dialog.kinora-box[open]");
    await session.page.keyboard.down("Escape");
    await d.untilOn(frame, "the box to close", async () => !(await box.evaluate((b) => b.isConnected)));
    await box.dispose();
    await d.framesPassed(frame, 10);
    await session.page.keyboard.up("Escape");
    await d.framesPassed(frame, 2);
    d.check(!(await frame.evaluate(() => !!document.fullscreenElement)), "Escape did not answer No");
    await expectPicture(frame, "yellow", "window");
    await endWithEscape(session, frame);
  },

  // Yes on a page that may have full screen: the screen is the page's, 640 x 480 here.
  async fullscreen(session) {
    const frame = await openProgram(session);
    await d.holdFrames(frame);
    await d.clickButton(frame, "Yes");
    await d.untilOn(frame, "full screen", () => frame.evaluate(() => document.fullscreenElement &&
      document.fullscreenElement.id === "kinora-screen"));
    await expectFirstFrames(frame, "fullscreen");
    await d.releaseFrames(frame);
    d.check(!(await pointerShown(frame)), "the mouse pointer shows over the full screen");
    // The browser leaves full screen by itself (its ESC): the window goes on, windowed, with
    // the pointer over it. The program still counts itself full screen, so F1 gives the framed
    // window, and F1 again full screen, which the browser grants anew.
    await frame.evaluate(() => document.exitFullscreen());
    await d.untilOn(frame, "the window", () => frame.evaluate(() => !document.fullscreenElement));
    await d.framesPassed(frame, 10);
    await expectPicture(frame, "yellow", "left-fullscreen");
    d.check(await pointerShown(frame), "the mouse pointer is hidden once the browser left full screen");
    await holdKey(session, "F1", () => d.toggled(frame, 2, false));
    d.check(await frame.evaluate(() => !!document.querySelector(".kinora-caption")),
      "F1 after the browser left full screen gave no framed window");
    await expectPicture(frame, "yellow", "framed");
    d.check(await pointerShown(frame), "the mouse pointer is hidden over the framed window");
    await holdKey(session, "F1", () => d.toggled(frame, 3, true));
    await expectPicture(frame, "yellow", "fullscreen-again");
    d.check(!(await pointerShown(frame)), "the mouse pointer shows over the full screen again");
    // F1 from full screen gives a window with the pointer over it.
    await holdKey(session, "F1", () => d.toggled(frame, 4, false));
    d.check(await pointerShown(frame), "the mouse pointer is hidden over the window after F1");
    await endWithEscape(session, frame);
  },

  // Yes where full screen is refused (a frame without permission, on a page of Kinora's host or
  // of another site, as a school's site embeds it; or a browser without element full screen):
  // the fallback question.
  async "fallback-yes"(session) {
    for (const site of fullScreenOffered ? ["other", "own"] : [null])
      await fallbackYes(session, await openProgram(session, { embedded: site }));
  },

  async "fallback-no"(session) {
    for (const site of fullScreenOffered ? ["other", "own"] : [null])
      await fallbackNo(session, await openProgram(session, { embedded: site }));
  },

  // F1 a hundred times: every toggle rebuilds the canvas and its context, nothing grows. Each
  // toggle is watched through one probe call, the same every time, so that the watching adds
  // nothing to the heap it measures.
  async toggles(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    const heaps = [];
    for (let toggle = 1; toggle <= 100; ++toggle) {
      const state = await holdKey(session, "F1", () => d.toggled(frame, toggle + 1, toggle % 2 === 1));
      d.check(state.contexts === 1 && state.canvases === 1,
        `after toggle ${toggle}: ${state.contexts} live WebGL contexts, ${state.canvases} canvases`);
      if (toggle === 20 || toggle === 100) heaps.push(await d.heapUsed(session.page));
    }
    const prevented = await frame.evaluate(() => window.__kinoraProbe.f1Prevented);
    d.check(prevented.length === 100 && prevented.every((p) => p), "F1's own action was not prevented");
    console.log(`JS heap after 20 toggles ${heaps[0]} bytes, after 100 ${heaps[1]} bytes`);
    d.check(heaps[1] - heaps[0] <= HeapBudgets.toggles,
      `the JS heap grew by ${heaps[1] - heaps[0]} bytes over 80 toggles, over its ${HeapBudgets.toggles}`);
    await expectPicture(frame, "yellow", "toggled");
    // One more into full screen, watched frame by frame: the new context's first frame.
    // F1 is held over the frame that sees it, as it is over many frames when frames flow.
    await d.holdFrames(frame);
    await session.page.keyboard.down("F1");
    await d.passFrame(frame);  // the window's last frame, then the toggle
    await session.page.keyboard.up("F1");
    await d.untilOn(frame, "full screen", () => frame.evaluate(() => !!document.fullscreenElement));
    await expectFirstFrames(frame, "toggled-fullscreen");
    await d.releaseFrames(frame);
    await endWithEscape(session, frame);
  },

  // The page hidden is the window minimised: no drawing, ESC does nothing until it is back.
  async minimise(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    const other = await session.browser.newPage();
    await other.bringToFront();
    await d.untilOn(frame, "the page hidden", () => frame.evaluate(() => document.hidden));
    // A hidden page has no animation frames: a key the program does not know wakes its loop
    // without a message, as a frame would. ESC held down over such a wake does not end it.
    const key = (type, code) => frame.evaluate((t, c) =>
      window.dispatchEvent(new KeyboardEvent(t, { code: c, key: c })), type, code);
    const wake = async () => {
      const asked = await d.framesAsked(frame);
      await key("keydown", "Semicolon");
      await key("keyup", "Semicolon");
      await d.untilOn(frame, "the program's loop to wake", async () => (await d.framesAsked(frame)) > asked);
    };
    const drawn = await d.clears(frame);
    await wake();
    d.check((await d.clears(frame)) === drawn, "the minimised program still draws");
    await key("keydown", "Escape");
    await wake();
    d.check((await d.canvasCount(frame)) === 1, "ESC held while minimised ended the program");
    await key("keyup", "Escape");
    await session.page.bringToFront();
    await d.untilOn(frame, "the page shown", () => frame.evaluate(() => !document.hidden));
    await other.close();
    await d.framesPassed(frame, 10);
    await expectPicture(frame, "yellow", "restored");
    await endWithEscape(session, frame);
  },

  // Thousands of frames, over a minute at the display's rate (a frame-rate limit lifted would not
  // make them come faster: a canvas that changes nothing is not drawn, and the browser paces such
  // frames at 60 a second): the heap stays where it was.
  async frames(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 500);
    const before = await d.heapUsed(session.page);
    await d.framesPassed(frame, 4000);
    const after = await d.heapUsed(session.page);
    console.log(`JS heap after 500 frames ${before} bytes, 4,000 frames later ${after} bytes`);
    d.check(after - before <= HeapBudgets.frames,
      `the JS heap grew by ${after - before} bytes over 4,000 frames, over its ${HeapBudgets.frames}`);
    // The GL calls of a frame make no JS objects at all; the frame's yield makes a few.
    const made = await d.sampleAllocations(session.page, frame);
    console.log(`JS objects made per frame: ${made.all.toFixed(0)} bytes, by the GL ${made.gl}`);
    d.check(made.gl === 0, `the GL calls make ${made.gl.toFixed(1)} bytes of JS objects a frame`);
    await endWithEscape(session, frame);
  },

  // A phone (390 x 844, three device pixels a CSS pixel, touch): the window is scaled down to the
  // page's width, 4:3, and the page never scrolls sideways; the controls do what the keys do.
  async phone(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No", "tap");
    await d.framesPassed(frame, 5);
    const expectFitted = async (name) => {
      const fit = await frame.evaluate(() => {
        const canvas = document.querySelector("canvas");
        const shown = canvas.getBoundingClientRect();
        window.scrollTo(1000, 0);
        return { scrolled: window.scrollX, pageWidth: document.documentElement.scrollWidth,
          viewport: window.innerWidth, shown: [shown.left, shown.width, shown.height],
          buffer: [canvas.width, canvas.height] };
      });
      d.check(fit.scrolled === 0 && fit.pageWidth <= fit.viewport,
        `${name}: the page is ${fit.pageWidth} wide in a ${fit.viewport} viewport, scrolled ${fit.scrolled}`);
      const [left, width, height] = fit.shown;
      d.check(left >= 0 && left + width <= fit.viewport && width < 640,
        `${name}: the canvas shows from ${left} to ${left + width} of ${fit.viewport}`);
      d.check(Math.abs(width * 3 - height * 4) <= 3, `${name}: the canvas shows ${width} x ${height}, not 4:3`);
      d.check(fit.buffer[0] === 640 && fit.buffer[1] === 480, `${name}: the drawing buffer is ${fit.buffer}`);
      const file = path.join(pictures, `${program}-${name}.rgba`);
      await d.shootScaledCanvas(frame, file);
      d.checkPicture(checker, program, file, "yellow");
    };
    await expectFitted("phone");
    // Long after any gesture (the browser keeps one for 5 s), the tap brings its own, which a
    // touch gives only when the finger is lifted, after the key's down.
    const control = await d.controlCentre(frame, "Full screen (F1)");
    await d.sleep(5500);
    d.check(!(await d.lookWithoutGesture(session.page, "navigator.userActivation.isActive")),
      "a gesture is still active before the tap");
    await d.touch(session.page, control);
    await d.untilOn(frame, "full screen", () => d.lookWithoutGesture(session.page, "!!document.fullscreenElement"));
    await d.toggled(frame, 2, true);
    await expectF1Sent(frame, "tapped");
    await d.touchControl(session.page, frame, "Full screen (F1)");
    await d.toggled(frame, 3, false);
    await expectF1Sent(frame, "tapped in full screen");
    d.check(await frame.evaluate(() => !!document.querySelector(".kinora-caption")),
      "the control gave no framed window back");
    await d.framesPassed(frame, 5);
    await expectFitted("phone-windowed-again");
    await d.touchControl(session.page, frame, "End (ESC)");
    const ended = await d.endedNotice(frame);
    d.check(ended.exitCode === 0, `the End control ended the program with exit code ${ended.exitCode}`);
    await d.nothingRunning(session.page, frame);
  },

  // The controls by keyboard and mouse: Enter on the focused F1 control, a click on it, Space
  // on the End control.
  async controls(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    const pressOn = async (label, key) => {
      await frame.$$eval("button.kinora-key", (controls, l) =>
        controls.find((c) => c.textContent === l).focus(), label);
      await pressKey(session, key);
    };
    await pressOn("Full screen (F1)", "Enter");
    await d.toggled(frame, 2, true);
    await expectF1Sent(frame, "pressed by Enter");
    const control = await d.controlCentre(frame, "Full screen (F1)");
    await session.page.mouse.click(control.x, control.y, { delay: 80 });
    await d.toggled(frame, 3, false);
    await expectF1Sent(frame, "clicked");
    await expectPicture(frame, "yellow", "windowed-again");
    // The key that holds the control may come up on another element, the focus moved on with
    // no blur (as WebKitGTK 2.54 moves it when F1 rebuilds the window): the control lets go all
    // the same, once.
    await frame.$$eval("button.kinora-key", (controls) => {
      controls.find((c) => c.textContent === "Full screen (F1)").focus();
      window.__kinoraNoBlur = (event) => event.target !== window && event.stopImmediatePropagation();
      window.addEventListener("blur", window.__kinoraNoBlur, true);
    });
    await session.page.keyboard.down("Enter");
    await d.toggled(frame, 4, true);
    const elsewhere = await frame.evaluate(() => {
      document.activeElement.blur();
      window.removeEventListener("blur", window.__kinoraNoBlur, true);
      return document.activeElement.localName;
    });
    await session.page.keyboard.up("Enter");
    const sent = [];
    await d.until(`the F1 control to let go once Enter came up on the ${elsewhere}`, async () => {
      sent.push(...(await d.sentKeys(frame)));
      return sent.length >= 2;
    }, 15000, 25, async () => "the control sent " + JSON.stringify(sent));
    d.check(JSON.stringify(sent) === JSON.stringify(["keydown F1", "keyup F1"]),
      `the F1 control, held by Enter that came up on the ${elsewhere}, sent ${JSON.stringify(sent)}`);
    await pressOn("End (ESC)", " ");  // the space bar, by the name every driver knows
    const ended = await d.endedNotice(frame);
    d.check(ended.exitCode === 0, `the End control ended the program with exit code ${ended.exitCode}`);
    await d.nothingRunning(session.page, frame);
  },

  // A press of a control whose down and up come within one frame, as a quick click or tap's
  // do, still acts, once: the F1 control gives full screen and the window back, the End control
  // ends the program.
  async "short-press"(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    const quickClick = async (label) => {
      const control = await d.controlCentre(frame, label);
      await d.holdFrames(frame);
      await session.page.mouse.click(control.x, control.y);
      await d.releaseFrames(frame);
    };
    const fullScreen = () => frame.evaluate(() => !!document.fullscreenElement);
    await quickClick("Full screen (F1)");
    await d.toggled(frame, 2, true);
    await expectF1Sent(frame, "clicked within a frame");
    await d.framesPassed(frame, 10);
    d.check(await fullScreen(), "the short press toggled twice");
    await quickClick("Full screen (F1)");
    await d.toggled(frame, 3, false);
    await expectF1Sent(frame, "clicked within a frame in full screen");
    await d.framesPassed(frame, 10);
    d.check(!(await fullScreen()), "the short press in full screen toggled twice");
    await expectPicture(frame, "yellow", "short-press");
    await quickClick("End (ESC)");
    const ended = await d.endedNotice(frame);
    d.check(ended.exitCode === 0, `the End control ended the program with exit code ${ended.exitCode}`);
    await d.nothingRunning(session.page, frame);
  },

  // Embedded in a frame that allows scripts alone, as learning platforms and site builders embed
  // pages, from a host that sends only its defaults, which let no other origin fetch its files:
  // the page may not keep its offline copy there, and the program runs all the same.
  async "sandboxed-frame"(session) {
    await expectSandboxedRun(session, await openProgram(session, { embedded: "other", sandbox: "allow-scripts" }));
  },

  // The same sandbox set by the host's policy for the page itself.
  async "sandboxed-page"(session) {
    await expectSandboxedRun(session, await openProgram(session));
  },

  // The bundle unpacked and its page opened from the folder, as from a USB stick with no server:
  // the program runs.
  async "file-page"(session) {
    await session.page.goto(unpackedSite());
    const frame = session.page.mainFrame();
    const box = await d.expectBox(frame, Caption, Questions[program], ["Yes", "No"]);
    d.check(box.icon === "question", "the question shows the " + box.icon + " icon");
    d.check(await frame.evaluate(() => location.protocol === "file:"), "the page is not a file's");
    await expectRun(session, frame, "file-page");
  },

  // What keeps the program from starting, each caused for real, in a page of its own: the page
  // says what happened and what to do, and nothing of the program shows.
  async "load-failures"(session) {
    const wasm = program + ".wasm";
    const js = program + ".js";
    const host = new URL(session.base).host;
    const cut = (request) => request.socket.destroy() && true;
    const answered = (response, status, headers, body) =>
      response.writeHead(status, { "Cache-Control": "no-store", ...headers }).end(body) && true;
    const cases = [
      { what: "the module missing", fault: (file, request, response) => file === wasm &&
          answered(response, 404), kind: "missing",
        words: [`the server has no ${wasm} (it answered 404 Not Found)`,
          "Copy every file of Kinora's folder to the server"] },
      { what: "the program's script missing", fault: (file, request, response) => file === js &&
          answered(response, 404), kind: "missing",
        words: [`the server has no ${js} (it answered 404 Not Found)`] },
      { what: "a page in place of the module", fault: (file, request, response) => file === wasm &&
          answered(response, 200, { "Content-Type": "text/html" }, "<!doctype html><p>Not here</p>"),
        kind: "not-code", words: [`for ${wasm} the server sent text/html, not Kinora's code`,
          "send .wasm files as application/wasm"] },
      { what: "the program's script as text", fault: (file, request, response) => file === js &&
          answered(response, 200, { "Content-Type": "text/plain", "X-Content-Type-Options": "nosniff" },
            fs.readFileSync(path.join(root, js))),
        kind: "wrong-type", words: [`the server sent ${js} as text/plain, not as text/javascript`,
          "send .js files as text/javascript"] },
      { what: "a policy that lets the page compile no code", fault: (file, request, response) =>
          file === "" && answered(response, 200, { "Content-Type": "text/html",
            "Content-Security-Policy": "script-src 'self'" }, fs.readFileSync(path.join(root, "index.html"))),
        kind: "error", words: ["the page's Content-Security-Policy does not let the browser compile",
          "'wasm-unsafe-eval' in script-src"] },
      { what: "a damaged module", fault: (file, request, response) => file === wasm &&
          answered(response, 200, { "Content-Type": "application/wasm" },
            fs.readFileSync(path.join(root, wasm)).subarray(0, 1000)),
        kind: "damaged", words: [`${wasm} is damaged (its code does not compile)`] },
      { what: "the connection cut", fault: (file, request) => file === wasm && cut(request),
        kind: "network", words: [`the connection to ${host} failed while ${wasm} was fetched`,
          "Check the network connection, then reload this page."] },
      { what: "every connection cut", fault: (file, request) => [wasm, "failure.js"].includes(file) &&
          cut(request), kind: "network", words: ["Kinora's files did not come: reload this page."] },
      // In Chinese: failure.js's words, and page.js's own where no other file comes.
      { what: "the module missing, in Chinese", lang: "zh-CN", fault: (file, request, response) =>
          file === wasm && answered(response, 404), kind: "missing",
        words: [`\u670d\u52a1\u5668\u4e0a\u6ca1\u6709 ${wasm}\uff08\u5b83\u7684\u56de\u7b54\u662f 404 Not Found\uff09`] },
      { what: "every connection cut, in Chinese", lang: "zh-CN", fault: (file, request) =>
          [wasm, "failure.js", "zh-CN.js"].includes(file) && cut(request), kind: "network",
        words: ["Kinora \u7684\u6587\u4ef6\u6ca1\u6709\u5230\u8fbe\uff1a\u8bf7\u91cd\u65b0\u52a0\u8f7d\u672c\u9875\u3002"] },
      { what: "no WebAssembly", before: "delete window.WebAssembly", kind: "no-webassembly",
        words: ["this browser runs no WebAssembly", "open this page in another browser"] },
      { what: "no WebGL", before: "delete window.WebGLRenderingContext; delete window.WebGL2RenderingContext",
        kind: "no-webgl", words: ["this browser has no WebGL", "Turn WebGL (or hardware acceleration) on"] },
      { what: "a file page without the module's script", without: [wasm + ".js"], kind: "file-missing",
        words: [`${wasm}.js is missing from the folder this page was opened from`,
          "Unzip the whole of Kinora's folder again"] },
      { what: "a sandboxed frame without the module's script", fault: (file, request, response) =>
          file === wasm + ".js" && answered(response, 404), sandboxed: true, kind: "sandbox-missing",
        words: [`${wasm}.js did not come from ${host}`, "This page is in a sandboxed frame"] },
    ];
    for (const { what, fault: faulty, before, without, sandboxed, lang, kind, words } of cases) {
      fault = faulty || (() => false);
      // A browser context of its own: no offline copy, nor anything cached, of an earlier case.
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      page.on("pageerror", (error) => session.errors.push(what + ": " + error.message));
      if (before) await page.evaluateOnNewDocument(before);
      const url = session.base + "?program=" + encodeURIComponent(program) + (lang ? "&lang=" + lang : "");
      if (without) await page.goto(unpackedSite(without));
      else if (sandboxed) {
        await d.embed(session, page, url, 'sandbox="allow-scripts"', "other");
      } else await page.goto(url);
      const frame = d.programFrame(page);
      const told = await shownNotice(frame);
      d.check(told.kind === kind && words.every((w) => told.text.includes(w)),
        `${what}: the page says ${JSON.stringify(told.text)} (${told.kind}), not ${JSON.stringify(words)} (${kind})`);
      d.check(JSON.stringify(told.shown) === JSON.stringify({ boxes: 0, canvases: 0, controls: 0, list: true }),
        `${what}: beside the words the page shows ${JSON.stringify(told.shown)}`);
      await context.close();
    }
  },

  // A host whose policy asks for trusted script URLs, made by a policy named kinora alone: the
  // page loads the program through a policy of its own under that name, and its other scripts
  // too: the chart's table, and the Chinese texts once the switch asks for them.
  async "trusted-types"(session) {
    const frame = await openProgram(session);
    d.check(await frame.evaluate(trustedUrlsRequired), "the page takes a plain string as a script's URL");
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    await expectPicture(frame, "yellow", "trusted-types");
    const about = () => frame.evaluate(() => [document.querySelector(".about").textContent,
      (document.querySelector("#kinora-description caption") || {}).textContent]);
    await d.untilOn(frame, "the chart's table", () => frame.evaluate(() => !!document.querySelector("#kinora-description td")));
    await frame.click("#language");
    await d.until("the page in Chinese", async () => {
      const [text, caption] = await about();
      return text.includes("\u6c14\u4f53") && caption.includes("\u901f\u7387");
    }, 15000, 25, async () => JSON.stringify(await about()));
    await frame.click("#language");
    await d.until("the page in English", async () => (await about())[0].startsWith("Speeds"), 15000, 25,
      async () => JSON.stringify(await about()));
    await endWithEscape(session, frame);
  },

  // ... and that allows the page no policy: the page says why the program cannot start, and
  // nothing of it runs.
  async "trusted-types-refused"(session) {
    await session.page.goto(session.base + "?program=" + encodeURIComponent(program));
    const text = await noticeOf(session.page.mainFrame(), "no-policy");
    d.check(await session.page.evaluate(trustedUrlsRequired), "the page takes a plain string as a script's URL");
    d.check(/cannot start/.test(text) && /trusted-types/.test(text) && text.includes(program + ".js"),
      "the page says " + JSON.stringify(text));
    await d.sleep(500);
    const started = await session.page.evaluate(() => ({ program: typeof KinoraProgram,
      boxes: document.querySelectorAll("dialog").length, canvases: document.querySelectorAll("canvas").length }));
    d.check(started.program === "undefined" && started.boxes === 0 && started.canvases === 0,
      "something of the program runs: " + JSON.stringify(started));
  },

  // A browser that gives no WebGL (it was started with WebGL disabled): the program's own box,
  // and on the page's console one line with the browser's reason.
  async "no-webgl"(session) {
    const lines = [];
    session.page.on("console", (message) => lines.push(message.text()));
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    const box = await d.expectBox(frame, "ERROR", "Can't Create A GL Rendering Context.", ["OK"]);
    d.check(box.icon === "exclamation", "the box shows the " + box.icon + " icon");
    const refusals = await frame.evaluate(() => window.__kinoraProbe.refusals);
    d.check(refusals.length === 1 && refusals[0].length > 0,
      "the browser's reasons for refusing a context: " + JSON.stringify(refusals));
    const told = lines.filter((line) => line.includes(refusals[0]));
    d.check(told.length === 1 && !told[0].includes("\n"),
      `the console told the reason ${JSON.stringify(refusals[0])} in ${JSON.stringify(told)}`);
    await d.pressOnBox(session.page, frame, "Enter");
    const ended = await d.endedNotice(frame);
    d.check(ended.exitCode === 1, `the program without a context ended with exit code ${ended.exitCode}`);
    await d.nothingRunning(session.page, frame);
  },

  // A fragment shader WebGL does not compile (its source broken on its way in, in two places, so
  // that its log has two lines): the program's own box, and on the console the compile log and
  // the link log, each on one line, as WebGL gives them for that source.
  async "shader-refused"(session) {
    const lines = [];
    session.page.on("console", (message) => lines.push(message.text()));
    const broken = (text) => text.replace("gl_FragColor = shade;", "gl_FragColor = tint * fade;");
    await session.page.evaluateOnNewDocument(`(() => {
      const source = WebGLRenderingContext.prototype.shaderSource;
      WebGLRenderingContext.prototype.shaderSource = function (shader, text) {
        return source.call(this, shader, (${broken})(text));
      };
    })()`);
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.expectBox(frame, "ERROR", "Can't Create A GL Rendering Context.", ["OK"]);
    // The same sources compiled and linked in a context of the test's own.
    const logs = await frame.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl");
      const program = gl.createProgram();
      const shaders = [];
      for (const [type, text] of [[gl.VERTEX_SHADER, "void main() { gl_Position = vec4(0.0); }"],
        [gl.FRAGMENT_SHADER, "precision mediump float; varying vec4 shade; void main() { gl_FragColor = shade; }"]]) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, text);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
        shaders.push(shader);
      }
      gl.linkProgram(program);
      const oneLine = (log) => log.trim().split("\n").join(" ");
      const made = { compiled: gl.getShaderParameter(shaders[0], gl.COMPILE_STATUS),
        compileLines: gl.getShaderInfoLog(shaders[1]).trim().split("\n").length,
        compile: oneLine(gl.getShaderInfoLog(shaders[1])), link: oneLine(gl.getProgramInfoLog(program)) };
      gl.getExtension("WEBGL_lose_context").loseContext();  // none of the test's is left alive
      return made;
    });
    d.check(logs.compiled && logs.compileLines >= 2 && logs.compile && logs.link,
      "WebGL's own logs: " + JSON.stringify(logs));
    for (const log of [logs.compile, logs.link]) {
      const told = lines.filter((line) => line.includes(log));
      d.check(told.length === 1, `the console told WebGL's log ${JSON.stringify(log)} in ${JSON.stringify(told)}`);
    }
    await d.pressOnBox(session.page, frame, "Enter");
    const ended = await d.endedNotice(frame);
    d.check(ended.exitCode === 1, `the program without a context ended with exit code ${ended.exitCode}`);
    await d.nothingRunning(session.page, frame);
  },

  // A name as long as a query may carry: the page shows its start alone, and is no wider than
  // the window.
  async "long-name"(session) {
    const name = program.repeat(Math.ceil(100000 / program.length)).slice(0, 100000);
    const text = await noticeWithList(session, "?program=" + encodeURIComponent(name), "unknown-program");
    d.check(text.includes("\u201c" + name.slice(0, 20)) && text.length < 200,
      `the page says ${JSON.stringify(text.slice(0, 120))}, ${text.length} characters`);
    const fit = await session.page.evaluate(() => ({ page: document.documentElement.scrollWidth,
      viewport: innerWidth, notice: document.getElementById("notice").getBoundingClientRect().right }));
    d.check(fit.page <= fit.viewport && fit.notice <= fit.viewport,
      `the page is ${fit.page} wide, its notice to ${fit.notice}, in a ${fit.viewport} window`);
  },

  // The version line reads as WCAG AA asks of small text (4.5:1), on the list and on the page
  // of a program that does not exist.
  async contrast(session) {
    for (const query of ["", "?program=" + encodeURIComponent(program)]) {
      await session.page.goto(session.base + query);
      const version = await d.untilOn(session.page.mainFrame(), "the list's version line",
        () => session.page.$("#programs:not([hidden]) .version"));
      const ratio = await version.evaluate(contrastOf);
      await version.dispose();
      d.check(ratio >= 4.5, `the version line's contrast is ${ratio.toFixed(2)}:1 at ${JSON.stringify(query)}`);
    }
  },

  // The program's picture in words, as the page loaded it with the first window, in English and
  // in Chinese: the native program's --describe to the byte, the same figures from the same code.
  // The native programs are beside the release tree's picture checker.
  async description(session) {
    const native = path.join(path.dirname(path.dirname(checker)), program);
    const expected = ["C.UTF-8", "zh_CN.UTF-8"].map((locale) =>
      execFileSync(native, ["--describe"], { env: { LC_ALL: locale }, encoding: "utf8" }));
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    const texts = await d.untilOn(frame, "the picture in words", () => frame.evaluate(() => window.KinoraDescription));
    for (const [language, text] of texts.entries())
      d.check(text === expected[language], `the page's description ${language} is\n${text}\nnot\n` +
        expected[language]);
    d.check(texts[1].includes("速率分布"), "the Chinese text is\n" + texts[1]);
  },

  // What the page and the program cost to open, as the browser fetched them over a slow phone
  // network: within the budgets, and every file the page needs asked for as soon as the
  // document came, in the second round trip at the latest.
  async bytes(session) {
    await session.page.emulateNetworkConditions(PredefinedNetworkConditions["Slow 4G"]);
    const { files } = await d.openCost(session, program);
    const sum = (list, key) => list.reduce((total, f) => total + f[key], 0);
    const own = files.filter((f) => f.file.startsWith(program + "."));
    d.check(own.length === 2, "the program's files are " + own.map((f) => f.file));
    console.log(files.map((f) => `${f.file} ${f.bytes} bytes, ${f.gzipped} gzipped, round trip ${f.trip}` +
      (f.needed ? "" : " (for the tab or installing)")).join("\n"));
    const needed = files.filter((f) => f.needed);
    for (const [what, list, budget] of [["the program's files", own, ProgramBudget],
                                        ["the page and the program", needed, PageBudget],
                                        ["a first visit's files", files, FirstVisitBudget]])
      for (const key of ["bytes", "gzipped"])
        d.check(sum(list, key) <= budget[key],
          `${what} take ${sum(list, key)} bytes ${key === "bytes" ? "as served" : "gzipped"}, over ${budget[key]}`);
    for (const f of needed)
      d.check(f.trip <= 2, `${f.file} waited for round trip ${f.trip}`);
  },

  // The context lost and given back 500 ms later: the program goes on, its picture right, and
  // the page neither says anything nor logs anything of the short loss.
  async "context-loss"(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    await loseContext(frame);
    await d.sleep(500);
    await restoreContext(frame, "restored");
    d.check(!(await lostNotice(frame)), "the page told of a loss of half a second");
    await endWithEscape(session, frame);
  },

  // Ten losses in a row: one context, the same one, and the heap where it was. Only the last
  // picture is shot, so that the shots add nothing to the heap measured.
  async "context-losses"(session) {
    const frame = await openProgram(session);
    await d.clickButton(frame, "No");
    await d.framesPassed(frame, 5);
    await loseContext(frame);  // the first loss makes what any loss makes
    await restoreContext(frame, "first");
    const before = await d.heapUsed(session.page);
    for (let loss = 1; loss <= 10; ++loss) {
      await loseContext(frame);
      await d.sleep(50);
      await restoreContext(frame, null);
    }
    const after = await d.heapUsed(session.page);
    console.log(`JS heap after one loss ${before} bytes, after ten more ${after} bytes`);
    d.check(after - before <= HeapBudgets.losses, `the JS heap grew by ${after - before} bytes over ten losses, over its ${HeapBudgets.losses}`);
    await expectPicture(frame, "yellow", "restored");
    await endWithEscape(session, frame);
  },

  // A loss that lasts: after 5 seconds the page says so in words, seen over the window or over
  // the full screen; if the context still comes back, the words go and the picture is right.
  async "context-gone"(session) {
    await contextGone(session, "No");
  },
  async "context-gone-fullscreen"(session) {
    await contextGone(session, "Yes");
  },

  // A program that does not exist: a clear word and the list, no canvas.
  async "unknown-program"(session) {
    const text = await noticeWithList(session, "?program=" + encodeURIComponent(program), "unknown-program");
    d.check(text.includes(`“${program}”`) && /no Kinora program/.test(text), "the page says " + text);
  },

  // An empty name names no program: the page says so, and lists them all.
  async "no-program"(session) {
    const text = await noticeWithList(session, "?program=", "no-program");
    const count = Object.keys(Questions).length;
    d.check(text === `No program was named. Choose one of the ${count} below.`, "the page says " + text);
  },

  // No program named: the list of them all, each by the name the menus give it, of its curves,
  // linked to its page.
  async list(session) {
    await session.page.goto(session.base);
    const listed = await session.page.$$eval("#programs:not([hidden]) a",
      (a) => a.map((x) => [x.textContent, new URL(x.href).searchParams.get("program")]));
    const expected = Object.keys(Questions).map((name) => [MenuNames[name], name]);
    d.check(JSON.stringify(listed) === JSON.stringify(expected), "the list shows " + listed);
  },
};

(async () => {
  const run = scenarios[scenario];
  if (!run || !root) d.fail("usage: web_programs_test.js SCENARIO PROGRAM --root DIR --checker FILE");
  // Where the test looks at full screen, the screen is 640 x 480, as the display mode would be.
  const size = ["fullscreen", "toggles", "controls", "context-gone-fullscreen"].includes(scenario) ? { width: 640, height: 480 } : {};
  const phone = scenario === "phone" ? { width: 390, height: 844, phone: true } : {};
  const extraArgs = {
    // V8's compiled code grows in steps as the page's functions warm up; without its optimising
    // tiers the heap holds only what the page keeps.
    "context-losses": ["--js-flags=--no-opt --no-sparkplug --no-maglev"],
    "no-webgl": ["--disable-webgl"],
  }[scenario] || [];
  // The host's headers: the page's own policy.
  const pagePolicy = (policy) => (file) => (file === "" ? { "Content-Security-Policy": policy } : {});
  const headers = {
    "sandboxed-page": pagePolicy("sandbox allow-scripts"),
    // Policies under the page's name alone: a policy under another name is refused.
    "trusted-types": pagePolicy("require-trusted-types-for 'script'; trusted-types kinora"),
    "trusted-types-refused": pagePolicy("require-trusted-types-for 'script'; trusted-types 'none'"),
  }[scenario];
  const session = await d.startSession(root, { ...size, ...phone, extraArgs, headers, engine,
    answer: (...request) => fault(...request) });
  try {
    await run(session);
  } finally {
    await session.close();
  }
  fs.rmSync(pictures, { recursive: true, force: true });  // kept when a check fails
})().catch((error) => {
  console.error(`${scenario} ${program} (${engine}): ${error.message}`);
  process.exit(1);
});
