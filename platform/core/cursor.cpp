// The cursor is shown while its show count is 0 or more, as on Windows.
#include "platform/core/layer.h"

namespace {
int s_cursorCount = 0;
}

int WINAPI ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    LayerShowCursor(s_cursorCount >= 0);
    return s_cursorCount;
}
