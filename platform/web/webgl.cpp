#include "platform/web/webgl.h"

#include <emscripten.h>

#include "platform/web/web_platform.h"

// One WebGL 1 context per rendering context, each with the one program that draws what the GL
// subset hands it: positions already transformed by one matrix, a colour per vertex. The
// program, the buffer and the attributes are bound once; a draw then makes no JS objects, since
// the views onto the program's memory are made once per vertex count and kept.
EM_JS(int, web_gl_create, (int canvas, const float* matrix, const float* vertices, int maxVertices),
      {
          var element = Module.kinoraWindows[canvas];
          var gl = element.getContext("webgl", {
              alpha : false,  // what is drawn is what shows: a window's alpha is not seen through
              depth : true,
              stencil : false,
              antialias : false,
              premultipliedAlpha : false,
              preserveDrawingBuffer : false
          });
          if (!gl || gl.isContextLost()) return 0;
          function shader(type, source) {
              var s = gl.createShader(type);
              gl.shaderSource(s, source);
              gl.compileShader(s);
              return s;
          }
          var program = gl.createProgram();
          gl.attachShader(
              program,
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
          if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return 0;
          gl.useProgram(program);
          var buffer = gl.createBuffer();
          gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
          gl.bufferData(gl.ARRAY_BUFFER, maxVertices * 28, gl.STREAM_DRAW);
          gl.enableVertexAttribArray(0);
          gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 28, 0);
          gl.enableVertexAttribArray(1);
          gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 28, 12);
          if (!Module.kinoraGl) Module.kinoraGl = {next : 1, current : null};
          var handle = Module.kinoraGl.next++;
          Module.kinoraGl[handle] = {
              gl : gl,
              transform : gl.getUniformLocation(program, "transform"),
              matrix : new Float32Array(HEAPF32.buffer, matrix, 16),
              vertices : vertices,
              views : {}
          };
          return handle;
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
    var lose = context.gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return 1;
});

EM_JS(void, web_gl_draw_lines, (int count), {
    var context = Module.kinoraGl.current;
    if (!context) return;
    var view = context.views[count];
    if (!view)
        view = context.views[count] = new Float32Array(HEAPF32.buffer, context.vertices, count * 7);
    var gl = context.gl;
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, view);
    gl.uniformMatrix4fv(context.transform, false, context.matrix);
    gl.drawArrays(gl.LINES, 0, count);
});

EM_JS(void, web_gl_clear, (int mask), {
    var context = Module.kinoraGl.current;
    if (context) context.gl.clear(mask);
});

EM_JS(void, web_gl_set, (int what, double a, double b, double c, double d), {
    var context = Module.kinoraGl.current;
    if (!context) return;
    var gl = context.gl;
    switch (what) {
        case 0:
            gl.clearColor(a, b, c, d);
            break;
        case 1:
            gl.clearDepth(a);
            break;
        case 2:
            gl.enable(a);
            break;
        case 3:
            gl.disable(a);
            break;
        case 4:
            gl.depthFunc(a);
            break;
        case 5:
            gl.viewport(a, b, c, d);
            break;
    }
});
