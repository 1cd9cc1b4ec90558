// The web bundle on a static host with its default headers (Python's own server: each file's
// Last-Modified its time on disk, no Cache-Control), the browser's HTTP cache on, the files
// updated on disk between visits as whoever serves it updates them:
//   copies   two copies under two folders of one host, each kept for use offline; one updated
//            to a newer version with a newer program, then deployed again at that version with
//            another program changed: each first visit online after a change shows it, and the
//            offline copies are each their own and current
//   school   a host name browsers give no service worker: the first visit after an update shows
//            the newer page and program
//   policy   under the Content-Security-Policy the bundle's note names, and under one without
//            what that note says the programs need
//   nginx, apache
//            Debian's server, a private instance of its configuration as installed on a free
//            port, set up as the bundle's note says (its lines taken from the note itself):
//            this release, the same at the next version and the 1.0.0 release (a fixture, as
//            its bundle was shipped) in three folders, each program running with no error and
//            no policy violation in the browser (--engine chromium or firefox)
//   node web_hosting_test.js SCENARIO --zip kinora-<version>-web.zip --version <version>
//        --checker <tools/check_picture> --questions <the web build's questions.js>
//        [--engine chromium|firefox]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const net = require("net");
const { execFileSync, spawn } = require("child_process");
const d = require("../../e2e_web/driver.js");
const { startXvfb } = require("../../e2e_web/xvfb.js");  // Firefox draws WebGL on an X display

const scenario = process.argv[2];
const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const { Caption, Questions, Curves, CurvesZh } = require(path.resolve(option("--questions")));
const zip = option("--zip");
const version = option("--version");
const checker = option("--checker");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "kinora-web-hosting-"));
const programs = Object.keys(Questions);
const newer = version.replace(/\d+$/, (last) => String(Number(last) + 1));
const day = 24 * 3600;
const now = Math.floor(Date.now() / 1000);

// The questions of the newer builds: each differs from the released one in one character.
const NewerHeQuestion = Questions["kinora-he-300"].replace("运行?", "运行!");
const NewerO2Question = Questions["kinora-o2-373"].replace("ESC退出", "Esc退出");

function gbk(text) {
  return execFileSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: text });
}

function filesIn(folder) {
  return fs.readdirSync(folder, { recursive: true })
    .map((name) => path.join(folder, name)).filter((file) => fs.statSync(file).isFile());
}

// Every file with the time of the release's commit, as unpacking a release leaves it.
function dated(folder, time) {
  for (const file of filesIn(folder)) fs.utimesSync(file, time, time);
  return folder;
}

function unpack(folder, from = zip) {
  fs.mkdirSync(folder, { recursive: true });
  execFileSync("unzip", ["-q", from, "-d", folder]);
  return folder;
}

// The site's versioned files written again, as the build writes them once its files are made.
function rewrite(folder, at) {
  const web = path.join(__dirname, "..", "..", "..", "web");
  execFileSync("cmake", ["-DSOURCE=" + web, "-DSITE=" + folder, "-DVERSION=" + at,
    "-DPROGRAMS=" + programs.join(";"),
    ...programs.map((program) => `-DKINORA_CURVES_${program}=${Curves[program]}`),
    ...programs.map((program) => `-DKINORA_CURVES_ZH_${program}=${CurvesZh[program]}`),
    "-P", path.join(web, "site.cmake")]);
}

// A program built again with its question changed: the text in its code, same length.
function changeQuestion(folder, program, from, to) {
  const file = path.join(folder, program + ".wasm");
  const bytes = fs.readFileSync(file);
  const [old, now] = [gbk(from), gbk(to)];
  const at = bytes.indexOf(old);
  d.check(at >= 0 && bytes.indexOf(old, at + 1) < 0 && old.length === now.length,
    `${program}.wasm does not hold its question once`);
  now.copy(bytes, at);
  fs.writeFileSync(file, bytes);
}

// A deployment: the folder's files replaced on the host by a new set, at once.
function deploy(host, folder, make) {
  const staged = path.join(work, "staged");
  make(staged);
  fs.rmSync(path.join(host, folder), { recursive: true });
  fs.renameSync(staged, path.join(host, folder));
}

function startHost(folder, port = 0, policy = undefined) {
  const child = spawn("/usr/bin/python3",
    [path.join(__dirname, "static_server.py"), folder, String(port), ...(policy ? [policy] : [])],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`the static server ended with ${code}`)));
    child.stdout.once("data", (line) => {
      child.removeAllListeners("exit");
      resolve({ child, port: Number(String(line).trim()) });
    });
  });
}

function stopHost(host) {
  return new Promise((resolve) => {
    host.child.once("exit", resolve);
    host.child.kill();
  });
}

async function versionLine(page) {
  return page.$eval("#programs:not([hidden]) .version", (p) => p.textContent);
}

async function expectVersionLine(page, expected, where) {
  const line = await versionLine(page);
  d.check(line === "Kinora " + expected,
    `${where} says ${JSON.stringify(line)}, not "Kinora ${expected}"`);
}

// A program's page opened as a person opens it: the question it comes to ask (the page may
// replace itself by a current one first), answered No, the chart, ESC, and the ended page's
// version line.
async function runProgram(page, base, program, question, expectedVersion, where) {
  await page.goto(base + "?program=" + encodeURIComponent(program));
  let shown;
  try {
    await d.until(`${where}: ${program}'s question`, async () => {
      shown = await d.readBox(page.mainFrame()).catch(() => undefined);
      return shown && shown.text === question;
    }, 10000, 100);
  } catch (error) {
    d.fail(`${where}: ${program} asks ${JSON.stringify(shown && shown.text)}, ` +
      `not ${JSON.stringify(question)}`);
  }
  const frame = page.mainFrame();
  await d.expectBox(frame, Caption, question, ["Yes", "No"]);
  await d.clickButton(frame, "No");
  await d.framesPassed(frame, 5);
  const file = path.join(work, `${program}-${where.replace(/\W+/g, "-")}.png`);
  const size = await d.shootCanvas(frame, file);
  d.check(size.width === 640 && size.height === 480,
    `the canvas is ${size.width} x ${size.height}`);
  d.checkPicture(checker, program, file, "yellow");
  await page.keyboard.down("Escape");
  await d.sleep(30);
  await page.keyboard.up("Escape");
  const ended = await d.endedNotice(frame);
  d.check(ended.exitCode === 0, `${where}: ${program} ended with exit code ${ended.exitCode}`);
  await expectVersionLine(page, expectedVersion, `${where}: the ended page`);
}

// The offline caches of the origin, each with the number of files it keeps.
async function kept(page) {
  return page.evaluate(async () => {
    const all = {};
    for (const name of await caches.keys())
      all[name] = (await (await caches.open(name)).keys()).length;
    return all;
  });
}

async function controlled(page, base) {
  await page.goto(base);
  await d.until(`the worker to control ${base}`, () =>
    page.evaluate(() => !!navigator.serviceWorker.controller));
}

// Until the worker of the page's folder is the host's current one, installed and in control.
async function workerCurrent(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
  });
  await d.until("the worker to be installed", () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !registration.installing && !registration.waiting &&
      registration.active.state === "activated";
  }), 30000, 100);
}

async function copies() {
  const host = path.join(work, "host");
  for (const folder of ["physik", "chemie"]) dated(unpack(path.join(host, folder)), now - 30 * day);
  let server = await startHost(host);
  const session = await d.startSession(work);
  const { page } = session;
  const origin = `http://127.0.0.1:${server.port}/`;
  const physik = origin + "physik/", chemie = origin + "chemie/";
  try {
    for (const base of [physik, chemie]) {
      await controlled(page, base);
      await expectVersionLine(page, version, base);
      await runProgram(page, base, "kinora-he-300", Questions["kinora-he-300"], version, base);
    }
    const before = await kept(page);
    d.check(Object.keys(before).length === 2,
      "not one offline copy a folder: " + Object.keys(before));

    await page.goto(physik);
    // The newer version, with a newer program, replaces the one under /chemie/.
    deploy(host, "chemie", (folder) => {
      unpack(folder);
      rewrite(folder, newer);
      changeQuestion(folder, "kinora-he-300", Questions["kinora-he-300"], NewerHeQuestion);
      dated(folder, now - day);
    });
    await runProgram(page, chemie, "kinora-he-300", NewerHeQuestion, newer,
      "the first visit after the update");
    await workerCurrent(page);
    const updated = await kept(page);
    const names = Object.keys(updated);
    const physikCache = names.filter((name) => name in before);
    d.check(names.length === 2 && physikCache.length === 1,
      `after the update the origin keeps ${names}, ` +
      `not /physik/'s ${Object.keys(before)} beside one of /chemie/'s`);

    // Offline, each folder its own version.
    await stopHost(server);
    await runProgram(page, physik, "kinora", Questions.kinora, version, "/physik/ offline");
    await runProgram(page, chemie, "kinora-he-300", NewerHeQuestion, newer, "/chemie/ offline");

    // /chemie/ deployed again at the same version, another of its programs changed; a visit to
    // its list page alone, then offline that program is the changed one, and /physik/ as it was.
    deploy(host, "chemie", (folder) => {
      fs.cpSync(path.join(host, "chemie"), folder, { recursive: true, preserveTimestamps: true });
      changeQuestion(folder, "kinora-o2-373", Questions["kinora-o2-373"], NewerO2Question);
      rewrite(folder, newer);
      dated(folder, now - day / 2);
    });
    server = await startHost(host, server.port);
    await page.goto(chemie);
    await expectVersionLine(page, newer, "the list page after the same version's deployment");
    await workerCurrent(page);
    await stopHost(server);
    await runProgram(page, chemie, "kinora-o2-373", NewerO2Question, newer,
      "/chemie/ offline after the same version's deployment");
    await runProgram(page, physik, "kinora-o2-373", Questions["kinora-o2-373"], version,
      "/physik/ offline after /chemie/'s deployment");
    const last = await kept(page);
    d.check(Object.keys(last).length === 2 && physikCache[0] in last,
      `the origin keeps ${Object.keys(last)}`);
    console.log("offline copies: " + JSON.stringify(last));
  } finally {
    server.child.kill();
    await session.close();
  }
}

async function school() {
  const host = path.join(work, "host");
  dated(unpack(path.join(host, "physik")), now - 30 * day);
  const server = await startHost(host);
  const name = "kinora-school.test";
  const session = await d.startSession(work,
    { extraArgs: [`--host-resolver-rules=MAP ${name} 127.0.0.1`] });
  const { page } = session;
  const base = `http://${name}:${server.port}/physik/`;
  try {
    await page.goto(base);
    d.check(await page.evaluate(() => !window.isSecureContext && !("serviceWorker" in navigator)),
      `${base} is given a service worker`);
    await expectVersionLine(page, version, base);
    await runProgram(page, base, "kinora-he-300", Questions["kinora-he-300"], version, base);
    deploy(host, "physik", (folder) => {
      unpack(folder);
      rewrite(folder, newer);
      changeQuestion(folder, "kinora-he-300", Questions["kinora-he-300"], NewerHeQuestion);
      dated(folder, now - day);
    });
    await page.goto(base);
    let line;
    try {
      await d.until("the newer version", async () => {
        line = await versionLine(page).catch(() => undefined);
        return line === "Kinora " + newer;
      }, 10000, 100);
    } catch (error) {
      d.fail(`the first visit after the update says ${JSON.stringify(line)}, ` +
        `not "Kinora ${newer}"`);
    }
    await runProgram(page, base, "kinora-he-300", NewerHeQuestion, newer,
      "the first visit to the program after the update");
  } finally {
    await stopHost(server);
    await session.close();
  }
}

// The policy the bundle's note names, and that policy without its script-src.
async function policy() {
  const site = unpack(path.join(work, "site"));
  const note = fs.readFileSync(path.join(site, "README.txt"), "utf8");
  const named = note.match(/Content-Security-Policy: (.+)/);
  d.check(named, "the bundle's note names no Content-Security-Policy");
  const strict = named[1].trim();
  const plain = strict.split(";").filter((part) => !/^\s*script-src/.test(part)).join(";");
  d.check(plain !== strict && /default-src 'self'/.test(plain), `no script-src in ${strict}`);
  for (const [header, runs] of [[strict, true], [plain, false]]) {
    const server = await startHost(site, 0, header);
    const session = await d.startSession(work);
    const { page } = session;
    await page.evaluateOnNewDocument(() => {
      window.__violations = [];
      document.addEventListener("securitypolicyviolation",
        (event) => window.__violations.push(event.violatedDirective + " " + event.blockedURI));
    });
    const base = `http://127.0.0.1:${server.port}/`;
    try {
      if (runs) {
        for (const program of programs)
          await runProgram(page, base, program, Questions[program], version, header);
        const violations = await page.evaluate(() => window.__violations);
        d.check(violations.length === 0, `under ${header}: ${violations.join("; ")}`);
      } else {
        await page.goto(base + "?program=kinora");
        const notice = await page.waitForSelector('#notice[data-kind="error"]:not([hidden])',
          { timeout: 15000 }).catch(() => null);
        d.check(notice, `under ${header} the page tells of no error`);
        d.check(await page.$("dialog.kinora-box[open]") === null, `under ${header} a program runs`);
        session.errors.length = 0;  // the refused compilation is the page's error here
      }
    } finally {
      await stopHost(server);
      await session.close();
    }
  }
}

// The lines the note gives for a server: those indented under its paragraph that starts with
// `heading`, each either a command (`a2enmod ...`) or a configuration line.
function noteLines(note, heading) {
  const at = note.search(new RegExp("^" + heading + "\\. ", "m"));
  d.check(at >= 0, `the bundle's note has no paragraph on ${heading}`);
  const paragraph = note.slice(at).split(/\n\n/)[0];
  const lines = paragraph.split("\n").filter((line) => line.startsWith("    "))
    .map((line) => line.trim());
  d.check(lines.length > 0, `the note's paragraph on ${heading} gives no line`);
  return { commands: lines.filter((line) => /^a2en/.test(line)),
    configuration: lines.filter((line) => !/^a2en/.test(line)) };
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function answering(base) {
  let last = "no answer";
  try {
    await d.until(`the server at ${base}`, () => new Promise((resolve) => {
      http.get(base, (response) => {
        last = "status " + response.statusCode;
        response.resume();
        resolve(response.statusCode === 200);
      }).on("error", (error) => { last = error.message; resolve(false); });
    }), 10000, 50);
  } catch (error) {
    d.fail(`${base} does not answer: ${last}`);
  }
}

// The status of a request for `url` again, as a browser makes it with what the first answer
// said of the file (compressed where the server compresses).
function askedAgain(url) {
  const get = (headers) => new Promise((resolve, reject) => {
    http.get(url, { headers: { "Accept-Encoding": "gzip", ...headers } }, (response) => {
      response.resume();
      response.on("end", () => resolve(response));
    }).on("error", reject);
  });
  return get({}).then((first) => get({ "If-None-Match": first.headers.etag,
    "If-Modified-Since": first.headers["last-modified"] })).then((again) => again.statusCode);
}

function edit(file, edits) {
  let text = fs.readFileSync(file, "utf8");
  for (const [from, to] of edits) {
    d.check(from.test(text), `${file} has no ${from}`);
    text = text.replace(from, to);
  }
  fs.writeFileSync(file, text);
}

// Debian's nginx configuration copied as installed, its default site on `port` serving `root`
// with the note's lines in its server block; its own pid and log files.
function startNginx(root, port, { configuration }) {
  const conf = path.join(work, "nginx");
  fs.cpSync("/etc/nginx", conf, { recursive: true, dereference: true });
  edit(path.join(conf, "nginx.conf"), [[/\/etc\/nginx\//g, conf + "/"],
    [/^pid .*$/m, `pid ${conf}/nginx.pid;`], [/^error_log .*$/m, `error_log ${conf}/error.log;`],
    [/access_log .*;/, `access_log ${conf}/access.log;`]]);
  edit(path.join(conf, "sites-enabled", "default"), [
    [/listen 80 default_server;/, `listen 127.0.0.1:${port} default_server;`],
    [/listen \[::\]:80 default_server;/, ""], [/root \/var\/www\/html;/, `root ${root};`],
    [/server_name _;/, "server_name _;\n" + configuration.join("\n")]]);
  const file = path.join(conf, "nginx.conf");
  execFileSync("/usr/sbin/nginx", ["-t", "-q", "-c", file], { stdio: "inherit" });
  execFileSync("/usr/sbin/nginx", ["-c", file], { stdio: "inherit" });
  return () => execFileSync("/usr/sbin/nginx", ["-c", file, "-s", "stop"], { stdio: "inherit" });
}

// Debian's Apache configuration copied as installed (APACHE_CONFDIR, which apache2ctl and
// a2enmod both follow), the note's commands run in it, its default site on `port` serving
// `root` with the note's lines in its VirtualHost.
function startApache(root, port, { commands, configuration }) {
  const conf = path.join(work, "apache2");
  fs.cpSync("/etc/apache2", conf, { recursive: true, verbatimSymlinks: true });
  fs.appendFileSync(path.join(conf, "envvars"), ["run", "lock", "log"].map((dir) =>
    `export APACHE_${dir.toUpperCase()}_DIR=${conf}/${dir}\n`).join("") +
    `export APACHE_PID_FILE=${conf}/run/apache2.pid\n`);
  fs.mkdirSync(path.join(conf, "log"));
  edit(path.join(conf, "ports.conf"), [[/^Listen 80$/m, `Listen 127.0.0.1:${port}`]]);
  edit(path.join(conf, "sites-available", "000-default.conf"), [
    [/<VirtualHost \*:80>/, `<VirtualHost *:${port}>`],
    [/DocumentRoot \/var\/www\/html/,
      `DocumentRoot ${root}\n<Directory ${root}>\nRequire all granted\n</Directory>`],
    [/<\/VirtualHost>/, configuration.join("\n") + "\n</VirtualHost>"]]);
  const env = { ...process.env, APACHE_CONFDIR: conf };
  let refused = false;
  try {
    execFileSync("apache2ctl", ["configtest"], { env, stdio: "ignore" });
  } catch (error) {
    refused = true;
  }
  d.check(refused === commands.length > 0,
    `Apache ${refused ? "refuses" : "takes"} the note's lines without its commands`);
  for (const command of commands) {
    const [program, ...args] = command.split(/\s+/);
    execFileSync(program, args, { env, stdio: ["ignore", "ignore", "inherit"] });
  }
  execFileSync("apache2ctl", ["configtest"], { env, stdio: ["ignore", "ignore", "pipe"] });
  execFileSync("apache2ctl", ["start"], { env, stdio: "inherit" });
  return () => execFileSync("apache2ctl", ["stop"], { env, stdio: "inherit" });
}

// Three folders on Debian's server as the note sets it up: this release, the same written at the
// next version (its note, and so its policy, the same) and the 1.0.0 release; each program's
// page and each list page in the browser, with no error on the console and no violation.
async function debianServer(start) {
  const host = path.join(work, "host");
  const site = unpack(path.join(host, "current"));
  const next = unpack(path.join(host, "next"));
  rewrite(next, newer);
  unpack(path.join(host, "first"), path.join(__dirname, "kinora-1.0.0-web.zip"));
  const note = fs.readFileSync(path.join(site, "README.txt"), "utf8");
  d.check(note === fs.readFileSync(path.join(next, "README.txt"), "utf8"),
    `the note of ${newer} differs from ${version}'s`);
  for (const folder of [work, ...filesIn(host).map(path.dirname)]) fs.chmodSync(folder, 0o755);
  for (const file of filesIn(host)) fs.chmodSync(file, 0o644);
  const port = await freePort();
  const stop = start(host, port, noteLines(note, start === startNginx ? "nginx" : "Apache"));
  const engine = option("--engine") || "chromium";
  let session, xvfb;
  try {
    if (engine === "firefox") {
      let display;
      ({ xvfb, display } = await startXvfb());
      process.env.DISPLAY = display;
    }
    const origin = `http://127.0.0.1:${port}/`;
    await answering(origin + "current/");
    // What the note says of the answers to a file asked for again: nginx's 304 for every file,
    // Debian's Apache's 304 for the files it does not compress alone.
    const apache = start === startApache;
    for (const [file, expected] of [["index.html", apache ? 200 : 304],
      ["kinora.wasm", apache ? 200 : 304], ["icons/kinora-32.png", 304]]) {
      const status = await askedAgain(origin + "current/" + file);
      d.check(status === expected, `${file} asked for again: ${status}, not ${expected}`);
    }
    session = await d.startSession(work, { engine });
    const { page } = session;
    const problems = [];
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(message.text());
    });
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("securitypolicyviolation", (event) => console.error(
        `violates ${event.violatedDirective}: ${event.blockedURI} ${event.sample}`));
    });
    const copies = [["current", version], ["next", newer], ["first", "1.0.0"]];
    let runs = 0;
    for (const [at, [folder, shown]] of copies.entries()) {
      const base = origin + folder + "/";
      await page.goto(base);
      await expectVersionLine(page, shown, base);
      for (const [index, program] of programs.entries()) {
        if (index % copies.length === at || folder === "current") {
          await runProgram(page, base, program, Questions[program], shown, base);
          runs++;
        }
      }
    }
    d.check(problems.length === 0, `on the console: ${problems.join("; ")}`);
    console.log(`${engine}: ${copies.length} copies, ${runs} program runs, no error`);
  } finally {
    if (session) await session.close();
    if (xvfb) xvfb.kill();
    stop();
  }
}

const scenarios = { copies, school, policy, nginx: () => debianServer(startNginx),
  apache: () => debianServer(startApache) };

(async () => {
  if (!zip || !version || !checker || !scenarios[scenario])
    d.fail("usage: web_hosting_test.js copies|school|policy|nginx|apache --zip FILE --version V " +
      "--checker FILE [--engine chromium|firefox]");
  if (!fs.existsSync(zip)) d.fail(`no ${zip}: make it with scripts/release.sh`);
  await scenarios[scenario]();
  fs.rmSync(work, { recursive: true, force: true });  // kept when a check fails
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
