# Cross build of the native programs for 64-bit ARM Linux with Debian's cross compilers
# (crossbuild-essential-arm64) against the arm64 libraries installed beside the machine's own
# (dpkg --add-architecture arm64). Build-time tools and tests run under qemu's user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

foreach(tool gcc g++ pkg-config)
  string(MAKE_C_IDENTIFIER "KINORA_ARM64_${tool}" var)
  find_program(${var} NAMES aarch64-linux-gnu-${tool})
  if(NOT ${var})
    message(FATAL_ERROR "aarch64-linux-gnu-${tool} was not found. On Debian install it with: "
      "apt-get install crossbuild-essential-arm64 pkg-config")
  endif()
endforeach()
find_program(KINORA_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(NOT KINORA_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64-static was not found. On Debian install it with: "
    "apt-get install qemu-user-static")
endif()

set(CMAKE_C_COMPILER ${KINORA_ARM64_gcc})
set(CMAKE_CXX_COMPILER ${KINORA_ARM64_g__})
set(PKG_CONFIG_EXECUTABLE ${KINORA_ARM64_pkg_config} CACHE FILEPATH "pkg-config for arm64")
# The arm64 loader and libraries are where multiarch puts them (/lib/ld-linux-aarch64.so.1,
# /usr/lib/aarch64-linux-gnu), so qemu needs no other root.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KINORA_QEMU_AARCH64})

# Debian 12's cross copy of the C library's headers (libc6-dev-arm64-cross 2.36-8) declares
# pidfd_open without C linkage, which C++ then cannot link: the arm64 C library's own header of
# it (libc6-dev:arm64, of the library the programs run with) goes before that copy.
set(KINORA_ARM64_HEADERS ${CMAKE_BINARY_DIR}/arm64-headers)
file(MAKE_DIRECTORY ${KINORA_ARM64_HEADERS}/sys)
file(CREATE_LINK /usr/include/aarch64-linux-gnu/sys/pidfd.h ${KINORA_ARM64_HEADERS}/sys/pidfd.h
  SYMBOLIC)
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${KINORA_ARM64_HEADERS})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${KINORA_ARM64_HEADERS})

# Headers and libraries of the arm64 packages only; programs (python3, xrandr, weston) are the
# machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
