#include "platform/web/webgl.h"

#include <emscripten.h>

#include "platform/web/web_platform.h"

// One WebGL 1 context per rendering context, each with the one program that draws what the GL
// subset hands it: positions already transformed by one matrix, a colour per vertex. The
// program, the buffer and the attributes are bound once; a frame then makes no JS objects, since
// the views onto the program's memory are made once per vertex count and kept.
//
// The browser may take a context away (a GPU reset, a driver update, too many contexts). The
// loss's default is prevented, so that the browser gives it back when it can; while it is lost
// nothing is drawn, and once it is back the program, the buffer and the state set so far are
// made again, so that the next frame is right: the GL above knows nothing of it, as a driver
// hides a reset from a Windows program. A loss that lasts 5 seconds is told to the page.
EM_JS(int, web_gl_create, (int canvas, const float* matrix, const float* vertices, int maxVertices),
      {
          if (!Module.kinoraGl) Module.kinoraGl = {next : 1, current : null};
          var element = Module.kinoraWindows[canvas];
          // The program's box says only that there is no context; the browser's reason for
          // refusing one goes to the console.
          var refusal = "";
          function onRefused(event) { refusal = event.statusMessage; }
          element.addEventListener("webglcontextcreationerror", onRefused);
          var gl = element.getContext("webgl", {
              alpha : false,  // what is drawn is what shows: a window's alpha is not seen through
              depth : true,
              stencil : false,
              antialias : false,
              premultipliedAlpha : false,
              preserveDrawingBuffer : false
          });
          element.removeEventListener("webglcontextcreationerror", onRefused);
          if (!gl || gl.isContextLost()) {
              console.error("Kinora: no WebGL context: " + refusal);
              return 0;
          }
          var context = {
              gl : gl,
              element : element,
              maxVertices : maxVertices,
              matrix : new Float32Array(HEAPF32.buffer, matrix, 16),
              vertices : vertices,
              views : {},
              settings : {},      // what web_gl_set was last told, by setting
              capabilities : {},  // and each capability enabled
              lose : gl.getExtension("WEBGL_lose_context"),
              showsLast : false  // the canvas shows the frame last uploaded
              // and, once lost: lost, lostTimer, toldLost
          };
          if (!Module.kinoraGlBuild(context)) {
              if (context.lose) context.lose.loseContext();  // browsers keep only a few alive
              return 0;
          }
          context.onLost = function(event) {
              event.preventDefault();
              context.lost = true;
              context.showsLast = false;
              context.lostTimer = setTimeout(function() {
                  context.lostTimer = 0;
                  context.toldLost = true;
                  document.dispatchEvent(new CustomEvent("kinora-graphics-lost"));
              }, 5000);
          };
          context.onRestored = function() {
              if (!Module.kinoraGlBuild(context)) return;  // lost again at once
              for (var what in context.settings) Module.kinoraGlApply(context, what);
              for (var cap in context.capabilities) Module.kinoraGlApply(context, 2, cap);
              Module.kinoraGlFound(context);
          };
          element.addEventListener("webglcontextlost", context.onLost);
          element.addEventListener("webglcontextrestored", context.onRestored);
          var handle = Module.kinoraGl.next++;
          Module.kinoraGl[handle] = context;
          return handle;
      });

// The page-side helpers of the contexts, made once before the first: the program and buffer of
// a context, new or given back; a setting passed on; the end of a loss.
EM_JS(void, web_gl_start, (), {
    Module.kinoraGlBuild = function(context) {
        var gl = context.gl;
        // A shader or program WebGL refuses is told on the console, its log on one line; a
        // context lost meanwhile has no log to tell.
        function refused(what, log) {
            if (!gl.isContextLost())
                console.error("Kinora: WebGL refused the " + what + ": " +
                              log.trim().split(String.fromCharCode(10)).join(" "));
        }
        function shader(type, source) {
            var s = gl.createShader(type);
            gl.shaderSource(s, source);
            gl.compileShader(s);
            if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) refused("shader", gl.getShaderInfoLog(s));
            return s;
        }
        var program = gl.createProgram();
        gl.attachShader(program,
                        shader(gl.VERTEX_SHADER,
                               "attribute vec3 position; attribute vec4 color; uniform mat4 transform;" +
                                   "varying vec4 shade; void main() {" +
                                   "gl_Position = transform * vec4(position, 1.0); shade = color; }"));
        gl.attachShader(program,
                        shader(gl.FRAGMENT_SHADER,
                               "precision mediump float;" +
                                   "varying vec4 shade; void main() { gl_FragColor = shade; }"));
        gl.bindAttribLocation(program, 0, "position");
        gl.bindAttribLocation(program, 1, "color");
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
            refused("program", gl.getProgramInfoLog(program));
            return false;
        }
        gl.useProgram(program);
        var buffer = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
        gl.bufferData(gl.ARRAY_BUFFER, context.maxVertices * 28, gl.STREAM_DRAW);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 28, 0);
        gl.enableVertexAttribArray(1);
        gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 28, 12);
        context.transform = gl.getUniformLocation(program, "transform");
        context.lost = false;
        return true;
    };
    Module.kinoraGlApply = function(context, what, cap) {
        var gl = context.gl;
        var v = context.settings[what];
        switch (Number(what)) {
            case 0:
                gl.clearColor(v[0], v[1], v[2], v[3]);
                break;
            case 1:
                gl.clearDepth(v[0]);
                break;
            case 2:
                gl.enable(Number(cap));
                break;
            case 3:
                gl.depthFunc(v[0]);
                break;
            case 4:
                gl.viewport(v[0], v[1], v[2], v[3]);
                break;
        }
    };
    // The loss is over, given back or let go: the page no longer says it lasts.
    Module.kinoraGlFound = function(context) {
        clearTimeout(context.lostTimer);
        context.lostTimer = 0;
        if (context.toldLost) document.dispatchEvent(new CustomEvent("kinora-graphics-back"));
        context.toldLost = false;
    };
});

EM_JS(int, web_gl_make_current, (int handle), {
    var context = handle ? Module.kinoraGl[handle] : null;
    if (handle && !context) return 0;
    Module.kinoraGl.current = context;
    return 1;
});

// Losing the context gives its memory back at once; browsers keep only a few contexts alive.
EM_JS(int, web_gl_delete, (int handle), {
    var context = Module.kinoraGl && Module.kinoraGl[handle];
    if (!context) return 0;
    if (Module.kinoraGl.current == context) Module.kinoraGl.current = null;
    delete Module.kinoraGl[handle];
    context.element.removeEventListener("webglcontextlost", context.onLost);
    context.element.removeEventListener("webglcontextrestored", context.onRestored);
    Module.kinoraGlFound(context);
    if (context.lose && !context.gl.isContextLost()) context.lose.loseContext();
    return 1;
});

EM_JS(void, web_gl_upload, (int count), {
    var context = Module.kinoraGl.current;
    if (!context || context.lost) return;
    context.showsLast = true;
    if (count == 0) return;
    var view = context.views[count];
    if (!view)
        view = context.views[count] = new Float32Array(HEAPF32.buffer, context.vertices, count * 7);
    context.gl.bufferSubData(context.gl.ARRAY_BUFFER, 0, view);
});

EM_JS(void, web_gl_draw_lines, (int first, int count), {
    var context = Module.kinoraGl.current;
    if (!context || context.lost) return;
    var gl = context.gl;
    gl.uniformMatrix4fv(context.transform, false, context.matrix);
    gl.drawArrays(gl.LINES, first, count);
});

EM_JS(int, web_gl_shows_last, (), {
    var context = Module.kinoraGl.current;
    return context && context.showsLast ? 1 : 0;
});

EM_JS(void, web_gl_clear, (int mask), {
    var context = Module.kinoraGl.current;
    if (context && !context.lost) context.gl.clear(mask);
});

// Kept for a context given back, and passed on while the context is there.
EM_JS(int, web_gl_set, (int what, double a, double b, double c, double d), {
    var context = Module.kinoraGl.current;
    if (!context) return 0;
    var changed;
    if (what == 2) {
        changed = !context.capabilities[a];
        context.capabilities[a] = true;
    } else {
        var old = context.settings[what];
        changed = !old || old[0] != a || old[1] != b || old[2] != c || old[3] != d;
        context.settings[what] = [ a, b, c, d ];
    }
    if (!context.lost) Module.kinoraGlApply(context, what, a);
    return changed ? 1 : 0;
});

// The subset's calls into the page's functions above.
void WebGlStart() { web_gl_start(); }

int WebGlCreate(int canvas, const float* matrix, const float* vertices, int maxVertices) {
    return web_gl_create(canvas, matrix, vertices, maxVertices);
}

bool WebGlMakeCurrent(int handle) { return web_gl_make_current(handle) != 0; }

bool WebGlDelete(int handle) { return web_gl_delete(handle) != 0; }

void WebGlUpload(int count) { web_gl_upload(count); }

void WebGlDrawLines(int first, int count) { web_gl_draw_lines(first, count); }

void WebGlClear(int mask) { web_gl_clear(mask); }

bool WebGlShowsLast() { return web_gl_shows_last() != 0; }

bool WebGlSet(int what, double a, double b, double c, double d) {
    return web_gl_set(what, a, b, c, d) != 0;
}
