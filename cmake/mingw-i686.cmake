# Cross build of the 32-bit Windows programs with MinGW-w64 (Debian: g++-mingw-w64-i686-win32).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KINORA_MINGW_PREFIX i686-w64-mingw32)

foreach(tool gcc g++ windres)
  string(MAKE_C_IDENTIFIER "KINORA_MINGW_${tool}" var)
  find_program(${var} NAMES ${KINORA_MINGW_PREFIX}-${tool} ${KINORA_MINGW_PREFIX}-${tool}-win32)
  if(NOT ${var})
    message(FATAL_ERROR "${KINORA_MINGW_PREFIX}-${tool} was not found. On Debian install it with: "
      "apt-get install g++-mingw-w64-i686-win32 binutils-mingw-w64-i686")
  endif()
endforeach()

set(CMAKE_C_COMPILER ${KINORA_MINGW_gcc})
set(CMAKE_CXX_COMPILER ${KINORA_MINGW_g__})
set(CMAKE_RC_COMPILER ${KINORA_MINGW_windres})

set(CMAKE_FIND_ROOT_PATH /usr/${KINORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
