// The page in English and in Simplified Chinese, in headless Chromium: the language chosen from
// the browser's languages, the switch and ?lang=, kept across a reload and offline; every text in
// either language; the boxes' languages and button labels; the chart's name and description,
// equal to the native program's `--describe`.
//   node languages_test.js SCENARIO --root SITE --native RELEASE_BUILD_DIR --questions QUESTIONS_JS
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const d = require("./driver.js");

const [scenario] = process.argv.slice(2);
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const root = option("--root");
const native = option("--native");
const { Caption, Questions, CurvesZh, MenuNames } = require(path.resolve(option("--questions")));
const programs = Object.keys(Questions);
const version = fs.readFileSync(path.join(root, "index.html"), "utf8")
  .match(/page\.js\?v=([^"]+)"/)[1];

// What a reader of each language sees of the page's own texts.
const Pages = {
  en: {
    about: "Speeds of gas molecules: the Maxwell–Boltzmann distribution, drawn with OpenGL.\n" +
      "F1 switches between full screen and a window; ESC ends the program.",
    choose: "Choose a program:",
    list: programs.map((name) => MenuNames[name]),
    version: "Kinora " + version,
    switcher: { text: "中文", lang: "zh-CN" },
    controls: ["Full screen (F1)", "End (ESC)"],
    summary: "The chart as a table",
    buttons: { yesNo: ["Yes", "No"], ok: ["OK"] },
    noProgram: `No program was named. Choose one of the ${programs.length} below.`,
    unknown: (name) => `There is no Kinora program called “${name}”. Choose one of the ` +
      `${programs.length} below.`,
    lost: "The graphics were lost: the browser took Kinora's WebGL context away and has not " +
      "given it back. Reloading this page starts Kinora again.",
    ended: "Kinora has ended (exit code 0). To start it again, reload this page or choose a " +
      "program below.",
    endedTitle: "Kinora has ended",
    locale: "C.UTF-8",
  },
  "zh-CN": {
    about: "气体分子的速率：麦克斯韦–玻尔兹曼分布，用 OpenGL 绘制。F1 在全屏和窗口之间切换；ESC 结束程序。",
    choose: "选择一个程序：",
    list: programs.map((name) => `Kinora（${CurvesZh[name]}）`),
    version: `Kinora ${version} 版`,
    switcher: { text: "English", lang: "en" },
    controls: ["全屏（F1）", "结束（ESC）"],
    summary: "图表的数据表",
    buttons: { yesNo: ["是", "否"], ok: ["确定"] },
    noProgram: `没有指定程序。请从下面的 ${programs.length} 个程序中选择一个。`,
    unknown: (name) => `没有名为“${name}”的 Kinora 程序。请从下面的 ${programs.length} 个程序中选择一个。`,
    lost: "图形丢失了：浏览器收回了 Kinora 的 WebGL 上下文，一直没有归还。重新加载本页即可再次启动 Kinora。",
    ended: "Kinora 已结束（退出代码 0）。要再次启动，请重新加载本页，或在下面选择一个程序。",
    endedTitle: "Kinora 已结束",
    locale: "zh_CN.UTF-8",
  },
};

// The words a reader sees on the page outside a box: in Chinese no English word but names, units
// and keys; in English no Chinese sign but the switch's own name.
const Names = new Set(["Kinora", "OpenGL", "WebGL", "F1", "ESC", "kinora", "o2", "he", "kg", "mol",
  "m", "s", "K", "O", "He"]);
async function expectOnlyLanguage(page, language) {
  const seen = await page.evaluate(() => {
    const hidden = Array.from(document.querySelectorAll("dialog, #language"), (e) => e.innerText);
    return { all: document.body.innerText, hidden, lang: document.documentElement.lang };
  });
  d.check(seen.lang === language, `<html lang> is ${seen.lang}, not ${language}`);
  let text = seen.all;
  for (const part of seen.hidden) text = text.replace(part, "");
  const foreign = language === "en" ? text.match(/[\u3000-\u9fff\uff00-\uffef]+/g) || []
    : (text.replace(/kinora-[a-z0-9-]+/g, "").match(/[A-Za-z][A-Za-z0-9]*/g) || [])
      .filter((word) => !Names.has(word));
  d.check(foreign.length === 0, `the ${language} page shows ${JSON.stringify(foreign)} in ` +
    JSON.stringify(text));
}

async function textOf(page, selector) {
  return page.$eval(selector, (e) => e.textContent.replace(/\s*\n\s*/g, "\n").trim());
}

// The list page in the language: every text of it as the reader sees it.
async function expectListPage(page, language) {
  const want = Pages[language];
  await shown(page, "#programs:not([hidden])");
  await d.until(`the page in ${language}`, async () => (await textOf(page, "#programs p")) === want.choose,
    5000);
  const seen = await page.evaluate(() => ({
    about: document.querySelector(".about").textContent.replace(/\s*\n\s*/g, "\n").trim(),
    list: Array.from(document.querySelectorAll("#programs li"), (li) => li.textContent),
    version: document.querySelector(".version").textContent,
    switcher: { text: document.getElementById("language").textContent,
      lang: document.getElementById("language").lang },
    title: document.title,
  }));
  const expected = { about: want.about, list: want.list,
    version: want.version, switcher: want.switcher, title: "Kinora" };
  d.check(JSON.stringify(seen) === JSON.stringify(expected),
    `the ${language} list page shows ${JSON.stringify(seen)}, not ${JSON.stringify(expected)}`);
  await expectOnlyLanguage(page, language);
}

async function setBrowserLanguages(page, languages) {
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setUserAgentOverride",
    { userAgent: await page.browser().userAgent(), acceptLanguage: languages });
  return cdp;
}

async function openBox(page) {
  const box = await d.readBox(page.mainFrame());
  const langs = await page.$eval("dialog.kinora-box[open]", (b) => ({
    caption: b.querySelector(".kinora-box-caption").lang, text: b.querySelector(".kinora-box-text").lang,
    buttons: Array.from(b.querySelectorAll("button"), (button) => button.lang) }));
  return { ...box, langs };
}

// The box's texts in their own languages, its buttons in the page's.
function expectBoxLanguages(box, textLanguage, pageLanguage, what) {
  const expected = { caption: textLanguage, text: textLanguage,
    buttons: box.buttons.map(() => pageLanguage) };
  d.check(JSON.stringify(box.langs) === JSON.stringify(expected),
    `${what}'s lang attributes are ${JSON.stringify(box.langs)}, not ${JSON.stringify(expected)}`);
}

// The native program's own description of its picture, in the language.
function nativeDescription(program, language) {
  const text = execFileSync(path.join(native, program), ["--describe"],
    { env: { ...process.env, LC_ALL: Pages[language].locale, LANGUAGE: "" }, encoding: "utf8" });
  const lines = text.split("\n");
  const at = lines.indexOf("");
  d.check(at > 2 && lines[lines.length - 1] === "", `${program} --describe wrote ${JSON.stringify(text)}`);
  d.check((language === "zh-CN") === /[\u4e00-\u9fff]/.test(lines[0]),
    `${program} --describe under LC_ALL=${Pages[language].locale} wrote ${JSON.stringify(lines[0])}: ` +
    "is the locale there (locale -a)?");
  return { name: lines[0], headings: lines[1].split("\t"),
    rows: lines.slice(2, at).map((line) => line.split("\t")),
    facts: lines.slice(at + 1, -1).map((line) => line.split("\t")) };
}

// The canvas in Chromium's accessibility tree: an image, its name and its description.
async function canvasNode(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const images = nodes.filter((n) => !n.ignored && n.role && n.role.value === "image");
  d.check(images.length === 1, `the page has ${images.length} images in its accessibility tree`);
  return { name: images[0].name && images[0].name.value,
    description: images[0].description && images[0].description.value };
}

// The chart's table on the page, as its cells read, and whether it shows.
async function pageTable(page) {
  return page.evaluate(() => {
    const all = document.getElementById("kinora-description");
    const cells = (row) => Array.from(row.children, (cell) => ({ text: cell.textContent,
      tag: cell.tagName.toLowerCase(), scope: cell.getAttribute("scope") }));
    return { name: all.querySelector("caption").textContent,
      headings: cells(all.querySelector("thead tr")),
      rows: Array.from(all.querySelectorAll("tbody tr"), cells),
      facts: Array.from(all.querySelectorAll("dt"), (dt) => [dt.textContent, dt.nextElementSibling.textContent]),
      summary: all.parentNode.querySelector("button").textContent,
      inWindow: !!all.closest(".kinora-window"),
      shown: all.checkVisibility() };
  });
}

// The table equals the native description, cell for cell, headings and row names as headers.
function expectTable(table, want, language) {
  const headings = table.headings.map((c) => c.text);
  const rows = table.rows.map((row) => row.map((c) => c.text));
  const faults = [];
  if (table.name !== want.name) faults.push(`caption ${table.name}`);
  if (JSON.stringify(headings) !== JSON.stringify(want.headings)) faults.push(`headings ${headings}`);
  if (JSON.stringify(rows) !== JSON.stringify(want.rows)) faults.push(`rows ${JSON.stringify(rows)}`);
  if (JSON.stringify(table.facts) !== JSON.stringify(want.facts)) faults.push(`facts ${JSON.stringify(table.facts)}`);
  if (!table.headings.every((c) => c.tag === "th" && c.scope === "col")) faults.push("headings not th scope=col");
  if (!table.rows.every((row) => row[0].tag === "th" && row[0].scope === "row" &&
      row.slice(1).every((c) => c.tag === "td"))) faults.push("rows not th scope=row then td");
  if (table.summary !== Pages[language].summary) faults.push(`summary ${table.summary}`);
  if (!table.inWindow) faults.push("not in the window");
  d.check(faults.length === 0, `the ${language} chart table differs from --describe: ${faults.join("; ")}`);
}

// The canvas names the chart and is described by the whole table.
async function expectCanvasDescribed(page, want, language) {
  const node = await canvasNode(page);
  const cells = [want.name, ...want.headings, ...want.rows.flat(), ...want.facts.flat()];
  let at = 0;
  const missing = cells.filter((cell) => {
    const found = node.description ? node.description.indexOf(cell, at) : -1;
    if (found < 0) return true;
    at = found + cell.length;
    return false;
  });
  d.check(node.name === want.name && missing.length === 0,
    `in ${language} the canvas is named ${JSON.stringify(node.name)} (not ${JSON.stringify(want.name)}), ` +
    `described ${JSON.stringify(node.description)}, lacking ${JSON.stringify(missing)}`);
}

// A key of the program's held until the screen answers it (`answered`), as a person holds one:
// the program looks at its keys once a frame, and a shorter press can come and go between two.
async function holdKey(page, key, answered) {
  await page.keyboard.down(key);
  try {
    return await answered();
  } finally {
    await page.keyboard.up(key);
  }
}

// Waits for an element the selector names, saying what the page showed if none comes.
function shown(page, selector) {
  return d.untilOn(page.mainFrame(), selector, () => page.evaluate((s) => !!document.querySelector(s), selector));
}

const scenarios = {
  // The browser's languages decide when nothing else does: the first English or Chinese one, a
  // Traditional one only where no other decides; ?lang= outweighs them.
  async "browser-languages"(session) {
    const cases = [["en-US,zh-CN", "", "en"], ["zh-CN,en", "", "zh-CN"], ["zh", "", "zh-CN"],
      ["fr-FR,zh-SG,en", "", "zh-CN"], ["de,zh-Hans-CN", "", "zh-CN"], ["fr,de", "", "en"],
      ["zh-TW,en-GB", "", "en"], ["zh-HK,fr", "", "zh-CN"], ["zh-Hant-TW,zh-MY", "", "zh-CN"],
      ["zh-MO,en", "", "en"], ["zh-Hans-TW,en", "", "zh-CN"], ["zh-CN", "?lang=en", "en"],
      ["en-US", "?lang=zh", "zh-CN"], ["en-US", "?lang=zh-CN", "zh-CN"], ["en-US", "?lang=xx", "en"]];
    for (const [languages, query, language] of cases) {
      const cdp = await setBrowserLanguages(session.page, languages);
      await session.page.goto(session.base + query);
      try {
        await expectListPage(session.page, language);
      } catch (error) {
        d.fail(`browser languages ${languages}, page ${JSON.stringify(query)}: ${error.message}`);
      }
      await cdp.detach();
    }
  },

  // The switch, by the keyboard: remembered across a reload, outweighed by ?lang= until it is
  // used there, and kept offline with the Chinese texts.
  async "switch"(session) {
    const page = session.page;
    await setBrowserLanguages(page, "en-US");
    await page.goto(session.base);
    await expectListPage(page, "en");
    await page.focus("#language");
    await page.keyboard.press("Enter");
    await expectListPage(page, "zh-CN");
    await page.reload();
    await expectListPage(page, "zh-CN");
    await page.goto(session.base + "?lang=en");
    await expectListPage(page, "en");
    await page.click("#language");
    await expectListPage(page, "zh-CN");
    d.check(new URL(page.url()).search === "", `after the switch the address is ${page.url()}`);
    await page.click("#language");
    await expectListPage(page, "en");
    await page.click("#language");
    await expectListPage(page, "zh-CN");
    // Offline: the server is gone, the page and its Chinese texts come from the kept copy.
    await d.until("the worker to control the page", () =>
      page.evaluate(() => !!navigator.serviceWorker.controller));
    session.server.close();
    session.server.closeAllConnections();
    await page.reload();
    await expectListPage(page, "zh-CN");
    await page.goto(session.base + "?program=kinora");
    const box = await openBox(page);
    d.check(JSON.stringify(box.buttons) === JSON.stringify(Pages["zh-CN"].buttons.yesNo),
      "offline the question's buttons are " + box.buttons);
  },

  // Every text of the page in each language, the question's and the fallback question's
  // languages, the chart's table under the window and the canvas's name and description.
  async "every-text"(session) {
    const page = session.page;
    for (const language of ["en", "zh-CN"]) {
      const want = Pages[language];
      await page.goto(session.base + "?lang=" + language);
      await expectListPage(page, language);
      // Each of the page's texts, those of faults this test does not cause too, in both tables.
      const ids = await page.evaluate(() => Object.fromEntries(Object.entries(kinoraTexts)
        .map(([table, entries]) => [table, Object.keys(entries).sort()])));
      if (language === "zh-CN") {
        const lacking = ids.en.filter((id) => !ids["zh-CN"].includes(id));
        const extra = ids["zh-CN"].filter((id) => !ids.en.includes(id));
        const same = await page.evaluate(() => Object.keys(kinoraTexts.en)
          .filter((id) => kinoraTexts.en[id] === kinoraTexts["zh-CN"][id]));
        d.check(lacking.length === 0 && extra.length === 0 && same.length === 0,
          `the Chinese table lacks ${lacking}, has ${extra} besides, and leaves ${same} in English`);
      }
      for (const [query, text] of [["?program=", want.noProgram],
        ["?program=kinora-h2-300", want.unknown("kinora-h2-300")]]) {
        await page.goto(session.base + query + "&lang=" + language);
        await shown(page, "#notice:not([hidden])");
        await d.until(`the notice in ${language}`, async () => (await textOf(page, "#notice")) === text,
          5000).catch(async () => d.fail(`at ${query} the page says ${await textOf(page, "#notice")}`));
        await expectOnlyLanguage(page, language);
      }

      const program = language === "en" ? "kinora" : "kinora-he-300";
      await page.goto(session.base + `?program=${program}&lang=${language}`);
      const box = await openBox(page);
      d.check(box.caption === Caption && box.text === Questions[program] &&
        JSON.stringify(box.buttons) === JSON.stringify(want.buttons.yesNo),
        `the ${language} question reads ${JSON.stringify(box)}`);
      expectBoxLanguages(box, "zh-CN", language, "the question");
      await d.clickButton(page.mainFrame(), want.buttons.yesNo[1]);
      await shown(page, "#kinora-description");
      const controls = await page.$$eval("button.kinora-key", (b) => b.map((x) => x.textContent));
      d.check(JSON.stringify(controls) === JSON.stringify(want.controls), `the controls read ${controls}`);
      const described = nativeDescription(program, language);
      let table = await pageTable(page);
      expectTable(table, described, language);
      d.check(!table.shown, "the chart's table shows before it is asked for");
      await expectCanvasDescribed(page, described, language);
      // The table on request, by the keyboard: the next stop after the canvas.
      await page.focus("canvas");
      await page.keyboard.press("Tab");
      const disclosure = () => page.evaluate(() => ({ focused: document.activeElement.className,
        expanded: document.activeElement.getAttribute("aria-expanded") }));
      let state = await disclosure();
      d.check(state.focused === "kinora-description" && state.expanded === "false",
        "Tab from the canvas reaches " + JSON.stringify(state) + ", not the table's closed disclosure");
      await page.keyboard.press("Enter");
      await d.until("the table shown", async () => (await pageTable(page)).shown, 5000);
      state = await disclosure();
      d.check(state.expanded === "true", "the open disclosure tells " + JSON.stringify(state));
      await expectOnlyLanguage(page, language);
      // The page's words of a lost context.
      await page.evaluate(() => document.dispatchEvent(new CustomEvent("kinora-graphics-lost")));
      d.check((await textOf(page, "#notice")) === want.lost, "the loss reads " + (await textOf(page, "#notice")));
      await page.evaluate(() => document.dispatchEvent(new CustomEvent("kinora-graphics-back")));
      // In full screen only the picture and the controls show; back in a window the table too.
      await page.focus("canvas");
      await holdKey(page, "F1", () => d.toggled(page.mainFrame(), 2, true));
      await d.until("the table hidden in full screen", async () => {
        const t = await page.evaluate(() => {
          const all = document.getElementById("kinora-description");
          const button = document.querySelector("button.kinora-description");
          return all && !all.checkVisibility() && !button.checkVisibility();
        });
        return t;
      }, 5000);
      await holdKey(page, "F1", () => d.toggled(page.mainFrame(), 3, false));
      await shown(page, "#kinora-description");
      table = await pageTable(page);
      expectTable(table, described, language);
      await expectCanvasDescribed(page, described, language);
      await page.focus("canvas");
      await holdKey(page, "Escape", () => d.endedNotice(page.mainFrame()));
      const ended = { text: await textOf(page, "#notice"), title: await page.title() };
      d.check(ended.text === want.ended && ended.title === want.endedTitle,
        `the ended page reads ${JSON.stringify(ended)}`);
      await expectOnlyLanguage(page, language);
    }
  },

  // The switch while a program runs: the chart's table, its name and the controls change
  // language at once.
  async "switch-running"(session) {
    const page = session.page;
    await setBrowserLanguages(page, "zh-CN");
    await page.goto(session.base + "?program=kinora-o2-373");
    const box = await openBox(page);
    d.check(JSON.stringify(box.buttons) === JSON.stringify(Pages["zh-CN"].buttons.yesNo),
      "the question's buttons are " + box.buttons);
    await d.clickButton(page.mainFrame(), "否");
    await shown(page, "#kinora-description");
    expectTable(await pageTable(page), nativeDescription("kinora-o2-373", "zh-CN"), "zh-CN");
    await page.click("#language");
    await d.until("the page in English", () => page.evaluate(() => document.documentElement.lang === "en"));
    const described = nativeDescription("kinora-o2-373", "en");
    expectTable(await pageTable(page), described, "en");
    await expectCanvasDescribed(page, described, "en");
    const controls = await page.$$eval("button.kinora-key", (b) => b.map((x) => x.textContent));
    d.check(JSON.stringify(controls) === JSON.stringify(Pages.en.controls), `the controls read ${controls}`);
    await expectOnlyLanguage(page, "en");
  },

  // A box of the program's English words, on a page in either language: the texts marked
  // English, the buttons in the page's language (the browser gives no WebGL: "ERROR").
  async "english-box"(session) {
    const page = session.page;
    for (const language of ["en", "zh-CN"]) {
      const want = Pages[language];
      await page.goto(session.base + "?program=kinora-o2-373&lang=" + language);
      await openBox(page);
      await d.clickButton(page.mainFrame(), want.buttons.yesNo[1]);
      await d.until("the error box", async () => (await openBox(page)).caption === "ERROR");
      const box = await openBox(page);
      d.check(box.text === "Can't Create A GL Rendering Context." &&
        JSON.stringify(box.buttons) === JSON.stringify(want.buttons.ok),
        `on the ${language} page the box reads ${JSON.stringify(box)}`);
      expectBoxLanguages(box, "en", language, "the ERROR box");
      await d.pressOnBox(page, page.mainFrame(), "Enter");
      await d.endedNotice(page.mainFrame());
    }
  },
};

(async () => {
  const run = scenarios[scenario];
  if (!run || !root || !native) d.fail("usage: languages_test.js SCENARIO --root DIR --native DIR --questions FILE");
  const size = scenario === "every-text" ? { width: 640, height: 480 } : {};
  const extraArgs = scenario === "english-box" ? ["--disable-webgl"] : [];
  const session = await d.startSession(root, { ...size, extraArgs });
  try {
    await run(session);
  } finally {
    await session.close();
  }
})().catch((error) => {
  console.error(`${scenario}: ${error.message}`);
  process.exit(1);
});
