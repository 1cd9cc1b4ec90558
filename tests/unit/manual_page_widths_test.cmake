# Fails when the manual page, as man shows it on a terminal of 80 columns or fewer, makes groff
# warn (a line it cannot break sticks out past the terminal's edge, one it cannot adjust is
# ragged): each width at which people read it, down to a narrow split window.
#   cmake -DMAN=<man> -DPAGE=<kinora.1.gz> -P manual_page_widths_test.cmake
set(faults "")
foreach(width 80 72 64 56 48 40)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=${width} LC_ALL=C.UTF-8
    "${MAN}" --warnings=w -l "${PAGE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR page STREQUAL "")
    string(APPEND faults "at ${width} columns (${result}):\n${warnings}")
  endif()
endforeach()
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "man warns on ${PAGE}:\n${faults}")
endif()
