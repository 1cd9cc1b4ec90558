# The site's files that carry the version or the programs: the page's line "Kinora <version>"
# and the programs whose code it asks for early, and the service worker's cache name and list
# of files. The web build writes them with the project's version;
# as a script it writes them for any version:
#   cmake -DSOURCE=<web folder> -DSITE=<site> -DVERSION=<version> -DPROGRAMS=<a;b;c> -P site.cmake
function(kinora_write_versioned_site source site version programs)
  set(PROJECT_VERSION ${version})
  set(KINORA_PROGRAM_FILES)
  set(KINORA_PROGRAM_NAMES)
  foreach(program ${programs})
    list(APPEND KINORA_PROGRAM_FILES "  \"${program}.js\", \"${program}.wasm\"")
    list(APPEND KINORA_PROGRAM_NAMES "\"${program}\"")
  endforeach()
  list(JOIN KINORA_PROGRAM_NAMES ", " KINORA_PROGRAM_NAMES)
  list(JOIN KINORA_PROGRAM_FILES ",\n" KINORA_PROGRAM_FILES)
  configure_file(${source}/index.html ${site}/index.html @ONLY)
  configure_file(${source}/service-worker.js ${site}/service-worker.js @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kinora_write_versioned_site(${SOURCE} ${SITE} ${VERSION} "${PROGRAMS}")
endif()
