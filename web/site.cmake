# The site's files that carry the version: the page's line "Kinora <version>", the version in
# the names it asks for its files by and its list of the programs, each with what its curves are
# of (KINORA_CURVES_<name>); the service worker's cache name (the version and a hash of every
# other file of the site, so that any change of them changes the worker) and its list of files.
# The web build runs it once the programs are linked; as a script it writes them for any
# version, in a site whose other files are all there:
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
  file(GLOB_RECURSE names RELATIVE ${site} ${site}/*)
  list(REMOVE_ITEM names service-worker.js)
  list(SORT names)
  set(digests)
  foreach(name ${names})
    file(SHA256 ${site}/${name} digest)
    string(APPEND digests "${digest} ${name}\n")
  endforeach()
  string(SHA256 KINORA_SITE_HASH "${digests}")
  string(SUBSTRING ${KINORA_SITE_HASH} 0 16 KINORA_SITE_HASH)
  configure_file(${source}/service-worker.js ${site}/service-worker.js @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kinora_write_versioned_site(${SOURCE} ${SITE} ${VERSION} "${PROGRAMS}")
endif()
