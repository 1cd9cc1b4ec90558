// Put into every page and frame before its own scripts: it only watches, as a person watching
// the screen would, and holds the page's animation frames when a test wants one frame at a time.
(() => {
  // `refusals`: the browser's reasons for each context it refused, as it gave them.
  const probe = { contexts: [], made: 0, clearsAtMade: 0, clears: 0, held: null, frameRequests: 0, f1Prevented: [],
    refusals: [] };
  window.__kinoraProbe = probe;
  // What the page threw that nothing caught, for drivers that are not told.
  probe.errors = [];
  window.addEventListener("error", (event) => probe.errors.push(event.message));
  window.addEventListener("unhandledrejection", (event) => probe.errors.push(String(event.reason)));

  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const refused = (event) => probe.refusals.push(event.statusMessage);
    this.addEventListener("webglcontextcreationerror", refused);
    const context = getContext.apply(this, args);
    this.removeEventListener("webglcontextcreationerror", refused);
    // Held weakly: the probe must not keep alive what the page lets go. Only WebGL contexts
    // count; a test cuts its pictures on 2D ones.
    if (context instanceof WebGLRenderingContext && !probe.contexts.some((c) => c.deref() === context)) {
      // Only contexts that may still be alive are kept, so the probe itself does not grow.
      probe.contexts = probe.contexts.filter((c) => c.deref() && !c.deref().isContextLost());
      probe.contexts.push(new WeakRef(context));
      probe.made++;
      probe.clearsAtMade = probe.clears;
    }
    return context;
  };
  // Counted without making an object, so that a frame's JS objects are the page's own.
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    probe.clears++;
    return clear.call(this, mask);
  };
  probe.liveContexts = () =>
    probe.contexts.filter((c) => c.deref() && !c.deref().isContextLost()).length;
  // What the program set in its window's context: the clear colour and depth, the depth test and
  // function, the viewport.
  probe.contextState = () => {
    const gl = getContext.call(document.querySelector("canvas"), "webgl");
    return JSON.stringify([Array.from(gl.getParameter(gl.COLOR_CLEAR_VALUE)),
      gl.getParameter(gl.DEPTH_CLEAR_VALUE), gl.isEnabled(gl.DEPTH_TEST),
      gl.getParameter(gl.DEPTH_FUNC), Array.from(gl.getParameter(gl.VIEWPORT))]);
  };

  // Frames: while held, requests wait until the test lets one frame pass.
  const request = window.requestAnimationFrame.bind(window);
  const cancel = window.cancelAnimationFrame.bind(window);
  let nextId = 1;
  const waiting = new Map();
  window.requestAnimationFrame = (callback) => {
    probe.frameRequests++;
    if (!probe.held) return request(callback);
    const id = -nextId++;
    waiting.set(id, callback);
    return id;
  };
  window.cancelAnimationFrame = (id) => (id < 0 ? waiting.delete(id) : cancel(id));
  probe.hold = () => { probe.held = true; };
  probe.passOne = () => {
    const callbacks = [...waiting.values()];
    waiting.clear();
    callbacks.forEach((callback) => request(callback));
    return callbacks.length;
  };
  // Once the page holds its `count`-th WebGL context, in that mode, drawn into twice: its live
  // contexts and canvases; until then null.
  probe.toggled = (count, fullScreen) =>
    (probe.made >= count && !!document.fullscreenElement === fullScreen &&
     probe.clears >= probe.clearsAtMade + 2
      ? { contexts: probe.liveContexts(), canvases: document.querySelectorAll("canvas").length } : null);
  probe.waiting = () => waiting.size;
  // Resolves once the screen shows what was drawn so far: two of the browser's own frames on,
  // which the program neither asks for nor sees.
  probe.shown = () => new Promise((resolve) => request(() => request(() => resolve())));
  probe.release = () => { probe.held = false; probe.passOne(); };

  // What a person sees on the page, in words: the open boxes, the page's notice, the window or
  // the full screen; and how far the program is (contexts made, frames asked for and drawn).
  probe.pressed = [];
  window.addEventListener("pointerdown", (event) => {
    probe.pressed.push(event.target.localName + (event.target.textContent ? ` ${JSON.stringify(event.target.textContent)}` : ""));
  }, true);
  probe.screen = () => {
    const text = (e, selector) => (e.querySelector(selector) || {}).textContent;
    const boxes = Array.from(document.querySelectorAll("dialog[open]"), (box) =>
      `${JSON.stringify(text(box, ".kinora-box-caption"))}: ${JSON.stringify(text(box, ".kinora-box-text"))}`);
    const notice = document.getElementById("notice");
    return [boxes.length ? "the box " + boxes.join(", the box ") : "no box",
      notice && !notice.hidden ? `the notice ${JSON.stringify(notice.textContent)}` : "no notice",
      `${document.querySelectorAll("canvas").length} canvases`,
      document.fullscreenElement ? "full screen" : "no full screen",
      `${probe.made} contexts made, ${probe.frameRequests} frames asked for, ${probe.clears} drawn`,
      probe.pressed.length ? "the pointer pressed on " + probe.pressed.join(", ") : "the pointer never pressed"]
      .join("; ");
  };

  // The program's instances, held weakly: once it has ended and the garbage is collected, none
  // should be left.
  probe.instances = [];
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = (...args) => instantiate.apply(WebAssembly, args).then((made) => {
      probe.instances.push(new WeakRef(made.instance));
      return made;
    });
  }
  probe.liveInstances = () => probe.instances.filter((i) => i.deref()).length;

  // What the program's own script listens to on the window and the document, while it does;
  // the listeners are held weakly too.
  const listening = [];
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  const onPage = (target) => target === window || target === document;
  EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
    if (onPage(this) && listener && /\/kinora[\w-]*\.js/.test(new Error().stack))
      listening.push({ target: this, type, listener: new WeakRef(listener) });
    return add.call(this, type, listener, ...rest);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, ...rest) {
    const at = listening.findIndex((l) => l.target === this && l.type === type && l.listener.deref() === listener);
    if (at >= 0) listening.splice(at, 1);
    return remove.call(this, type, listener, ...rest);
  };
  probe.programListeners = () => listening.map((l) => (l.target === window ? "window " : "document ") + l.type);

  // When the first message box showed, in ms from the navigation.
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function (...args) {
    if (probe.firstBoxAt === undefined) probe.firstBoxAt = performance.now();
    return showModal.apply(this, args);
  };

  window.addEventListener("keydown", (event) => {
    // Read once every listener has had the event.
    if (event.code === "F1") setTimeout(() => probe.f1Prevented.push(event.defaultPrevented));
  });
  // The key events the page sends the program of itself (its controls'), in order; a person's
  // own keys are the browser's and trusted.
  probe.sentKeys = [];
  for (const type of ["keydown", "keyup"])
    window.addEventListener(type, (event) => {
      if (!event.isTrusted) probe.sentKeys.push(type + " " + event.code);
    });
})();
