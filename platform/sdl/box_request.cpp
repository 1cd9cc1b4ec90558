// The box passes as numbers and counted strings, in the one host's byte order.
#include "platform/sdl/box_request.h"

#include <errno.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {
// One write may take fewer bytes than asked, so it goes on from where the last one stopped and
// retries when a signal interrupts. A length of 0 succeeds without touching the pointer, which
// WriteText relies on for a null text.
bool WriteAll(int descriptor, const void* bytes, size_t length) {
    const char* from = static_cast<const char*>(bytes);
    while (length > 0) {
        const ssize_t n = write(descriptor, from, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        from += n;
        length -= size_t(n);
    }
    return true;
}

// The end of the input before all the bytes have come is a failure, so a request cut short is not
// taken for a whole one.
bool ReadAll(int descriptor, void* bytes, size_t length) {
    char* into = static_cast<char*>(bytes);
    while (length > 0) {
        const ssize_t n = read(descriptor, into, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        length -= size_t(n);
    }
    return true;
}

bool WriteNumber(int descriptor, uint32_t number) {
    return WriteAll(descriptor, &number, sizeof number);
}

// The length goes first and no terminator follows: "OK" takes four bytes for the 2, then two for
// the letters. A null text is sent as length 0 and arrives as an empty string.
bool WriteText(int descriptor, const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    return WriteNumber(descriptor, uint32_t(length)) && WriteAll(descriptor, text, length);
}

bool ReadNumber(int descriptor, uint32_t* number) {
    return ReadAll(descriptor, number, sizeof *number);
}

// A text longer than any box's is taken for a request that is not one.
const uint32_t LongestText = 1 << 20;

bool ReadText(int descriptor, std::string* text) {
    uint32_t length = 0;
    // The length is checked before the string is sized, so a garbled one cannot ask for a huge
    // allocation.
    if (!ReadNumber(descriptor, &length) || length > LongestText) return false;
    text->assign(length, '\0');
    return length == 0 || ReadAll(descriptor, &(*text)[0], length);
}
}  // namespace

// The order of the fields is the whole format, so a change here needs the same change in
// SdlReadBoxRequest. A failure can leave part of a request written.
bool SdlWriteBoxRequest(int descriptor, const SDL_MessageBoxData& box) {
    if (!WriteNumber(descriptor, box.flags) || !WriteText(descriptor, box.title) ||
        !WriteText(descriptor, box.message) || !WriteNumber(descriptor, uint32_t(box.numbuttons)))
        return false;
    for (int i = 0; i < box.numbuttons; ++i) {
        const SDL_MessageBoxButtonData& button = box.buttons[i];
        if (!WriteNumber(descriptor, button.flags) ||
            !WriteNumber(descriptor, uint32_t(button.buttonid)) ||
            !WriteText(descriptor, button.text))
            return false;
    }
    return true;
}

bool SdlReadBoxRequest(int descriptor, SdlBoxRequest* request) {
    uint32_t flags = 0, count = 0;
    // The count is checked before the vectors are sized by it. A negative numbuttons arrives as a
    // very large number and is refused here too.
    if (!ReadNumber(descriptor, &flags) || !ReadText(descriptor, &request->title) ||
        !ReadText(descriptor, &request->message) || !ReadNumber(descriptor, &count) || count > 8)
        return false;
    request->texts.resize(count);
    request->buttons.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t buttonFlags = 0, id = 0;
        if (!ReadNumber(descriptor, &buttonFlags) || !ReadNumber(descriptor, &id) ||
            !ReadText(descriptor, &request->texts[i]))
            return false;
        // The cast undoes the writer's: an id of -1 travels as 4294967295 and comes back as -1.
        request->buttons[i] = {buttonFlags, int(id), nullptr};
    }
    // Taken once the texts have their final contents, since assigning to a string may move its
    // characters.
    for (uint32_t i = 0; i < count; ++i) request->buttons[i].text = request->texts[i].c_str();
    // The box points into the request's own strings and vectors, so the request must outlive its
    // use and stay unchanged meanwhile. Fields that are not sent, such as the parent window, stay
    // null.
    request->box = SDL_MessageBoxData{};
    request->box.flags = flags;
    request->box.title = request->title.c_str();
    request->box.message = request->message.c_str();
    request->box.numbuttons = int(count);
    request->box.buttons = request->buttons.data();
    return true;
}
