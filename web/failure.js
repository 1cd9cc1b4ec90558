// What the page says when Kinora cannot start: what happened, and what to do, in English and
// Simplified Chinese. Fetched only then. KinoraFailure(facts, tell) tells the text's id, its
// values and the notice's kind, from what the page saw: the file that did not come or run (by its
// URL), the host's answer for it, the error its code gave, or the program's own words (`what`)
// when it stopped. The texts join the page's tables (kinoraTexts), so that the notice follows a
// switch of language.
"use strict";
Object.assign(kinoraTexts.en, {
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
});
Object.assign(kinoraTexts["zh-CN"], {
  "no-webassembly": "Kinora 无法启动：此浏览器不运行 WebAssembly，而 Kinora 的程序由它构成（可能是严格的" +
    "安全设置关闭了它）。请打开 WebAssembly，或在其他浏览器中打开本页。",
  "no-webgl": "Kinora 无法启动：此浏览器没有 WebGL，而 Kinora 用它绘图。请在浏览器的设置中打开 WebGL" +
    "（或硬件加速），或在其他浏览器中打开本页。",
  "missing": "无法加载 Kinora：服务器上没有 {file}（它的回答是 {status}）。请按 Kinora 的 README.txt " +
    "所说，把 Kinora 文件夹中的每个文件都复制到服务器上。",
  "wrong-type": "无法加载 Kinora：服务器把 {file} 作为 {type} 而不是 text/javascript 发送，浏览器不肯" +
    "运行它。请按 Kinora 的 README.txt 所说，让服务器把 .js 文件作为 text/javascript 发送。",
  "not-code": "无法加载 Kinora：服务器为 {file} 发送了 {type}，而不是 Kinora 的代码（也许是它为缺失" +
    "文件准备的页面）。请按 Kinora 的 README.txt 所说，把 Kinora 文件夹中的每个文件都复制到服务器上，" +
    "并让它把 .wasm 文件作为 application/wasm 发送。",
  "damaged": "无法加载 Kinora：{file} 已损坏（其代码无法编译）。请从 Kinora 的 zip 文件重新复制它的" +
    "文件夹，然后重新加载本页。",
  "no-compile": "Kinora 无法启动：本页的 Content-Security-Policy 不允许浏览器编译 Kinora 的代码。" +
    "服务器必须按 Kinora 的 README.txt 所说，在 script-src 中用 'wasm-unsafe-eval' 允许它。",
  "network": "无法加载 Kinora：获取 {file} 时，与 {host} 的连接失败了。请检查网络连接，然后重新" +
    "加载本页。",
  "file-missing": "无法加载 Kinora：打开本页的文件夹中缺少 {file}。请重新解压 Kinora 的整个文件夹，" +
    "并打开其中的 index.html。",
  "sandbox-missing": "无法加载 Kinora：{file} 没有从 {host} 到达。本页位于沙盒框架中，无从得知原因；" +
    "该文件可能不在那里。请重新加载本页；如果再次失败，请告知网站的管理者。",
  "error": "Kinora 因出错而停止：{what}",
});
self.KinoraFailure = async ({ file, url, answer, error, what }, tell) => {
  file ??= url?.replace(/\?.*/, "");
  const host = location.host;
  const told = (kind, facts = {}) => tell(kind, { file, host, what, ...facts }, kind);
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
      return tell("no-compile", {}, "error");
    }
    return answer && !/^application\/wasm\s*(;|$)/i.test(typeOf(answer))
      ? told("not-code", { type: typeOf(answer) }) : told("damaged");
  }
  if (error instanceof TypeError || error === undefined) return told("network");
  return told("error", { what: error.message });
};
