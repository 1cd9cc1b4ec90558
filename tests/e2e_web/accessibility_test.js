// The page as people who use assistive technology meet it, in one engine (driver.js's Engines),
// in English and in Chinese: axe-core's WCAG 2.1 A and AA rules over the list page, the question,
// the chart in a window, the ended page and the fallback question (where full screen is refused);
// and the chart's canvas as a screen reader finds it in the engine's accessibility tree.
//   node accessibility_test.js ENGINE --root SITE --native RELEASE_BUILD_DIR --questions QUESTIONS_JS
// Firefox and WebKitGTK run on an Xvfb of their own (they draw WebGL on an X display).
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const d = require("./driver.js");
const { startXvfb } = require("./xvfb.js");
const { startAccessibilityBus } = require("./accessibility_bus.js");

const [engine] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const root = option("--root");
const native = option("--native");
const { FallbackCaption } = require(path.resolve(option("--questions")));
// Debian's interpreter, which imports Debian's pyatspi.
const atspiPython = option("--atspi-python") || "/usr/bin/python3";
// Firefox and WebKitGTK are read over the accessibility bus, as a screen reader reads them, by
// the name each gives itself there.
const Application = { firefox: "Firefox", webkit: "MiniBrowser" }[engine];
const Program = "kinora";
const Languages = { en: "C.UTF-8", "zh-CN": "zh_CN.UTF-8" };  // the native program's locale
const Tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// What axe finds against the rules in the frame's document: each rule broken, with its elements.
async function violations(frame) {
  await frame.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
  }, axeSource);
  return frame.evaluate(async (tags) => {
    const result = await window.axe.run(document,
      { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] });
    return result.violations.map((v) => `${v.id} (${v.impact}: ${v.help}) at ` +
      v.nodes.map((n) => n.target.join(" ")).join(", "));
  }, Tags);
}

const faults = [];
async function expectNoViolations(frame, what) {
  const found = await violations(frame);
  if (found.length > 0) faults.push(`${what}: ${found.join("; ")}`);
}

// The picture's short name, as the native program names it in that language.
function shortName(language) {
  return execFileSync(path.join(native, Program), ["--describe"],
    { env: { ...process.env, LC_ALL: Languages[language], LANGUAGE: "" }, encoding: "utf8" })
    .split("\n")[0];
}

// The language each part of the open box is marked with, as the page resolves it.
async function boxLanguages(frame) {
  return frame.evaluate(() => {
    const box = document.querySelector("dialog.kinora-box[open]");
    const of = (e) => e.closest("[lang]").lang;
    return { caption: of(box.querySelector(".kinora-box-caption")),
      text: of(box.querySelector(".kinora-box-text")) };
  });
}

// Chromium's own accessibility tree (its protocol): the canvas an image named by the chart's
// short name and described by its table, the disclosure a focusable button that shows it.
async function expectChromiumTree(page, language) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const value = (n, key) => n[key] && n[key].value;
  const property = (n, name) => ((n.properties || []).find((p) => p.name === name) || {}).value;
  const images = nodes.filter((n) => !n.ignored && value(n, "role") === "image");
  const table = await page.evaluate(() => Array.from(
    document.querySelectorAll("#kinora-description caption, #kinora-description th, #kinora-description td"),
    (cell) => cell.textContent));
  const want = shortName(language);
  if (images.length !== 1 || value(images[0], "name") !== want)
    faults.push(`${language} chart: images ${JSON.stringify(images.map((n) => value(n, "name")))}, ` +
      `not one named ${JSON.stringify(want)}`);
  else {
    const description = value(images[0], "description") || "";
    let at = 0;
    const missing = table.filter((cell) => {
      const found = description.indexOf(cell, at);
      if (found >= 0) at = found + cell.length;
      return found < 0;
    });
    if (table.length < 10 || missing.length > 0)
      faults.push(`${language} chart: described ${JSON.stringify(description)}, lacking ` +
        JSON.stringify(missing));
  }
  const disclosures = nodes.filter((n) => !n.ignored && value(n, "role") === "button" &&
    property(n, "expanded") && property(n, "expanded").value === false);
  if (disclosures.length !== 1 || !property(disclosures[0], "focusable"))
    faults.push(`${language} chart: ${disclosures.length} collapsed disclosure buttons, ` +
      "not one that takes the focus");
}

// What the accessibility bus shows of the page's documents, once `ready` holds of it.
async function screenReaderView(what, ready) {
  let view = null;
  try {
    return await d.until(what + " over the accessibility bus", () => {
      try {
        view = JSON.parse(execFileSync(atspiPython, [path.join(__dirname, "read_tree.py"), Application],
          { encoding: "utf8" }));
      } catch (error) {
        view = null;  // the browser is still coming up on the bus
      }
      return view && ready(view) ? view : null;
    }, 10000, 100);
  } catch (error) {
    faults.push(`${error.message}; it shows ${JSON.stringify(view)}`);
    return null;
  }
}

// The box as a screen reader finds it: named by its caption, its caption and text in `language`.
async function expectBoxOnBus(caption, language, what) {
  const view = await screenReaderView(what, (v) => v.boxes.some((b) => b.name.trim() === caption.trim()));
  if (!view) return;
  const box = view.boxes.find((b) => b.name.trim() === caption.trim());
  const locales = [...box.labelLocales, ...box.describedLocales];
  if (box.labelLocales.length === 0 || box.describedLocales.length === 0 ||
      locales.some((l) => l !== language))
    faults.push(`${what} over the accessibility bus: ${JSON.stringify(box)}, not in ${language}`);
}

// The canvas as a screen reader finds it: an image named by the chart's short name and described
// by its table (or, in WebKitGTK, with the table as what describes it); the table's button there.
async function expectChartOnBus(page, language) {
  const want = shortName(language);
  const view = await screenReaderView(`the ${language} chart`, (v) => v.images.some((i) => i.name === want));
  if (!view) return;
  const { cells, button } = await page.evaluate(() => ({
    cells: Array.from(document.querySelectorAll(
      "#kinora-description caption, #kinora-description th, #kinora-description td"), (c) => c.textContent),
    button: document.querySelector("[aria-controls=kinora-description]").textContent }));
  const image = view.images.find((i) => i.name === want);
  let at = 0;
  const missing = cells.filter((cell) => {
    const found = image.description.indexOf(cell, at);
    if (found >= 0) at = found + cell.length;
    return found < 0;
  });
  if (cells.length < 10 || missing.length > 0)
    faults.push(`${language} chart over the accessibility bus: described ` +
      `${JSON.stringify(image.description)}, lacking ${JSON.stringify(missing)}`);
  if (!view.buttons.some((b) => b.name === button && b.focusable))
    faults.push(`${language} chart over the accessibility bus: no focusable button ${button} in ` +
      JSON.stringify(view.buttons));
}

// Whether the table's disclosure is reached from the canvas by the keyboard, and opens it.
async function expectDisclosureReachable(session, frame, language) {
  await frame.evaluate(() => document.querySelector("canvas").focus());
  await session.page.keyboard.press("Tab");
  const reached = await frame.evaluate(() => {
    const focused = document.activeElement;
    return focused && focused.getAttribute("aria-controls") === "kinora-description";
  });
  if (!reached) {
    faults.push(`${language} chart: Tab from the canvas does not reach the table's button`);
    return;
  }
  await session.page.keyboard.press("Enter");
  try {
    await d.until("the table shown", () => frame.evaluate(() =>
      document.getElementById("kinora-description").checkVisibility()), 2000);
  } catch (error) {
    faults.push(`${language} chart: Enter on the table's button does not show the table`);
  }
}

async function inLanguage(language) {
  // Where WebKit offers full screen nothing refuses it to a page of its own: there the fallback
  // question is reached in a browser without element full screen.
  const session = await d.startSession(root,
    { engine: engine === "webkit" ? "webkit-no-fullscreen" : engine, headless: !Application });
  const { page } = session;
  try {
    await page.goto(session.base + "?lang=" + language);
    await d.untilOn(page, "the list of programs", () => page.evaluate(() => !!document.querySelector("#programs:not([hidden])")));
    await d.until("the page's texts", () => page.evaluate((l) => document.documentElement.lang === l &&
      !!document.getElementById("language").textContent, language), 5000);
    await expectNoViolations(page, `${language} list page`);

    const url = session.base + "?program=" + Program + "&lang=" + language;
    await page.goto(url);
    let box = await d.readBox(page);
    await expectNoViolations(page, `${language} question`);
    const marked = await boxLanguages(page);
    if (marked.caption !== "zh-CN" || marked.text !== "zh-CN")
      faults.push(`${language} question: caption and text marked ${JSON.stringify(marked)}, not zh-CN`);
    if (Application) await expectBoxOnBus(box.caption, "zh-CN", `the ${language} question`);
    await d.clickButton(page, box.buttons[1]);  // No
    await d.until("the chart's description", () => page.evaluate(() =>
      !!document.querySelector("canvas[aria-describedby]")));
    await expectNoViolations(page, `${language} chart in a window`);
    if (engine === "chromium") await expectChromiumTree(page, language);
    else await expectChartOnBus(page, language);
    await expectDisclosureReachable(session, page, language);
    await expectNoViolations(page, `${language} chart with its table shown`);
    await page.evaluate(() => document.querySelector("canvas").focus());
    // ESC held until the page says the program ended, as a person holds a key until the screen
    // answers: the program looks at its keys once a frame, and on a busy machine a shorter press
    // can come and go between two looks.
    await page.keyboard.down("Escape");
    await d.endedNotice(page);
    await page.keyboard.up("Escape");
    await expectNoViolations(page, `${language} ended page`);

    // Full screen refused: in a frame that may not have it, or in WebKit without it.
    let frame = page;
    if (engine === "webkit") {
      await page.goto(url);
    } else {
      // Embedded by another site, as a school's site embeds it.
      frame = await d.embed(session, page, url,
        `title="Kinora" width="760" height="640" allow="fullscreen 'none'"`, "other");
    }
    box = await d.readBox(frame);
    await d.clickButton(frame, box.buttons[0]);  // Yes
    box = await d.readBox(frame);
    d.check(box.caption === FallbackCaption, `Yes where full screen is refused showed ${JSON.stringify(box.caption)}`);
    await expectNoViolations(frame, `${language} fallback question`);
    const english = await boxLanguages(frame);
    if (english.caption !== "en" || english.text !== "en")
      faults.push(`${language} fallback question: marked ${JSON.stringify(english)}, not en`);
    if (Application) await expectBoxOnBus(FallbackCaption, "en", `the ${language} fallback question`);
  } finally {
    await session.close();
  }
}

(async () => {
  d.check(d.Engines.includes(engine) && root && native,
    "usage: accessibility_test.js ENGINE --root SITE --native RELEASE_BUILD_DIR");
  const xvfb = engine === "chromium" ? null : await startXvfb();
  if (xvfb) process.env.DISPLAY = xvfb.display;
  // The toolkit's accessibility switched on, as a desktop with a screen reader has it, with the
  // session bus this test was given (dbus-run-session) and an accessibility bus of its own.
  let a11y = null;
  if (Application) {
    d.check(process.env.DBUS_SESSION_BUS_ADDRESS, "no session bus: run this under dbus-run-session");
    process.env.GNOME_ACCESSIBILITY = "1";
    delete process.env.NO_AT_BRIDGE;
    a11y = await startAccessibilityBus();
    process.env.AT_SPI_BUS_ADDRESS = a11y.address;
  }
  try {
    for (const language of Object.keys(Languages)) {
      const start = Date.now();
      await inLanguage(language);
      console.log(`${language} in ${engine}: ${((Date.now() - start) / 1000).toFixed(1)} s`);
    }
  } finally {
    if (xvfb) xvfb.xvfb.kill();
    if (a11y) {
      a11y.bus.kill();
      fs.rmSync(a11y.folder, { recursive: true, force: true });
    }
  }
  d.check(faults.length === 0, faults.join("\n"));
  console.log(`${engine}: no violation of ${Tags.join(", ")} in either language`);
})().catch((error) => {
  console.error(`${engine}: ${error.message}`);
  process.exit(1);
});
