# Installs into a scratch prefix that is not on PATH and whose path needs quoting in a desktop
# entry, and checks that programs, desktop entries, icons, AppStream metadata and manual pages
# land where a Linux desktop looks for them, each entry starting its installed program.
#   cmake -DBUILD_DIR=<build tree> -DPROGRAMS=<program;...> -DVALIDATE=<desktop-file-validate>
#         -P install_layout_test.cmake
set(prefix "${BUILD_DIR}/install layout $test")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file share/metainfo/org.example.kinora.metainfo.xml share/man/man1/kinora.1.gz)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()
foreach(program ${PROGRAMS})
  foreach(file bin/${program} share/applications/${program}.desktop share/man/man1/${program}.1.gz
      share/icons/hicolor/16x16/apps/${program}.png share/icons/hicolor/256x256/apps/${program}.png)
    if(NOT EXISTS "${prefix}/${file}")
      message(FATAL_ERROR "missing after install: ${file}")
    endif()
  endforeach()
  set(entry "${prefix}/share/applications/${program}.desktop")
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry} (${result}):\n${out}")
  endif()
  # The key file's escape (\\), then the quoted argument's (\$), undone as a launcher does.
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  file(STRINGS "${entry}" tryexec REGEX "^TryExec=")
  set(quoted "${prefix}/bin/${program}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  if(NOT exec STREQUAL "Exec=\"${quoted}\"" OR NOT tryexec STREQUAL "TryExec=${prefix}/bin/${program}")
    message(FATAL_ERROR "${program}.desktop starts '${exec}' ('${tryexec}')")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
