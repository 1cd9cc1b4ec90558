// Starts the program named in the query (?program=kinora-he-300), or lists them all.
"use strict";
(function() {
  const programs = Array.from(document.querySelectorAll("#programs a"),
                              (link) => new URLSearchParams(link.search).get("program"));
  const notice = document.getElementById("notice");
  const list = document.getElementById("programs");
  const screen = document.getElementById("kinora-screen");
  const version = new URL(document.currentScript.src).search;  // asked for with every file

  // In full screen only the screen shows: the notice goes into it, and back under it in a
  // window, also when the screen was emptied before the browser told of the change.
  function placeNotice() {
    if (document.fullscreenElement === screen) screen.append(notice);
    else if (notice.parentNode !== screen.parentNode) screen.after(notice);
  }
  document.addEventListener("fullscreenchange", placeNotice);

  function tell(text, kind) {
    notice.textContent = text;
    notice.dataset.kind = kind;
    notice.hidden = false;
    list.hidden = false;
  }

  // The graphics may still come back, and then the words go.
  document.addEventListener("kinora-graphics-lost", () => {
    notice.textContent = "The graphics were lost: the browser took Kinora's WebGL context away " +
      "and has not given it back. Reloading this page starts Kinora again.";
    notice.dataset.kind = "graphics-lost";
    notice.hidden = false;
  });
  document.addEventListener("kinora-graphics-back", () => {
    if (notice.dataset.kind === "graphics-lost") notice.hidden = true;
  });

  // A control for one of the program's keys, pressed by touch, mouse, or Enter (the keypad's
  // too) or Space: the key's own events, down while it is held, up when it is let go but not
  // before the second frame after the down, since the program reads its keys after the frame
  // that follows it.
  function keyControl(label, code) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "kinora-key";
    button.textContent = label;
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
    placeNotice();
    document.title = "Kinora has ended";
    notice.dataset.exitCode = event.detail.exitCode;
    tell("Kinora has ended (exit code " + event.detail.exitCode + "). To start it again, " +
         "reload this page or choose a program below.", "ended");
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

  const name = new URLSearchParams(location.search).get("program");
  if (name === null) {
    list.hidden = false;
    return;
  }
  if (name === "") {
    tell("No program was named. Choose one of the " + programs.length + " below.", "no-program");
    return;
  }
  if (!programs.includes(name)) {
    const start = Array.from(name).slice(0, 40).join("");  // of a name of any length
    tell("There is no Kinora program called \u201c" + start + (start !== name ? "\u2026" : "") +
         "\u201d. Choose one of the " + programs.length + " below.", "unknown-program");
    return;
  }

  // When Kinora cannot start, what went wrong is told in the words of failure.js, fetched only
  // then; if it does not come either, no file does.
  let failed = false;
  function fail(facts) {
    if (failed) return;  // the first failure is what happened
    failed = true;
    addScript("failure.js", () => KinoraFailure(facts, tell),
      () => tell("Kinora's files did not come: reload this page.", "network"));
  }

  // Scripts are added by trusted URLs where the host's policy asks for them: a policy of ours
  // makes the page's alone.
  let policy;
  function addScript(file, loaded, refused) {
    const url = file + version;
    refused ??= () => fail({ url });
    const script = document.createElement("script");
    try {
      script.src = url;
    } catch {
      try {
        policy ??= trustedTypes.createPolicy("kinora", { createScriptURL: (asked) => asked });
        script.src = policy.createScriptURL(url);
      } catch {
        // No script may come, nor the words of failure.js.
        return tell("Kinora cannot start: the page allows no trusted-types policy \u201ckinora\u201d " +
          "for " + file + ".", "no-policy");
      }
    }
    script.onload = loaded;
    script.onerror = refused;
    document.body.appendChild(script);
  }

  if (!self.WebAssembly || !self.WebGLRenderingContext) return fail({});

  // The program's compiled code: the host's .wasm (asked for early by the page's head) or, on a
  // page that may not fetch it, its bytes from the script that carries them. A refused or cut
  // answer is no code.
  const wasm = name + ".wasm";
  let answer;
  const code = opaque ? new Promise((resolve) => addScript(wasm + ".js", () => {
    resolve(self.KinoraCode);
    delete self.KinoraCode;
  })) : fetch(wasm + version).then((a) => (answer = a).ok && a.arrayBuffer()).catch(() => {});

  // A factory: the page keeps nothing it returns, so nothing of an ended program stays alive.
  // The controls show once its code is there.
  addScript(name + ".js", () => KinoraProgram({
    instantiateWasm: (imports, receive) => {
      code.then((bytes) => WebAssembly.instantiate(bytes, imports)).then(
        (made) => {
          screen.append(keyControl("Full screen (F1)", "F1"), keyControl("End (ESC)", "Escape"));
          receive(made.instance);
        }, (error) => fail({ file: wasm, answer, error }));
      return {};
    },
    onAbort: (what) => fail({ what }),
  }).catch(() => {}));  // an abort, told by onAbort
})();
