#include <emscripten.h>

#include <cstring>

#include "platform/web/web_platform.h"

namespace {
struct NamedKey {
    const char* code;
    WPARAM key;
};

const NamedKey NamedKeys[] = {
    {"Escape", VK_ESCAPE},        {"Backspace", VK_BACK},   {"Tab", VK_TAB},
    {"Enter", VK_RETURN},         {"Space", VK_SPACE},      {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},           {"ArrowRight", VK_RIGHT}, {"ArrowDown", VK_DOWN},
    {"ShiftLeft", VK_SHIFT},      {"ShiftRight", VK_SHIFT}, {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL}, {"AltLeft", VK_MENU},     {"AltRight", VK_MENU},
};
}  // namespace

// KeyboardEvent.code names the physical key, as a virtual-key code does for these keys.
WPARAM WebVirtualKey(const char* code) {
    const size_t length = std::strlen(code);
    if (length == 4 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<WPARAM>(code[3]);
    if (length == 6 && std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9')
        return static_cast<WPARAM>(code[5]);
    if ((length == 2 || length == 3) && code[0] == 'F') {
        const int number = length == 2 ? code[1] - '0' : (code[1] - '0') * 10 + code[2] - '0';
        if (number >= 1 && number <= 12 && code[1] != '0') return VK_F1 + number - 1;
    }
    for (const NamedKey& named : NamedKeys)
        if (std::strcmp(code, named.code) == 0) return named.key;
    return 0;
}

// The page's keys are the window's while no message box is open. F1's own action in the
// browser (its help) is prevented, as the program has taken the key.
EM_JS(void, web_listen_to_keys, (), {
    function onKey(event) {
        if (Module.kinoraBoxOpen) return;
        if (event.code == "F1") event.preventDefault();
        var flags = (event.repeat ? 1 : 0) | (event.altKey ? 2 : 0);
        Module.kinoraEvents.push([ event.type == "keydown" ? 1 : 2, flags, event.code ]);
        Module.kinoraWake();
    }
    window.addEventListener("keydown", onKey);
    window.addEventListener("keyup", onKey);
    Module.kinoraListeners.push(function() {
        window.removeEventListener("keydown", onKey);
        window.removeEventListener("keyup", onKey);
    });
});

void WebListenToKeys() { web_listen_to_keys(); }
