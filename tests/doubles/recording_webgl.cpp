/*
 * Keeps WebGL contexts in memory and records what each draw takes from them. A context holds
 * pointers to the caller's matrix and vertices, which must stay valid while it is used; an upload
 * copies the vertices into the context's own buffer, and a draw copies the matrix and a range of
 * that buffer into g_webGl. Uploads, draws, clears and settings act on the current context and do
 * nothing without one.
 */
#include "tests/doubles/recording_webgl.h"

#include <array>
#include <cstring>
#include <map>
#include <set>

#include "platform/web/webgl.h"

RecordingWebGl g_webGl;

namespace {
struct Context {
    const float* matrix;
    const float* vertices;
    std::vector<float> buffer;
    int uploaded;
    bool showsLast;
    std::map<int, std::array<double, 4>> settings;
    std::set<double> capabilities;
};

std::map<int, Context> s_contexts;
int s_next = 1;
// Points into s_contexts: a map's elements stay put when others are added or erased, so only
// erasing this one needs it cleared.
Context* s_current = nullptr;
}  // namespace

void WebGlStart() {}

int WebGlCreate(int, const float* matrix, const float* vertices, int maxVertices) {
    s_contexts[s_next] =
        Context{matrix, vertices, std::vector<float>(maxVertices * 7), 0, false, {}, {}};
    return s_next++;
}

bool WebGlMakeCurrent(int handle) {
    if (!handle) {
        s_current = nullptr;
        return true;
    }
    auto it = s_contexts.find(handle);
    if (it == s_contexts.end()) return false;
    s_current = &it->second;
    return true;
}

bool WebGlDelete(int handle) {
    auto it = s_contexts.find(handle);
    if (it == s_contexts.end()) return false;
    if (s_current == &it->second) s_current = nullptr;
    s_contexts.erase(it);
    return true;
}

// An upload longer than the buffer is refused, as WebGL refuses it.
void WebGlUpload(int count) {
    if (!s_current) return;
    // Set before the size check, so a refused upload counts too.
    s_current->showsLast = true;
    if (size_t(count) * 7 > s_current->buffer.size()) return;
    std::memcpy(s_current->buffer.data(), s_current->vertices, count * 7 * sizeof(float));
    s_current->uploaded = count;
}

// A draw beyond the buffer is refused, as WebGL refuses it, and recorded without vertices.
void WebGlDrawLines(int first, int count) {
    if (!s_current) return;
    WebGlDraw draw = {first, count, s_current->uploaded, {}, {}};
    std::memcpy(draw.transform, s_current->matrix, sizeof draw.transform);
    // Seven floats a vertex: first 2 and count 4 take floats 14 up to, but not including, 42.
    const size_t from = size_t(first) * 7, to = size_t(first + count) * 7;
    if (to <= s_current->buffer.size())
        draw.vertices.assign(s_current->buffer.begin() + from, s_current->buffer.begin() + to);
    g_webGl.draws.push_back(draw);
}

void WebGlClear(int) {
    if (s_current) ++g_webGl.clears;
}

bool WebGlShowsLast() { return s_current && s_current->showsLast; }

bool WebGlSet(int what, double a, double b, double c, double d) {
    if (!s_current) return false;
    // True only the first time a capability is enabled in this context.
    if (what == WebGlEnable) return s_current->capabilities.insert(a).second;
    const std::array<double, 4> value = {a, b, c, d};
    auto it = s_current->settings.find(what);
    const bool changed = it == s_current->settings.end() || it->second != value;
    s_current->settings[what] = value;
    return changed;
}
