// Runs a GoogleTest suite built for the web layer in headless Chromium, with the driver's hand for
// the user's: node contract_test.js --root BUILD_DIR [--page PAGE]. PAGE is the suite's page in
// BUILD_DIR, contract.html (the Win32 contract) when none is named. Fails unless every test passes.
"use strict";
const d = require("./driver.js");

const option = (name, otherwise) =>
  (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : otherwise);
const root = option("--root");
const suitePage = option("--page", "contract.html");

(async () => {
  const session = await d.startSession(root);
  const { page, browser } = session;
  const report = [];
  page.on("console", (message) => report.push(message.text()));
  let other = null;
  let stopSampling = null;
  // A suite's actions: the user's hand, and a watch on the JS objects the page makes, whose
  // bytes made under the GL's page functions come back to the suite.
  await page.exposeFunction("kinoraContractUser", async (action) => {
    if (action === "minimise") {
      other = await browser.newPage();
      await other.bringToFront();
      await d.until("the page hidden", () => page.evaluate(() => document.hidden));
    } else if (action === "restore") {
      await page.bringToFront();
      await d.until("the page shown", () => page.evaluate(() => !document.hidden));
      await other.close();
      other = null;
    } else if (action.startsWith("press ")) {
      await page.keyboard.down(action.slice(6));
    } else if (action.startsWith("release ")) {
      await page.keyboard.up(action.slice(8));
    } else if (action === "start sampling") {
      stopSampling = await d.startAllocationSampling(page);
    } else if (action === "stop sampling") {
      return (await stopSampling()).gl;
    }
    return 0;
  });
  try {
    await page.goto(session.base + suitePage);
    const { code } = await d.until("the suite to end", () => page.evaluate(() =>
      (window.kinoraContractExit === undefined ? null : { code: window.kinoraContractExit })),
    120000, 100);
    d.check(code === 0, `the suite of ${suitePage} failed over the web layer`);
    d.check(report.some((line) => /^\[  PASSED  \] \d+ tests?\./.test(line)), "no passed tests");
  } finally {
    console.log(report.join("\n"));
    await session.close();
  }
})().catch((error) => {
  console.error(suitePage + ": " + error.message);
  process.exit(1);
});
