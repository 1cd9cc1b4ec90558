// The mode of an X screen other than 0, which SDL, kept to that screen without RandR, cannot set:
// the layer sets it through RandR on the screen DISPLAY names, at the request, and gives the
// screen its own mode back at the request to restore it. The CRTC that shows the screen's top
// left takes the mode, as SDL's own change does on screen 0; the full-screen window is then a
// borderless popup there, of the mode's size. The keeper, started first, records that screen's
// mode too and gives it back however the program ends.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {
Display* s_display = nullptr;
// The CRTC that took a mode and what it showed before; a crtc of 0 while none is lent.
struct CrtcState {
    RRCrtc crtc;
    RRMode mode;
    int x, y;
    Rotation rotation;
    std::vector<RROutput> outputs;
};
CrtcState s_own = {0, 0, 0, 0, RR_Rotate_0, {}};
bool s_refused = false;

int NoteRefusal(Display*, XErrorEvent*) {
    s_refused = true;
    return 0;
}

// Whether the server took the configuration; its errors are the answer, not the program's end.
bool SetCrtc(XRRScreenResources* resources, const CrtcState& state) {
    s_refused = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteRefusal);
    const Status status = XRRSetCrtcConfig(
        s_display, resources, state.crtc, CurrentTime, state.x, state.y, state.mode, state.rotation,
        const_cast<RROutput*>(state.outputs.data()), int(state.outputs.size()));
    XSync(s_display, False);
    XSetErrorHandler(previous);
    return status == RRSetConfigSuccess && !s_refused;
}

bool Connected() {
    if (!s_display) s_display = XOpenDisplay(nullptr);
    if (!s_display) return false;
    int event, error, major = 0, minor = 0;
    return XRRQueryExtension(s_display, &event, &error) &&
           XRRQueryVersion(s_display, &major, &minor) && (major > 1 || minor >= 2);
}

// The first CRTC that shows a mode, and the offered mode of that width and height on its first
// output; false where there is none.
bool FindMode(XRRScreenResources* resources, const CoreDisplayMode& wanted, CrtcState* own,
              RRMode* found) {
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(s_display, resources, resources->crtcs[i]);
        if (!crtc) continue;
        const bool shows = crtc->mode != None && crtc->noutput > 0;
        if (shows)
            *own = {resources->crtcs[i],
                    crtc->mode,
                    crtc->x,
                    crtc->y,
                    crtc->rotation,
                    std::vector<RROutput>(crtc->outputs, crtc->outputs + crtc->noutput)};
        XRRFreeCrtcInfo(crtc);
        if (shows) break;
    }
    if (own->crtc == 0) return false;
    XRROutputInfo* output = XRRGetOutputInfo(s_display, resources, own->outputs[0]);
    if (!output) return false;
    *found = None;
    for (int m = 0; m < output->nmode && *found == None; ++m)
        for (int i = 0; i < resources->nmode; ++i)
            if (resources->modes[i].id == output->modes[m] &&
                resources->modes[i].width == wanted.width &&
                resources->modes[i].height == wanted.height)
                *found = output->modes[m];
    XRRFreeOutputInfo(output);
    return *found != None;
}
}  // namespace

LONG SdlChangeXScreenMode(const CoreDisplayMode& mode) {
    if (!Connected()) {
        CoreReportFailure(
            "ChangeDisplaySettingsA: the X display could not be opened with RandR 1.2");
        return DISP_CHANGE_FAILED;
    }
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(s_display, DefaultRootWindow(s_display));
    if (!resources) {
        CoreReportFailure("ChangeDisplaySettingsA: the X screen's outputs could not be read");
        return DISP_CHANGE_FAILED;
    }
    // A second request while a mode is lent changes the same CRTC and keeps its own on record.
    CrtcState own = {0, 0, 0, 0, RR_Rotate_0, {}};
    RRMode found = None;
    if (!FindMode(resources, mode, &own, &found)) {
        XRRFreeScreenResources(resources);
        CoreReportFailure("ChangeDisplaySettingsA: the X screen offers no mode of %lu x %lu pixels",
                          static_cast<unsigned long>(mode.width),
                          static_cast<unsigned long>(mode.height));
        return DISP_CHANGE_BADMODE;
    }
    if (s_own.crtc == own.crtc) own = s_own;
    SdlStartModeKeeper();
    CrtcState lent = own;
    lent.mode = found;
    const bool set = SetCrtc(resources, lent);
    XRRFreeScreenResources(resources);
    if (!set) {
        CoreReportFailure(
            "ChangeDisplaySettingsA: the X screen refused a mode of %lu x %lu "
            "pixels",
            static_cast<unsigned long>(mode.width), static_cast<unsigned long>(mode.height));
        return DISP_CHANGE_FAILED;
    }
    s_own = own;
    return DISP_CHANGE_SUCCESSFUL;
}

void SdlRestoreXScreenMode() {
    if (s_own.crtc == 0) return;
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(s_display, DefaultRootWindow(s_display));
    if (!resources) return;
    SetCrtc(resources, s_own);
    XRRFreeScreenResources(resources);
    s_own.crtc = 0;
}
