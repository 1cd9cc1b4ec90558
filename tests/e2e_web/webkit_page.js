// WebKitGTK's MiniBrowser driven over W3C WebDriver (WebKitWebDriver, through selenium-webdriver),
// behind the part of puppeteer's page, frame and element calls the scenarios make, so that the
// same scenarios drive it. The page has no embedded frames here: it is its own main frame.
"use strict";
const fs = require("fs");
const net = require("net");
const { spawn } = require("child_process");
const { Builder, Capabilities, Key, Origin } = require("selenium-webdriver");

const MiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// Puppeteer's key names as WebDriver's keys.
const Keys = { Escape: Key.ESCAPE, Enter: Key.ENTER, Space: Key.SPACE, " ": Key.SPACE, F1: Key.F1,
  Tab: Key.TAB };

// A port no one listens on now; another process may still take it before the driver does.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Whether process `pid` listens on TCP `port`: a socket of its own among the kernel's listening
// ones on that port.
function listensOn(pid, port) {
  const hex = ":" + port.toString(16).toUpperCase().padStart(4, "0");
  const listening = new Set();
  for (const table of ["/proc/net/tcp", "/proc/net/tcp6"]) {
    const lines = fs.existsSync(table) ? fs.readFileSync(table, "utf8").trim().split("\n").slice(1) : [];
    for (const fields of lines.map((line) => line.trim().split(/\s+/)))
      if (fields[1].endsWith(hex) && fields[3] === "0A") listening.add(`socket:[${fields[9]}]`);
  }
  try {
    return fs.readdirSync(`/proc/${pid}/fd`).some((fd) => {
      try {
        return listening.has(fs.readlinkSync(`/proc/${pid}/fd/${fd}`));
      } catch (gone) {
        return false;
      }
    });
  } catch (exited) {
    return false;
  }
}

// WebKitWebDriver on a free port, once it listens there itself; a port another process took
// first, or that the driver could not bind, is given up for another.
async function startDriver(display) {
  for (let tries = 1; ; ++tries) {
    const port = await freePort();
    const server = spawn("/usr/bin/WebKitWebDriver", ["--port=" + port],
      { env: { ...process.env, DISPLAY: display }, stdio: "ignore" });
    const exited = new Promise((resolve) => server.once("exit", resolve));
    const end = Date.now() + 10000;
    while (server.exitCode === null && !listensOn(server.pid, port) && Date.now() < end)
      await new Promise((resolve) => setTimeout(resolve, 25));
    if (server.exitCode === null && listensOn(server.pid, port)) return { server, exited, port };
    server.kill();
    await exited;
    if (tries === 5)
      throw new Error(`WebKitWebDriver listened on none of 5 free ports (the last ${port}, ` +
        `${server.exitCode === null ? "not listening after 10 s" : "exited with " + server.exitCode})`);
  }
}

// Runs `fn` in the page with `args`; a promise it returns is waited for, and a throw comes back
// as the test's error. Elements go to and fro as handles, which the page keeps until they are
// disposed, as puppeteer's page does: a handle still reads an element the page has removed.
async function run(driver, fn, args) {
  const script = `const done = arguments[arguments.length - 1];
    const held = window.__kinoraHandles || (window.__kinoraHandles = { elements: new Map(), next: 1 });
    const hold = (e) => { held.elements.set(held.next, e); return { handle: held.next++ }; };
    const wrap = (v) => (v instanceof Element ? hold(v)
      : Array.isArray(v) && v.length > 0 && v.every((e) => e instanceof Element) ? v.map(hold) : v);
    const args = Array.from(arguments).slice(0, -1).map((a) => (a && a.handle ? held.elements.get(a.handle) : a));
    Promise.resolve().then(() => (${fn}).apply(null, args))
      .then((value) => done({ value: wrap(value) }), (error) => done({ error: String(error) }));`;
  const result = await driver.executeAsyncScript(script,
    ...args.map((a) => (a && a.handle ? { handle: a.handle } : a)));
  if (result.error) throw new Error("in the page: " + result.error);
  return result.value;
}

function isHandle(value) {
  return value && typeof value.handle === "number";
}

function element(driver, page, id) {
  const handle = {
    handle: id,
    evaluate: (fn, ...args) => run(driver, fn, [handle, ...args]),
    async $$(selector) {
      const found = await run(driver, (e, s) => Array.from(e.querySelectorAll(s)), [handle, selector]);
      return found.map((e) => element(driver, page, e.handle));
    },
    async dispose() {
      await run(driver, (h) => !!window.__kinoraHandles && window.__kinoraHandles.elements.delete(h), [id]);
    },
    // WebDriver's own click, on the element as WebDriver knows it.
    async click() {
      const webElement = await driver.executeScript(
        "return window.__kinoraHandles.elements.get(arguments[0])", id);
      await webElement.click();
    },
    async boundingBox() {
      return run(driver, (e) => {
        const r = e.getBoundingClientRect();
        return r.width > 0 && r.height > 0 ? { x: r.left, y: r.top, width: r.width, height: r.height } : null;
      }, [handle]);
    },
    // The element as the screen shows it: WebKitGTK's own shot of an element does not show a
    // WebGL canvas as the screen does, its shot of the viewport does. The element's part of that
    // is cut out in the page and written as a PNG file.
    async screenshot({ path }) {
      // Scrolled to first, as a person would, and shot once the screen shows it scrolled, and
      // shows what was drawn.
      await run(driver, (e) => {
        e.scrollIntoView({ block: "nearest", inline: "nearest" });
        return window.__kinoraProbe.shown();
      }, [handle]);
      const viewport = await driver.takeScreenshot();
      const png = await run(driver, async (e, shot) => {
        const picture = new Image();
        picture.src = "data:image/png;base64," + shot;
        await picture.decode();
        // A canvas shown whole in its box (object-fit: contain) is the picture within the bands.
        const box = e.getBoundingClientRect();
        const fit = getComputedStyle(e).objectFit === "contain" && e instanceof HTMLCanvasElement
          ? Math.min(box.width / e.width, box.height / e.height) : null;
        const size = fit ? [e.width * fit, e.height * fit] : [box.width, box.height];
        // The screen shows it on whole device pixels, where the layout may put it between them.
        const scale = picture.width / innerWidth;
        const [left, top, width, height] = [box.left + (box.width - size[0]) / 2,
          box.top + (box.height - size[1]) / 2, ...size].map((v) => Math.round(v * scale));
        if (left < 0 || top < 0 || left + width > picture.width || top + height > picture.height)
          throw new Error(`the element (${left}, ${top}, ${width} x ${height}) is not all in the ` +
            `${picture.width} x ${picture.height} viewport`);
        const cut = document.createElement("canvas");
        cut.width = width;
        cut.height = height;
        const context = cut.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(picture, left, top, width, height, 0, 0, width, height);
        return cut.toDataURL("image/png").split(",")[1];
      }, [handle, viewport]);
      fs.writeFileSync(path, Buffer.from(png, "base64"));
    },
  };
  return handle;
}

// Starts WebKitWebDriver on a free port and a MiniBrowser of `width` x `height` on `display`;
// `args` are MiniBrowser's own (its WebKit settings).
async function launchWebKit({ display, width, height, args = [] }) {
  const { server, exited, port } = await startDriver(display);
  const capabilities = new Capabilities();
  capabilities.set("browserName", "MiniBrowser");
  capabilities.set("webkitgtk:browserOptions",
    { binary: process.env.KINORA_MINIBROWSER || MiniBrowser, args: ["--automation", ...args] });
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
  // The size asked for is the viewport's, as in the other engines: the window is made larger by
  // MiniBrowser's own bar.
  await driver.manage().window().setRect({ x: 0, y: 0, width, height });
  const viewport = await driver.executeScript("return [innerWidth, innerHeight]");
  await driver.manage().window().setRect({ x: 0, y: 0, width: 2 * width - viewport[0],
    height: 2 * height - viewport[1] });

  const key = async (type, name) => {
    const actions = driver.actions();
    await (type === "down" ? actions.keyDown(Keys[name]) : actions.keyUp(Keys[name])).perform();
  };
  const page = {
    goto: (url) => driver.get(url),
    evaluate: (fn, ...args) => run(driver, fn, args),
    mainFrame: () => page,
    frames: () => [page],
    async $(selector) {
      const found = await run(driver, (s) => document.querySelector(s), [selector]);
      return isHandle(found) ? element(driver, page, found.handle) : null;
    },
    async $$(selector) {
      const found = await run(driver, (s) => Array.from(document.querySelectorAll(s)), [selector]);
      return found.map((e) => element(driver, page, e.handle));
    },
    $$eval: (selector, fn, ...args) =>
      run(driver, `(s, ...rest) => (${fn})(Array.from(document.querySelectorAll(s)), ...rest)`, [selector, ...args]),
    async waitForSelector(selector, { timeout = 30000 } = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        const found = await page.$(selector);
        if (found) return found;
        if (Date.now() > end) throw new Error("no " + selector + " within " + timeout + " ms");
        await new Promise((resolve) => setTimeout(resolve, 25));
      }
    },
    keyboard: {
      down: (name) => key("down", name),
      up: (name) => key("up", name),
      async press(name) {
        await key("down", name);
        await key("up", name);
      },
    },
    mouse: {
      async click(x, y, { delay = 0 } = {}) {
        await driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
          .press().pause(delay).release().perform();
      },
    },
  };
  return {
    page,
    async close() {
      await driver.quit();
      server.kill();
      await exited;
    },
  };
}

module.exports = { launchWebKit };
