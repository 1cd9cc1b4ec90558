#include <emscripten.h>

#include "platform/web/web_platform.h"

// An in-page modal dialog with the caption, the text and the box's buttons. Return presses the
// focused button, which is the first (the default) until the person moves the focus; Escape
// answers No or OK; the mouse clicks any. The program waits for the answer while the page goes
// on. `wide` says the texts are UTF-16; otherwise they are in this layer's ANSI code page, 936,
// which the browser's own decoder reads as GBK. Each text is marked with its language, Chinese
// where it holds a CJK sign (a Han character, a full-width sign), else English, so that a screen
// reader speaks it in its own voice whatever the page's language; the buttons are labelled in
// the page's language, as the system of a reader of it labels them.
EM_ASYNC_JS(
    int, web_message_box, (const void* text, const void* caption, int wide, int yesNo, int icon), {
        function decode(address) {
            if (!address) return "";
            if (wide) return UTF16ToString(address);
            var end = address;
            while (HEAPU8[end]) ++end;
            return new TextDecoder("gbk").decode(HEAPU8.slice(address, end));
        }
        var dialog = document.createElement("dialog");
        dialog.className = "kinora-box";
        dialog.setAttribute("role", "alertdialog");
        var heading = document.createElement("div");
        heading.className = "kinora-box-caption";
        heading.id = "kinora-box-caption";
        function mark(element, words) {
            element.textContent = words;
            element.lang = RegExp("[\u3000-\uffef]").test(words) ? "zh-CN" : "en";
        }
        mark(heading, decode(caption));
        var body = document.createElement("div");
        body.className = "kinora-box-body";
        var symbol = document.createElement("div");
        symbol.className = "kinora-box-icon";
        symbol.dataset.icon = [ "", "stop", "question", "exclamation", "information" ][icon] || "";
        symbol.setAttribute("aria-hidden", "true");
        var message = document.createElement("p");
        message.className = "kinora-box-text";
        message.id = "kinora-box-text";
        mark(message, decode(text));
        body.append(symbol, message);
        dialog.setAttribute("aria-labelledby", heading.id);
        dialog.setAttribute("aria-describedby", message.id);
        var row = document.createElement("div");
        row.className = "kinora-box-buttons";
        var language = document.documentElement.lang == "zh-CN" ? "zh-CN" : "en";
        var labels = language == "zh-CN" ? [ "\u662f", "\u5426", "\u786e\u5b9a" ] : [ "Yes", "No", "OK" ];
        var choices = yesNo ? [ [ labels[0], 6 ], [ labels[1], 7 ] ] : [[ labels[2], 1 ]];
        var escapeAnswer = yesNo ? 7 : 1;
        var answered;
        var answer = new Promise(function(resolve) { answered = resolve; });
        function close(id) {
            dialog.close();
            dialog.remove();
            Module.kinoraBoxOpen = false;
            answered(id);
        }
        choices.forEach(function(choice) {
            var button = document.createElement("button");
            button.type = "button";
            button.textContent = choice[0];
            button.lang = language;
            button.dataset.answer = choice[1];
            button.addEventListener(
                "click", function() { close(choice[1]); });
            row.appendChild(button);
        });
        dialog.append(heading, body, row);
        dialog.addEventListener(
            "keydown", function(event) {
                event.stopPropagation();  // the box's keys are not the window's
                if (event.key != "Escape") return;
                event.preventDefault();
                close(escapeAnswer);
            });
        dialog.addEventListener(
            "cancel", function(event) {
                event.preventDefault();
                close(escapeAnswer);
            });
        document.body.appendChild(dialog);
        Module.kinoraBoxOpen = true;
        dialog.showModal();
        row.firstChild.focus();
        return await answer;
    });

namespace {
int IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return 1;
        case MB_ICONQUESTION:
            return 2;
        case MB_ICONEXCLAMATION:
            return 3;
        case MB_ICONINFORMATION:
            return 4;
    }
    return 0;
}

int ShowBox(const void* text, const void* caption, bool wide, UINT type) {
    return web_message_box(text, caption, wide ? 1 : 0, (type & 0xF) == MB_YESNO ? 1 : 0,
                           IconOf(type));
}
}  // namespace

// The box has no owner window: it is modal to the whole page.
int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    return ShowBox(text, caption, false, type);
}

int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return ShowBox(text, caption, true, type);
}
