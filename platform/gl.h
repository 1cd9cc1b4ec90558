#pragma once

// The one include for OpenGL and GLU: on Windows the GL headers need the system's names first.
#ifdef _WIN32
#include "platform/win32.h"
#endif
#include <GL/gl.h>
#include <GL/glu.h>
