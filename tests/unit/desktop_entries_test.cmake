# Every program has its desktop entry and there is no other; each validates with neither an
# error nor a hint (a hint is what makes a menu list a program twice).
#   cmake -DVALIDATE=<desktop-file-validate> -DSOURCE_DIR=<source> -DPROGRAMS=<list> -P ...
file(GLOB entries "${SOURCE_DIR}/app/desktop/*.desktop")
set(expected)
foreach(program ${PROGRAMS})
  list(APPEND expected "${SOURCE_DIR}/app/desktop/${program}.desktop")
endforeach()
list(SORT entries)
list(SORT expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "app/desktop holds\n  ${entries}\nnot the programs' entries\n  ${expected}")
endif()
foreach(entry ${entries})
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry} (${result}):\n${out}")
  endif()
endforeach()
