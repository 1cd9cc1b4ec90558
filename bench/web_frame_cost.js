// The main thread's busy time per frame of a program on the page, beside that of a page that only
// clears a 640 x 480 WebGL canvas each animation frame, in the same headless Chromium at the
// display's 60 frames a second: Chromium's TaskDuration (the main thread's tasks, waits
// included) over 300 animation frames, and its ThreadTime (the main thread on the CPU) beside
// it, in rounds that take the two pages in turn, with the frames each page drew. Not part of the
// test command:
//   node bench/web_frame_cost.js [kinora|kinora-o2-373|kinora-he-300] [rounds]   (after the web build)
"use strict";
const path = require("path");
const d = require("../tests/e2e_web/driver.js");

const program = process.argv[2] || "kinora";
const rounds = Number(process.argv[3] || 7);
const frames = 300;
const root = path.join(__dirname, "..", "build", "web", "site");

// What any WebGL page at least does each frame: a context made as the program's is, cleared.
const clearedPage = `<!doctype html><canvas width="640" height="480"></canvas><script>
  const gl = document.querySelector("canvas").getContext("webgl", { alpha: false, depth: true,
    stencil: false, antialias: false, premultipliedAlpha: false, preserveDrawingBuffer: false });
  gl.clearColor(0, 0, 0, 1);
  (function frame() {
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    requestAnimationFrame(frame);
  })();
</script>`;

async function metrics(session) {
  const { metrics: all } = await session.send("Performance.getMetrics");
  const value = (name) => all.find((m) => m.name === name).value;
  return { busy: value("TaskDuration"), cpu: value("ThreadTime") };
}

// Milliseconds per animation frame over about `frames` frames, and how many were drawn (cleared).
async function perFrame(page, frame) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  await d.framesPassed(frame, 60);  // settled
  // Nothing is asked of the page while it runs: each question would be a task of its own.
  const startFrames = await d.framesAsked(frame);
  const startClears = await d.clears(frame);
  const start = await metrics(session);
  await d.sleep((frames * 1000) / 60);
  const end = await metrics(session);
  const passed = (await d.framesAsked(frame)) - startFrames;
  const drawn = (await d.clears(frame)) - startClears;
  await session.detach();
  return { busy: ((end.busy - start.busy) * 1000) / passed, cpu: ((end.cpu - start.cpu) * 1000) / passed,
    passed, drawn };
}

async function measureProgram(session) {
  await session.page.goto(session.base + "?program=" + program);
  const frame = session.page.mainFrame();
  await d.readBox(frame);
  await d.clickButton(frame, "No");
  return perFrame(session.page, frame);
}

async function measureCleared(session) {
  await session.page.goto(session.base + "cleared-page");
  await session.page.setContent(clearedPage);
  return perFrame(session.page, session.page.mainFrame());
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const session = await d.startSession(root);
  const cleared = [];
  const drawn = [];
  for (let round = 0; round < rounds; ++round) {
    cleared.push(await measureCleared(session));
    drawn.push(await measureProgram(session));
  }
  await session.close();
  console.log(`ms per frame, ${frames} frames a round, ${rounds} rounds (busy / on the CPU, ` +
    "frames drawn of those passed):");
  const list = (values) => values.map((v) =>
    `${v.busy.toFixed(3)} / ${v.cpu.toFixed(3)} (${v.drawn} of ${v.passed})`).join(", ");
  console.log(`  cleared 640 x 480 canvas: ${list(cleared)}`);
  console.log(`  ${program}: ${list(drawn)}`);
  for (const [key, what] of [["busy", "busy (TaskDuration)"], ["cpu", "on the CPU (ThreadTime)"]]) {
    const p = median(drawn.map((v) => v[key]));
    const c = median(cleared.map((v) => v[key]));
    console.log(`median ${what}: ${program} ${p.toFixed(3)} ms, cleared canvas ${c.toFixed(3)} ms, ` +
      `ratio ${(p / c).toFixed(2)}`);
  }
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
