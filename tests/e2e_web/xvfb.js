// A private Xvfb for the engines that draw WebGL on an X display (Firefox, WebKitGTK): it picks a
// free display itself and tells its number once it listens.
"use strict";
const { spawn } = require("child_process");

function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let told = "";
    xvfb.stdio[3].on("data", (chunk) => {
      told += chunk;
      if (told.endsWith("\n")) resolve({ xvfb, display: ":" + told.trim() });
    });
    xvfb.once("exit", (code) => reject(new Error(`Xvfb exited with ${code} before it listened`)));
  });
}

module.exports = { startXvfb };
