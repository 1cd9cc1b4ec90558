// Display-mode requests: the mode is read by its fields (rules.h); whether the host grants it,
// and how, is the layer's, which tells why it refuses one.
#include "platform/core/layer.h"

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
    if (!mode) {
        LayerRestoreDisplayMode();
        return DISP_CHANGE_SUCCESSFUL;
    }
    const CoreDisplayMode wanted = CoreRequestedMode(*mode, LayerDisplayMode());
    if (wanted.width == 0 || wanted.height == 0) {
        CoreReportFailure("ChangeDisplaySettingsA: no display has a mode of %lu x %lu pixels",
                          static_cast<unsigned long>(wanted.width),
                          static_cast<unsigned long>(wanted.height));
        return DISP_CHANGE_BADMODE;
    }
    return LayerChangeDisplayMode(wanted);
}
