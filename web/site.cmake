# The site's files that carry the version: the page's line "Kinora <version>" and the service
# worker's cache name and list of files; and the page's list of the programs, each with what its
# curves are of (KINORA_CURVES_<name>). The web build writes them with the project's version; as
# a script it writes them for any version:
#   cmake -DSOURCE=<web folder> -DSITE=<site> -DVERSION=<version> -DPROGRAMS=<a;b;c>
#         -DKINORA_CURVES_<a>=<curves>... -P site.cmake
function(kinora_write_versioned_site source site version programs)
  set(PROJECT_VERSION ${version})
  set(KINORA_PROGRAM_FILES)
  set(KINORA_PROGRAM_LIST)
  foreach(program ${programs})
    list(APPEND KINORA_PROGRAM_FILES "  \"${program}.js\", \"${program}.wasm\"")
    list(APPEND KINORA_PROGRAM_LIST
      "<li><a href=\"?program=${program}\">${program}</a>: ${KINORA_CURVES_${program}}</li>")
  endforeach()
  list(JOIN KINORA_PROGRAM_LIST "\n" KINORA_PROGRAM_LIST)
  list(JOIN KINORA_PROGRAM_FILES ",\n" KINORA_PROGRAM_FILES)
  configure_file(${source}/index.html ${site}/index.html @ONLY)
  configure_file(${source}/service-worker.js ${site}/service-worker.js @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kinora_write_versioned_site(${SOURCE} ${SITE} ${VERSION} "${PROGRAMS}")
endif()
