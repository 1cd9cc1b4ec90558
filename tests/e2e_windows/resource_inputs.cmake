# Fails unless the build rebuilds a program's resources when any file its resource script
# names changes: every quoted path in the script must be an input of the resource object.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<dir> -DPROGRAM=<name> -P resource_inputs.cmake
file(STRINGS ${BUILD_DIR}/${PROGRAM}.rc named REGEX "\"/[^\"]+\"")
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t query CMakeFiles/${PROGRAM}.dir/${PROGRAM}.rc.res
  OUTPUT_VARIABLE graph RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninja cannot say what ${PROGRAM}'s resources are built from")
endif()
set(count 0)
foreach(line IN LISTS named)
  string(REGEX MATCH "\"(/[^\"]+)\"" path "${line}")
  set(path "${CMAKE_MATCH_1}")
  math(EXPR count "${count} + 1")
  # Ninja names a file of the build folder by its path there.
  file(RELATIVE_PATH relative ${BUILD_DIR} ${path})
  string(FIND "${graph}" "| ${path}\n" at)
  string(FIND "${graph}" "| ${relative}\n" relativeAt)
  if(at EQUAL -1 AND (relative MATCHES "^\\.\\./" OR relativeAt EQUAL -1))
    message(SEND_ERROR "${PROGRAM}'s resources are not rebuilt when ${path} changes")
  endif()
endforeach()
if(count LESS 2)
  message(FATAL_ERROR "${PROGRAM}.rc names ${count} files; expected its icon and manifest")
endif()
