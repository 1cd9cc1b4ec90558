# Installs into a scratch prefix and checks that programs, desktop entries and icons land where
# a Linux desktop looks for them.
#   cmake -DBUILD_DIR=<build tree> -DPROGRAMS=<program;...> -P install_layout_test.cmake
set(prefix "${BUILD_DIR}/install-layout-test")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(program ${PROGRAMS})
  foreach(file bin/${program} share/applications/${program}.desktop
      share/icons/hicolor/16x16/apps/${program}.png share/icons/hicolor/256x256/apps/${program}.png)
    if(NOT EXISTS "${prefix}/${file}")
      message(FATAL_ERROR "missing after install: ${file}")
    endif()
  endforeach()
  file(STRINGS "${prefix}/share/applications/${program}.desktop" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${program}")
    message(FATAL_ERROR "${program}.desktop starts '${exec}'")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
