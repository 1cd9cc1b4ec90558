// The main thread's busy time per frame of a program on the page, beside that of a page that only
// clears a 640 x 480 WebGL canvas each animation frame, in the same headless Chromium at the
// display's 60 frames a second: Chromium's TaskDuration (the main thread's tasks, waits
// included) over 300 animation frames, and its ThreadTime (the main thread on the CPU) beside
// it, in rounds that take the pages in turn, with the frames each page drew; and beside them a
// page that draws the program's own frame every frame, as a frame that changes would be drawn.
// Not part of the test command:
//   node bench/web_frame_cost.js [PROGRAM] [ROUNDS]   (after the web build)
// PROGRAM is one the page lists, kinora when none is given; ROUNDS 7 unless given.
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

// What a frame of the program costs where it has to be drawn: its own WebGL calls, with the
// vertices and matrix it gave WebGL, made every frame by a page of their own (the program draws
// only a frame that changes, and its frames do not).
const drawnPage = (vertices, matrix) => `<!doctype html><canvas width="640" height="480"></canvas><script>
  const gl = document.querySelector("canvas").getContext("webgl", { alpha: false, depth: true,
    stencil: false, antialias: false, premultipliedAlpha: false, preserveDrawingBuffer: false });
  const shader = (type, source) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, "attribute vec3 position; attribute vec4 color;" +
    "uniform mat4 transform; varying vec4 shade; void main() {" +
    "gl_Position = transform * vec4(position, 1.0); shade = color; }"));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    "precision mediump float; varying vec4 shade; void main() { gl_FragColor = shade; }"));
  gl.bindAttribLocation(program, 0, "position");
  gl.bindAttribLocation(program, 1, "color");
  gl.linkProgram(program);
  gl.useProgram(program);
  const vertices = new Float32Array(${JSON.stringify(vertices)});
  const matrix = new Float32Array(${JSON.stringify(matrix)});
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, vertices.byteLength, gl.STREAM_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 28, 0);
  gl.enableVertexAttribArray(1);
  gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 28, 12);
  const transform = gl.getUniformLocation(program, "transform");
  gl.clearColor(0, 0, 0, 0.5);
  gl.clearDepth(1);
  gl.enable(gl.DEPTH_TEST);
  gl.depthFunc(gl.LEQUAL);
  (function frame() {
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    gl.uniformMatrix4fv(transform, false, matrix);
    gl.drawArrays(gl.LINES, 0, vertices.length / 7);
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

// The vertices and matrix of the program's last frame drawn, as it handed them to WebGL.
async function programFrame(session) {
  const watch = await session.page.evaluateOnNewDocument(() => {
    const upload = WebGLRenderingContext.prototype.bufferSubData;
    WebGLRenderingContext.prototype.bufferSubData = function (target, offset, data) {
      window.benchVertices = Array.from(data);
      return upload.call(this, target, offset, data);
    };
    const setMatrix = WebGLRenderingContext.prototype.uniformMatrix4fv;
    WebGLRenderingContext.prototype.uniformMatrix4fv = function (location, transpose, matrix) {
      window.benchMatrix = Array.from(matrix);
      return setMatrix.call(this, location, transpose, matrix);
    };
  });
  await session.page.goto(session.base + "?program=" + program);
  const frame = session.page.mainFrame();
  await d.readBox(frame);
  await d.clickButton(frame, "No");
  await d.framesPassed(frame, 10);
  const drawn = await frame.evaluate(() => ({ vertices: window.benchVertices, matrix: window.benchMatrix }));
  await session.page.removeScriptToEvaluateOnNewDocument(watch.identifier);
  return drawn;
}

async function measurePage(session, content) {
  await session.page.goto(session.base + "bench-page");
  await session.page.setContent(content);
  return perFrame(session.page, session.page.mainFrame());
}


const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const session = await d.startSession(root);
  const { vertices, matrix } = await programFrame(session);
  const pages = [["cleared 640 x 480 canvas", () => measurePage(session, clearedPage)],
    [program, () => measureProgram(session)],
    [`${program}'s frame drawn every frame`, () => measurePage(session, drawnPage(vertices, matrix))]];
  const results = pages.map(() => []);
  for (let round = 0; round < rounds; ++round)
    for (const [index, [, measure]] of pages.entries()) results[index].push(await measure());
  await session.close();
  console.log(`ms per frame, ${frames} frames a round, ${rounds} rounds (busy / on the CPU, ` +
    "frames drawn of those passed):");
  const list = (values) => values.map((v) =>
    `${v.busy.toFixed(3)} / ${v.cpu.toFixed(3)} (${v.drawn} of ${v.passed})`).join(", ");
  pages.forEach(([name], index) => console.log(`  ${name}: ${list(results[index])}`));
  for (const [key, what] of [["busy", "busy (TaskDuration)"], ["cpu", "on the CPU (ThreadTime)"]]) {
    const [c, p, f] = results.map((values) => median(values.map((v) => v[key])));
    console.log(`median ${what}: ${program} ${p.toFixed(3)} ms, cleared canvas ${c.toFixed(3)} ms, ` +
      `ratio ${(p / c).toFixed(2)}; its frame drawn every frame ${f.toFixed(3)} ms, ${(f / c).toFixed(2)}`);
  }
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
