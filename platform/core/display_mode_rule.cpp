/*
 * Overwrites the current mode only where dmFields flags a field, so a request with just
 * DM_PELSWIDTH keeps the current height and bits.
 */
#include "platform/core/rules.h"

CoreDisplayMode CoreRequestedMode(const DEVMODEA& request, const CoreDisplayMode& current) {
    CoreDisplayMode mode = current;
    if (request.dmFields & DM_PELSWIDTH) mode.width = request.dmPelsWidth;
    if (request.dmFields & DM_PELSHEIGHT) mode.height = request.dmPelsHeight;
    if (request.dmFields & DM_BITSPERPEL) mode.bits = request.dmBitsPerPel;
    return mode;
}
