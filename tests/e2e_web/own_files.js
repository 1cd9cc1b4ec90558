// Runs one test with files of its own: HOME, the XDG folders and TMPDIR in a new temporary
// folder, where the browsers keep what they write of themselves (crash reports, settings, dconf,
// the GL's shader cache). The folder goes when the test passes and stays, named, when it fails.
//   node own_files.js COMMAND ARG...
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");

const [command, ...args] = process.argv.slice(2);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kinora-e2e-web-"));
const env = { ...process.env };
for (const [name, sub] of [["HOME", "home"], ["XDG_CONFIG_HOME", "home/.config"],
  ["XDG_CACHE_HOME", "home/.cache"], ["XDG_DATA_HOME", "home/.local/share"],
  ["XDG_STATE_HOME", "home/.local/state"], ["XDG_RUNTIME_DIR", "run"], ["TMPDIR", "tmp"]]) {
  env[name] = path.join(folder, sub);
  fs.mkdirSync(env[name], { recursive: true, mode: 0o700 });
}
// A web server's workers run as another user and read the files a test serves from its TMPDIR.
fs.chmodSync(folder, 0o755);
fs.chmodSync(env.TMPDIR, 0o755);

const child = spawn(command, args, { env, stdio: "inherit" });
for (const signal of ["SIGTERM", "SIGINT"]) process.on(signal, () => child.kill(signal));
child.once("error", (error) => {
  console.error(`cannot run ${command}: ${error.message}`);
  process.exit(1);
});
child.once("exit", (code, signal) => {
  if (code === 0) fs.rmSync(folder, { recursive: true, force: true });
  else console.error(`${signal ? "ended by " + signal + "; " : ""}the test's own files are kept in ${folder}`);
  process.exit(code === null ? 1 : code);
});
