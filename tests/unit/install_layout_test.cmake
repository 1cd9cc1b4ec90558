# Installs into a scratch prefix that is not on PATH and whose path needs quoting and escaping
# in a desktop entry (a space, a $ and a %, which Exec doubles), and checks that programs,
# desktop entries, icons, AppStream metadata, manual pages and the README land where a Linux
# desktop looks for them, and the display-mode keeper where the programs look for it, each entry
# starting its installed program, and that the manual page,
# as man shows it, quotes each program's question and the fallback question with their titles
# and the notice after it, says that ESC ends the program in full screen too, and names the
# README where it is installed. The texts are the program table's, as man shows them.
#   cmake -DBUILD_DIR=<build tree> -DPROGRAMS=<program;...>
#         -DQUESTIONS=<each program's question;...> -DTITLE=<the question's title>
#         -DFALLBACK=<the fallback question on one line> -DFALLBACK_TITLE=<its title>
#         -DNOTICE=<the notice when it is declined>
#         -DINSTALL_PREFIX=<the build's prefix> -DVALIDATE=<desktop-file-validate>
#         -DMAN=<man> -P install_layout_test.cmake
set(prefix "${BUILD_DIR}/install layout $test 100%")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file share/metainfo/org.example.kinora.metainfo.xml share/man/man1/kinora.1.gz
    share/doc/kinora/README.md libexec/kinora/kinora-mode-keeper libexec/kinora/kinora-box)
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
  string(REPLACE "%" "%%" quoted "${quoted}")
  if(NOT exec STREQUAL "Exec=\"${quoted}\"" OR NOT tryexec STREQUAL "TryExec=${prefix}/bin/${program}")
    message(FATAL_ERROR "${program}.desktop starts '${exec}' ('${tryexec}')")
  endif()
endforeach()

# The manual page as man shows it, on one line a paragraph, every run of blanks one space.
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=10000 LC_ALL=C.UTF-8
    "${MAN}" -l "${prefix}/share/man/man1/${program}.1.gz"
    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "man -l ${program}.1.gz (${result}):\n${errors}")
  endif()
  string(REGEX REPLACE "[ \t\n]+" " " page "${page}")
  set(expected "“${TITLE}”" "“${FALLBACK}”" "“${FALLBACK_TITLE}”" "“${NOTICE}”"
    " ESC ends the program, in full screen as in a window"
    " ${INSTALL_PREFIX}/share/doc/kinora/README.md ")
  foreach(question ${QUESTIONS})
    list(APPEND expected "“${question}”")
  endforeach()
  foreach(words ${expected})
    string(FIND "${page}" "${words}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "man ${program} does not say '${words}':\n${page}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${prefix}")
