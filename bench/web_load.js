// What each program's page costs to open in headless Chromium, from this machine's server: the
// bytes of every file a first visit fetches (as served and gzipped), the round trip each waited
// for, and the time from the navigation to the question, over ten openings; then the same over
// a slow phone network (Chromium's "Slow 4G" emulation). Not part of the test command:
//   node bench/web_load.js [SITE_DIR]   (after the web build; build/web/site by default)
"use strict";
const path = require("path");
const { PredefinedNetworkConditions } =
  require(require.resolve("puppeteer-core", { paths: [path.join(__dirname, "..", "tests", "e2e_web")] }));
const d = require("../tests/e2e_web/driver.js");

const root = process.argv[2] || path.join(__dirname, "..", "build", "web", "site");
// Every program the page lists, as the web build wrote them from the program table.
const programs = Object.keys(require(path.join(__dirname, "..", "build", "web", "questions.js")).Questions);
const Openings = 10;

(async () => {
  const session = await d.startSession(root);
  try {
    for (const network of ["127.0.0.1", "Slow 4G"])
    for (const program of programs) {
      if (network !== "127.0.0.1") await session.page.emulateNetworkConditions(PredefinedNetworkConditions[network]);
      const times = [];
      let files = [];
      for (let i = 0; i < Openings; ++i) {
        const cost = await d.openCost(session, program);
        times.push(cost.questionMs);
        if (i === 0) files = cost.files;  // later openings find the tab's icon known
      }
      times.sort((a, b) => a - b);
      const sum = (list, key) => list.reduce((total, f) => total + f[key], 0);
      const needed = files.filter((f) => f.needed);
      console.log(`${program} (${network}): ` +
        files.map((f) => `${f.file} ${f.bytes} (${f.gzipped} gzipped, round trip ${f.trip})`).join(", ") +
        `; the page and the program ${sum(needed, "bytes")} bytes, ${sum(needed, "gzipped")} gzipped, ` +
        `with the tab's and installing's files ${sum(files, "bytes")} and ${sum(files, "gzipped")}; navigation to question ` +
        `${times[0].toFixed(0)}–${times[times.length - 1].toFixed(0)} ms, median ` +
        `${times[Openings >> 1].toFixed(0)} ms over ${Openings} openings`);
    }
  } finally {
    await session.close();
  }
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
