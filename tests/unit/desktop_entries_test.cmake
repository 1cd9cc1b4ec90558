# Every desktop entry validates with neither an error nor a hint (a hint is what makes a menu
# list a program twice).
file(GLOB entries "${SOURCE_DIR}/app/desktop/*.desktop")
list(LENGTH entries count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected the three programs' entries, found ${count}")
endif()
foreach(entry ${entries})
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry} (${result}):\n${out}")
  endif()
endforeach()
