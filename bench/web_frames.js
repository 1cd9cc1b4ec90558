// Frames per second of a program on the page in headless Chromium, its JS heap over 10,000
// frames, and the JS objects a frame makes (sampled). Not part of the test command:
//   node bench/web_frames.js [PROGRAM]   (after the web build)
// PROGRAM is one the page lists; kinora when none is given.
"use strict";
const path = require("path");
const d = require("../tests/e2e_web/driver.js");

const program = process.argv[2] || "kinora";
const root = path.join(__dirname, "..", "build", "web", "site");

async function run(label, extraArgs, frames) {
  const session = await d.startSession(root, { extraArgs });
  const { page } = session;
  await page.goto(session.base + "?program=" + program);
  const frame = page.mainFrame();
  await d.readBox(frame);
  await d.clickButton(frame, "No");
  await d.framesPassed(frame, 200);
  const heapBefore = await d.heapUsed(page);
  const start = await d.framesAsked(frame);
  const startDrawn = await d.clears(frame);
  const t0 = Date.now();
  await d.until(frames + " frames", async () => (await d.framesAsked(frame)) >= start + frames, 600000);
  const seconds = (Date.now() - t0) / 1000;
  const passed = (await d.framesAsked(frame)) - start;
  const drawn = (await d.clears(frame)) - startDrawn;
  const heapAfter = await d.heapUsed(page);
  const made = await d.sampleAllocations(page, frame);
  console.log(`${label}: ${(passed / seconds).toFixed(0)} fps over ${passed} frames (${drawn} of ` +
    `them drawn anew); JS heap ${heapBefore} bytes after 200 frames, ${heapAfter} after ` +
    `${passed + 200}; JS objects made ` +
    `per frame: ${made.all.toFixed(0)} bytes, ${made.gl.toFixed(0)} of them by the GL calls`);
  await session.close();
}

(async () => {
  await run("at the display's rate", [], 600);
  await run("without a frame-rate limit", ["--disable-frame-rate-limit", "--disable-gpu-vsync"], 10000);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
