// kinora-mode-keeper: gives an X display its desktop's mode back once the last program that
// changed it has ended, however it ended (SIGKILL, a crash, an uncaught signal, a limit). A
// program starts it before its first mode change, with standard input the read end of a pipe
// whose write end only the program holds: end of file there is the program's end. Standard
// output gets one byte once the desktop's mode is on record.
//
// The record is kept on the root window, under a server grab, for every copy at once: the
// desktop's mode (the screen's size and each CRTC's configuration) in _KINORA_DESKTOP_MODE, and
// the keepers that hold it in _KINORA_MODE_HOLDERS, each by a window of its own that the server
// destroys when that keeper's connection goes. The first keeper records the mode it finds; the
// others join it, so a copy started in another's full-screen mode does not take that mode for
// the desktop's. The last to let go restores the record.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {
Atom s_record, s_holders;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::vector<long> ReadLongs(Display* d, Window w, Atom property, Atom type) {
    std::vector<long> values;
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1 << 16, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 32) {
            const long* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

void WriteLongs(Display* d, Window w, Atom property, Atom type, const std::vector<long>& values) {
    XChangeProperty(d, w, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

// A holder lives while its window does and still carries the record's mark: a window of another
// client that got the same id after a keeper died does not.
bool Alive(Display* d, Window holder) {
    return !ReadLongs(d, holder, s_record, XA_CARDINAL).empty();
}

std::vector<long> LiveHolders(Display* d, Window root, Window except) {
    std::vector<long> live;
    for (const long holder : ReadLongs(d, root, s_holders, XA_WINDOW))
        if (Window(holder) != except && Alive(d, Window(holder))) live.push_back(holder);
    return live;
}

struct ScreenSize {
    int width, height;
};

// As the server has it now: Xlib's own figures are those of when the connection was opened.
ScreenSize CurrentScreenSize(Display* d, Window root) {
    Window ignored;
    int x, y;
    unsigned int width = 0, height = 0, border, depth;
    XGetGeometry(d, root, &ignored, &x, &y, &width, &height, &border, &depth);
    return {int(width), int(height)};
}

// The screen's size, then each CRTC: id, mode, x, y, rotation, output count, outputs.
std::vector<long> CurrentConfiguration(Display* d, Window root) {
    const ScreenSize size = CurrentScreenSize(d, root);
    std::vector<long> record = {size.width, size.height, DisplayWidthMM(d, DefaultScreen(d)),
                                DisplayHeightMM(d, DefaultScreen(d))};
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    if (!resources) return {};
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, resources->crtcs[i]);
        if (!crtc) continue;
        record.insert(record.end(), {long(resources->crtcs[i]), long(crtc->mode), crtc->x, crtc->y,
                                     long(crtc->rotation), crtc->noutput});
        for (int o = 0; o < crtc->noutput; ++o) record.push_back(long(crtc->outputs[o]));
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return record;
}

void SetCrtcs(Display* d, Window root, const std::vector<long>& record) {
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    if (!resources) return;
    for (size_t at = 4; at + 6 <= record.size();) {
        const long count = record[at + 5];
        if (count < 0 || at + 6 + size_t(count) > record.size()) break;
        std::vector<RROutput> outputs(record.begin() + long(at) + 6,
                                      record.begin() + long(at) + 6 + count);
        const RRCrtc crtc = RRCrtc(record[at]);
        XRRCrtcInfo* now = XRRGetCrtcInfo(d, resources, crtc);
        const bool same = now && now->mode == RRMode(record[at + 1]) && now->x == record[at + 2] &&
                          now->y == record[at + 3] && now->rotation == Rotation(record[at + 4]) &&
                          now->noutput == count &&
                          std::equal(outputs.begin(), outputs.end(), now->outputs);
        if (now) XRRFreeCrtcInfo(now);
        if (!same)
            XRRSetCrtcConfig(d, resources, crtc, CurrentTime, int(record[at + 2]),
                             int(record[at + 3]), RRMode(record[at + 1]), Rotation(record[at + 4]),
                             outputs.data(), int(count));
        at += 6 + size_t(count);
    }
    XRRFreeScreenResources(resources);
}

void Restore(Display* d, Window root, const std::vector<long>& record) {
    if (record.size() < 4) return;
    const int width = int(record[0]), height = int(record[1]);
    const ScreenSize now = CurrentScreenSize(d, root);
    const bool resized = width != now.width || height != now.height;
    // The screen grows before its CRTCs need the room, and shrinks once they have left it.
    const bool grows = width >= now.width && height >= now.height;
    if (resized && grows) XRRSetScreenSize(d, root, width, height, int(record[2]), int(record[3]));
    SetCrtcs(d, root, record);
    if (resized && !grows) XRRSetScreenSize(d, root, width, height, int(record[2]), int(record[3]));
}

void Join(Display* d, Window root, Window self) {
    std::vector<long> holders = LiveHolders(d, root, self);
    if (holders.empty()) WriteLongs(d, root, s_record, XA_INTEGER, CurrentConfiguration(d, root));
    holders.push_back(long(self));
    WriteLongs(d, root, s_holders, XA_WINDOW, holders);
}

void Leave(Display* d, Window root, Window self) {
    const std::vector<long> holders = LiveHolders(d, root, self);
    if (!holders.empty()) {
        WriteLongs(d, root, s_holders, XA_WINDOW, holders);
        return;
    }
    Restore(d, root, ReadLongs(d, root, s_record, XA_INTEGER));
    XDeleteProperty(d, root, s_record);
    XDeleteProperty(d, root, s_holders);
}

// Until the program's end: end of file on standard input. A lost display ends the keeper too,
// through Xlib's handler.
void WaitForTheProgramsEnd(Display* d) {
    pollfd watched[2] = {{0, POLLIN, 0}, {ConnectionNumber(d), POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[0].revents) {
            char bytes[64];
            const ssize_t n = read(0, bytes, sizeof bytes);
            if (n == 0 || (n < 0 && errno != EINTR)) return;
        }
        if (watched[1].revents) {
            XEvent event;
            while (XPending(d)) XNextEvent(d, &event);
        }
    }
}
}  // namespace

int main() {
    // Neither the program's terminal nor its process group ends the keeper with it.
    setsid();
    for (const int ignored : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) signal(ignored, SIG_IGN);
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    int event, error, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event, &error) || !XRRQueryVersion(d, &major, &minor) ||
        (major == 1 && minor < 2))
        return 1;
    XSetErrorHandler(IgnoreErrors);
    s_record = XInternAtom(d, "_KINORA_DESKTOP_MODE", False);
    s_holders = XInternAtom(d, "_KINORA_MODE_HOLDERS", False);
    const Window root = DefaultRootWindow(d);
    XSetWindowAttributes attributes = {};
    const Window self =
        XCreateWindow(d, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    const long pid = getpid();
    WriteLongs(d, self, s_record, XA_CARDINAL, {pid});
    XGrabServer(d);
    Join(d, root, self);
    XUngrabServer(d);
    XSync(d, False);
    const char ready = 1;
    if (write(1, &ready, 1) != 1) return 1;
    close(1);
    WaitForTheProgramsEnd(d);
    XGrabServer(d);
    Leave(d, root, self);
    XUngrabServer(d);
    XCloseDisplay(d);
    return 0;
}
