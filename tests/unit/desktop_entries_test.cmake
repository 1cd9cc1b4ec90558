# Every program has its desktop entry, written by the build from the program table, and there
# is no other; each validates with neither an error nor a hint (a hint is what makes a menu list
# a program twice), and no two carry the same name, which a menu would show alike.
#   cmake -DVALIDATE=<desktop-file-validate> -DENTRIES=<the build's folder of entries>
#         -DPROGRAMS=<list> -P ...
file(GLOB entries "${ENTRIES}/*.desktop")
set(expected)
foreach(program ${PROGRAMS})
  list(APPEND expected "${ENTRIES}/${program}.desktop")
endforeach()
list(SORT entries)
list(SORT expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${ENTRIES} holds\n  ${entries}\nnot the programs' entries\n  ${expected}")
endif()
set(names)
foreach(entry ${entries})
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry} (${result}):\n${out}")
  endif()
  file(STRINGS "${entry}" name REGEX "^Name=")
  list(FIND names "${name}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${entry}: another entry has the same ${name}")
  endif()
  list(APPEND names "${name}")
endforeach()
