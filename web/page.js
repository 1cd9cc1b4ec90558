// Starts the program named in the query (?program=kinora-he-300), or lists them all, in English
// or Simplified Chinese.
"use strict";
(function() {
  // The page's texts by id, in each language. The English of the page's own elements (data-text)
  // is the page as it came; the texts below are those the page writes later. The Chinese table
  // comes with zh-CN.js, fetched only when Chinese is chosen. A text's {name} is a value.
  const texts = window.kinoraTexts = { en: {
    "ended-title": "Kinora has ended",
    "full-screen": "Full screen (F1)",
    "end": "End (ESC)",
    "chart-table": "The chart as a table",
    "ended": "Kinora has ended (exit code {code}). To start it again, reload this page or choose " +
      "a program below.",
    "no-program": "No program was named. Choose one of the {count} below.",
    "unknown-program": "There is no Kinora program called \u201c{name}\u201d. Choose one of the " +
      "{count} below.",
    "graphics-lost": "The graphics were lost: the browser took Kinora's WebGL context away and " +
      "has not given it back. Reloading this page starts Kinora again.",
    "no-policy": "Kinora cannot start: the page allows no trusted-types policy \u201ckinora\u201d " +
      "for {file}.",
    "no-files": "Kinora's files did not come: reload this page.",
  // Told where no other file may come, so in Chinese here too.
  }, "zh-CN": {
    "no-policy": "Kinora 无法启动：本页不允许用于 {file} 的 trusted-types 策略“kinora”。",
    "no-files": "Kinora 的文件没有到达：请重新加载本页。",
  } };
  for (const element of document.querySelectorAll("[data-text]"))
    texts.en[element.dataset.text] = element.textContent;
  const programs = Array.from(document.querySelectorAll("#programs a"),
                              (link) => new URLSearchParams(link.search).get("program"));
  const notice = document.getElementById("notice");
  const list = document.getElementById("programs");
  const screen = document.getElementById("kinora-screen");
  const version = new URL(document.currentScript.src).search;  // asked for with every file
  const query = new URLSearchParams(location.search);
  const name = query.get("program");
  const switcher = document.getElementById("language");

  // The language: the query's (?lang=en, zh-CN or zh), else the one last switched to, else the
  // first of the browser's that is English or Chinese. Simplified Chinese is what the page has;
  // a reader of Traditional Chinese (zh-TW, zh-HK, zh-MO, zh-Hant) gets the next language they
  // listed, and Simplified Chinese if they listed none: the nearer script to read. Any other
  // Chinese (zh, zh-CN, zh-SG, zh-Hans, zh-MY) is Simplified.
  const languageOf = (tag) => /^en\b/i.test(tag) ? "en" : /^zh-(hant|tw|hk|mo)\b/i.test(tag) ?
    "zh-Hant" : /^zh\b/i.test(tag) ? "zh-CN" : undefined;
  const browser = (navigator.languages || []).map(languageOf);
  let language = languageOf(query.get("lang"));
  try {
    language ||= languageOf(localStorage.getItem("kinora-language"));
  } catch {}  // a sandboxed page keeps nothing
  language ||= browser.find((l) => l && l !== "zh-Hant") || browser.find(Boolean) || "en";
  if (language === "zh-Hant") language = "zh-CN";
  let told = {};  // the values of the notice's text
  let title;  // the id of the page's title, once it has one
  let described;  // the shown window's canvas, while it runs

  const say = (id, values = told) =>
    (texts[language]?.[id] ?? texts.en[id]).replace(/\{(\w+)\}/g, (all, name) => values[name]);

  // Shows every text in the language, once its table is here (a text it lacks, in English).
  function showLanguage() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll("[data-text]"))
      element.textContent = say(element.dataset.text);
    if (title) document.title = say(title);
    switcher.textContent = language === "en" ? "\u4e2d\u6587" : "English";
    switcher.lang = language === "en" ? "zh-CN" : "en";
    describe();
  }

  // Scripts are added by trusted URLs where the host's policy asks for them: a policy of ours
  // makes the page's alone. `refused(true)`: no policy may make one.
  let policy;
  function addScript(file, loaded, refused) {
    const url = file + version;
    const script = document.createElement("script");
    try {
      script.src = url;
    } catch {
      try {
        policy ??= trustedTypes.createPolicy("kinora", { createScriptURL: (asked) => asked });
        script.src = policy.createScriptURL(url);
      } catch {
        return refused(true);
      }
    }
    script.onload = loaded;
    script.onerror = () => refused();
    document.body.append(script);
  }

  // A file of the page's words, once; the page shows it when it has come, and does without it
  // if it does not.
  const loading = new Set();
  function load(file) {
    if (loading.has(file)) return;
    loading.add(file);
    addScript(file, showLanguage, () => {});
  }

  function choose(chosen) {
    language = chosen;
    if (language !== "en") load(language + ".js");
    showLanguage();
  }
  switcher.addEventListener("click", () => {
    choose(language === "en" ? "zh-CN" : "en");
    try {
      localStorage.setItem("kinora-language", language);
    } catch {}
    // The switch outweighs the query from now on, a reload too.
    if (query.has("lang")) {
      query.delete("lang");
      history.replaceState(null, "", "?" + query);
    }
  });
  switcher.hidden = false;

  // The chart in words: the program's description (<name>.description.js, made at build time by
  // the program's own code, both languages) as a table by chart-table.js, both fetched with the
  // first window.
  function describe() {
    if (!described?.isConnected || !self.kinoraChartTable || !self.KinoraDescription) return;
    kinoraChartTable(described, KinoraDescription[language === "en" ? 0 : 1], say("chart-table"));
  }
  document.addEventListener("kinora-window", (event) => {
    described = event.detail.canvas;
    load(name + ".description.js");
    load("chart-table.js");
    describe();
  });

  // In full screen only the screen shows: the notice goes into it, and back under it in a
  // window, also when the screen was emptied before the browser told of the change.
  function placeNotice() {
    if (document.fullscreenElement === screen) screen.append(notice);
    else if (notice.parentNode !== screen.parentNode) screen.after(notice);
  }
  document.addEventListener("fullscreenchange", placeNotice);

  function tell(id, values, kind) {
    told = values;
    notice.dataset.text = id;
    notice.textContent = say(id);
    notice.dataset.kind = kind;
    notice.hidden = false;
    list.hidden = false;
  }

  // The graphics may still come back, and then the words go.
  document.addEventListener("kinora-graphics-lost", () => {
    notice.dataset.text = notice.dataset.kind = "graphics-lost";
    notice.textContent = say("graphics-lost");
    notice.hidden = false;
  });
  document.addEventListener("kinora-graphics-back", () => {
    if (notice.dataset.kind === "graphics-lost") notice.hidden = true;
  });

  // A control for one of the program's keys, pressed by touch, mouse, or Enter (the keypad's
  // too) or Space: the key's own events, down while it is held, up when it is let go but not
  // before the second frame after the down, since the program reads its keys after the frame
  // that follows it.
  function keyControl(id, code) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "kinora-key";
    button.dataset.text = id;
    button.textContent = say(id);
    let held = false;
    let heldBy;  // the key that holds it, if a key does
    let seen;
    const send = (type) => window.dispatchEvent(new KeyboardEvent(type, { code: code, key: code }));
    const press = () => {
      if (held) return;
      held = true;
      send("keydown");
      seen = new Promise((then) => requestAnimationFrame(() => requestAnimationFrame(then)));
    };
    const release = () => {
      if (held) seen.then(() => send("keyup"));
      held = false;
      heldBy = undefined;
    };
    button.addEventListener("pointerdown", (event) => {
      button.setPointerCapture(event.pointerId);
      press();
    });
    // However the press ends, also when the focus moves on while a key holds it.
    for (const type of ["pointerup", "pointercancel", "lostpointercapture", "blur"])
      button.addEventListener(type, release);
    // A browser may move the focus on without a blur (WebKit, as the window is rebuilt): the
    // holding key comes up elsewhere.
    window.addEventListener("keyup", (event) => {
      if (event.code === heldBy) release();
    }, true);
    button.addEventListener("contextmenu", (event) => event.preventDefault());  // a long touch
    for (const type of ["keydown", "keyup"])
      button.addEventListener(type, (event) => {
        if (!["Enter", "NumpadEnter", "Space"].includes(event.code)) return;
        event.preventDefault();
        event.stopPropagation();  // the control's key is not the program's
        if (type === "keyup") return release();
        press();
        heldBy ??= event.code;
      });
    return button;
  }

  document.addEventListener("kinora-ended", (event) => {
    screen.replaceChildren();
    described = undefined;
    placeNotice();
    document.title = say(title = "ended-title");
    notice.dataset.exitCode = event.detail.exitCode;
    tell("ended", { code: event.detail.exitCode }, "ended");
  });

  // A page opened from a folder (file://) or in a sandboxed frame, whose origin is opaque, may
  // not fetch Kinora's files, but it may load scripts: it takes the code from the script that
  // carries its bytes, fetched only here.
  const opaque = origin === "null";

  // Kept offline where the browser allows it (http://localhost or https); a sandboxed page may
  // not even look at its service workers. Without a worker, a page from the HTTP cache asks the
  // host if it is current.
  if (!opaque) {
    let worker;
    try {
      worker = navigator.serviceWorker;
      worker?.register("service-worker.js").catch(() => {});
    } catch {}
    if (!worker?.controller && !(performance.getEntriesByType("navigation")[0]?.transferSize > 0))
      fetch(location.href, { cache: "no-cache" }).then((answer) => answer.text()).then((text) => {
        if (!text.includes(`page.js${version}"`)) location.reload();
      }).catch(() => {});
  }

  choose(language);
  if (name === null) {
    list.hidden = false;
    return;
  }
  if (name === "") {
    tell("no-program", { count: programs.length }, "no-program");
    return;
  }
  if (!programs.includes(name)) {
    const start = Array.from(name).slice(0, 40).join("");  // of a name of any length
    tell("unknown-program", { name: start + (start !== name ? "\u2026" : ""),
      count: programs.length }, "unknown-program");
    return;
  }

  // No script may come where the page allows no policy of ours, not failure.js either.
  const noPolicy = (file) => tell("no-policy", { file }, "no-policy");

  // When Kinora cannot start, what went wrong is told in the words of failure.js (both
  // languages), fetched only then; if it does not come either, no file does.
  let failed = false;
  function fail(facts) {
    if (failed) return;  // the first failure is what happened
    failed = true;
    addScript("failure.js", () => KinoraFailure(facts, tell),
      (refused) => refused ? noPolicy("failure.js") : tell("no-files", {}, "network"));
  }
  const need = (file, loaded) =>
    addScript(file, loaded, (refused) => refused ? noPolicy(file) : fail({ url: file + version }));

  if (!self.WebAssembly || !self.WebGLRenderingContext) return fail({});

  // The program's compiled code: the host's .wasm (asked for early by the page's head) or, on a
  // page that may not fetch it, its bytes from the script that carries them. A refused or cut
  // answer is no code.
  const wasm = name + ".wasm";
  let answer;
  const code = opaque ? new Promise((resolve) => need(wasm + ".js", () => {
    resolve(self.KinoraCode);
    delete self.KinoraCode;
  })) : fetch(wasm + version).then((a) => (answer = a).ok && a.arrayBuffer()).catch(() => {});

  // A factory: the page keeps nothing it returns, so nothing of an ended program stays alive.
  // The controls show once its code is there.
  need(name + ".js", () => KinoraProgram({
    instantiateWasm: (imports, receive) => {
      code.then((bytes) => WebAssembly.instantiate(bytes, imports)).then(
        (made) => {
          screen.append(keyControl("full-screen", "F1"), keyControl("end", "Escape"));
          receive(made.instance);
        }, (error) => fail({ file: wasm, answer, error }));
      return {};
    },
    onAbort: (what) => fail({ what }),
  }).catch(() => {}));  // an abort, told by onAbort
})();
