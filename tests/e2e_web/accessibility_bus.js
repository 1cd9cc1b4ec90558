// A private accessibility bus for one test run, started before the browser and kept until the end.
// The bus that the session would start on demand listens on one socket per user
// (~/.cache/at-spi/bus or $XDG_RUNTIME_DIR/at-spi/bus), which every other session of that user
// (a test running alongside, a launcher left from an earlier run) takes over or removes: then the
// browser and the reader lose each other mid-run. This one listens on a socket of its own, named
// to the browser and to the reader by AT_SPI_BUS_ADDRESS; its registry starts on it on demand.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");

const Config = "/usr/share/defaults/at-spi2/accessibility.conf";

// The registry, which the bus starts, finds its bus by the same variable, so the address is chosen
// before the bus starts.
function startAccessibilityBus() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kinora-a11y-"));
  const address = "unix:path=" + path.join(folder, "bus");
  const bus = spawn("dbus-daemon", ["--config-file=" + Config, "--nofork", "--address=" + address,
    "--print-address"], { stdio: ["ignore", "pipe", "inherit"],
    env: { ...process.env, AT_SPI_BUS_ADDRESS: address } });
  return new Promise((resolve, reject) => {
    let told = "";
    bus.stdout.on("data", (chunk) => {
      told += chunk;
      if (told.endsWith("\n")) resolve({ bus, address, folder });
    });
    bus.once("error", reject);
    bus.once("exit", (code) => reject(new Error(`the accessibility bus exited with ${code} before it listened`)));
  });
}

module.exports = { startAccessibilityBus };
