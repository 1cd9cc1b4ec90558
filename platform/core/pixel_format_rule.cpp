/*
 * Grants an RGBA request for OpenGL format 1; any other, null included, gets 0.
 */
#include "platform/core/rules.h"

int CoreChoosePixelFormat(const PIXELFORMATDESCRIPTOR* request) {
    if (!request || request->iPixelType != PFD_TYPE_RGBA) return 0;
    return request->dwFlags & PFD_SUPPORT_OPENGL ? CoreWindowPixelFormat : 0;
}
