// Display-mode requests: the mode is read by its fields (rules.h); whether the host grants it,
// and how, is the layer's.
#include "platform/core/layer.h"

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
    if (!mode) {
        LayerRestoreDisplayMode();
        return DISP_CHANGE_SUCCESSFUL;
    }
    const CoreDisplayMode wanted = CoreRequestedMode(*mode, LayerDisplayMode());
    if (wanted.width == 0 || wanted.height == 0) return DISP_CHANGE_BADMODE;  // no display has one
    return LayerChangeDisplayMode(wanted);
}
