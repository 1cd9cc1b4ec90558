// What the page says when Kinora cannot start: what happened, and what to do. Fetched only then.
// KinoraFailure(facts, tell) tells the words, and the notice's kind, from what the page saw: the file that
// did not come or run (by its URL), the host's answer for it, the error its code gave, or the program's own
// words (`what`) when it stopped.
"use strict";
self.KinoraFailure = async ({ file, url, answer, error, what }, tell) => {
  file ??= url?.replace(/\?.*/, "");
  const texts = {
    "no-webassembly": "Kinora cannot start: this browser runs no WebAssembly, which Kinora's " +
      "programs are made of (a strict security setting may have turned it off). Turn " +
      "WebAssembly on, or open this page in another browser.",
    "no-webgl": "Kinora cannot start: this browser has no WebGL, which Kinora draws with. Turn " +
      "WebGL (or hardware acceleration) on in the browser's settings, or open this page in " +
      "another browser.",
    "missing": "Kinora could not be loaded: the server has no {file} (it answered {status}). " +
      "Copy every file of Kinora's folder to the server, as its README.txt says.",
    "wrong-type": "Kinora could not be loaded: the server sent {file} as {type}, not as " +
      "text/javascript, and the browser would not run it. Set the server to send .js files as " +
      "text/javascript, as Kinora's README.txt says.",
    "not-code": "Kinora could not be loaded: for {file} the server sent {type}, not Kinora's " +
      "code (perhaps its page for a missing file). Copy every file of Kinora's folder to the " +
      "server, and have it send .wasm files as application/wasm, as Kinora's README.txt says.",
    "damaged": "Kinora could not be loaded: {file} is damaged (its code does not compile). Copy " +
      "Kinora's folder anew from its zip, then reload this page.",
    "no-compile": "Kinora cannot start: the page's Content-Security-Policy does not let the " +
      "browser compile Kinora's code. The server must allow it with 'wasm-unsafe-eval' in " +
      "script-src, as Kinora's README.txt says.",
    "network": "Kinora could not be loaded: the connection to {host} failed while {file} was " +
      "fetched. Check the network connection, then reload this page.",
    "file-missing": "Kinora could not be loaded: {file} is missing from the folder this page " +
      "was opened from. Unzip the whole of Kinora's folder again and open its index.html.",
    "sandbox-missing": "Kinora could not be loaded: {file} did not come from {host}. This page " +
      "is in a sandboxed frame, which is not told why; the file may be missing there. Reload " +
      "the page; if it fails again, tell whoever runs the site.",
    "error": "Kinora stopped because of an error: {what}",
  };
  const host = location.host;
  const told = (kind, facts = {}) => tell(texts[kind].replace(/\{(\w+)\}/g,
    (_, fact) => ({ file, host, what, ...facts })[fact]), kind);
  const typeOf = (a) => a.headers.get("Content-Type") || "no type";
  const status = (a) => ({ status: a.status + (a.statusText ? " " + a.statusText : "") });

  if (!self.WebAssembly) return told("no-webassembly");
  if (!self.WebGLRenderingContext) return told("no-webgl");
  if (what !== undefined) return told("error");
  const fromFolder = location.protocol === "file:";
  const sandboxed = !fromFolder && origin === "null";
  if (url !== undefined) {
    // A script that did not come or did not run.
    if (fromFolder) return told("file-missing");
    // Asked of the host again: a sandboxed frame may read no answer, only whether one came.
    try {
      const again = await fetch(url, { cache: "no-store", mode: sandboxed ? "no-cors" : "cors" });
      if (sandboxed) return told("sandbox-missing");
      if (!again.ok) return told("missing", status(again));
      if (!/^(text|application)\/(x-)?javascript\s*(;|$)/i.test(typeOf(again)))
        return told("wrong-type", { type: typeOf(again) });
    } catch {}
    return told("network");
  }
  // The program's code.
  if (answer && !answer.ok) return told("missing", status(answer));
  if (error instanceof WebAssembly.CompileError) {
    // Whether the page may compile any code at all: the smallest module there is.
    try {
      new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch {
      return tell(texts["no-compile"], "error");
    }
    return answer && !/^application\/wasm\s*(;|$)/i.test(typeOf(answer))
      ? told("not-code", { type: typeOf(answer) }) : told("damaged");
  }
  if (error instanceof TypeError || error === undefined) return told("network");
  return told("error", { what: error.message });
};
