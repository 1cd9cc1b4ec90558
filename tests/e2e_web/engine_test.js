// The page's scenarios in one engine, one after another, each in a browser of its own, on a
// private Xvfb (Firefox and WebKitGTK draw WebGL on an X display, headless or not):
//   node engine_test.js ENGINE --root BUILD_DIR --checker PICTURE_CHECKER --questions QUESTIONS_JS
//        SCENARIO:PROGRAM...
// Fails if any scenario fails.
"use strict";
const path = require("path");
const { spawn } = require("child_process");
const d = require("./driver.js");
const { startXvfb } = require("./xvfb.js");

const [engine, ...rest] = process.argv.slice(2);
const option = (name) => rest[rest.indexOf(name) + 1];
const root = option("--root");
const checker = option("--checker");
const questions = option("--questions");
const runs = rest.filter((arg, at) => !arg.startsWith("--") && !rest[at - 1].startsWith("--"));

function runScenario(display, scenario, program) {
  const child = spawn(process.execPath, [path.join(__dirname, "web_programs_test.js"), scenario, program,
    "--root", root, "--checker", checker, "--questions", questions, "--engine", engine],
  { env: { ...process.env, DISPLAY: display }, stdio: "inherit" });
  return new Promise((resolve) => child.once("exit", (code) => resolve(code)));
}

(async () => {
  d.check(d.Engines.includes(engine) && root && checker && questions && runs.length > 0,
    "usage: engine_test.js ENGINE --root DIR --checker FILE --questions FILE SCENARIO:PROGRAM...");
  const { xvfb, display } = await startXvfb();
  const failed = [];
  try {
    for (const run of runs) {
      const [scenario, program] = run.split(":");
      const start = Date.now();
      const code = await runScenario(display, scenario, program);
      console.log(`${scenario} ${program} in ${engine}: ${code === 0 ? "passed" : "FAILED"}, ` +
        `${((Date.now() - start) / 1000).toFixed(1)} s`);
      if (code !== 0) failed.push(run);
    }
  } finally {
    xvfb.kill();
  }
  d.check(failed.length === 0, `failed in ${engine}: ${failed.join(", ")}`);
})().catch((error) => {
  console.error(`${engine}: ${error.message}`);
  process.exit(1);
});
