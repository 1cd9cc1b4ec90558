# The site's files that carry the version or the programs: the page's line "Kinora <version>",
# the version in the names it asks for its files by, the programs whose code it asks for early
# and its list of the programs, each with what its curves are of (KINORA_CURVES_<name>, and in
# the page's Chinese texts, zh-CN.js, KINORA_CURVES_ZH_<name>); the
# service worker's cache name (the version and a hash of every other file of the site, so that
# any change of them changes the worker) and its list of files. The web build runs it once the
# programs are linked; as a script it writes them for any version, in a site whose other files
# are all there:
#   cmake -DSOURCE=<web folder> -DSITE=<site> -DVERSION=<version> -DPROGRAMS=<a;b;c>
#         -DKINORA_CURVES_<a>=<curves> -DKINORA_CURVES_ZH_<a>=<curves>... -P site.cmake
# The page's head holds one inline script (kept short: every visit fetches it): it asks at once
# for a listed program's code, beside the page's own files, not once page.js has come and run,
# and links the manifest (and the icons it brings) only where the programs are listed, to
# install from. It stands before the style, which would hold it back until it came. It reads the
# version and the programs from the meta element before it, so that it stays the same in every
# release and one Content-Security-Policy line (its hash) serves every copy on a server.

# The base64 of the bytes whose hexadecimal digits `hex` holds, by coreutils' basenc and base64
# (coreutils is on every Debian system).
function(kinora_base64_of_hex hex out)
  find_program(KINORA_BASENC basenc REQUIRED)
  find_program(KINORA_BASE64 base64 REQUIRED)
  string(TOUPPER "${hex}" digits)  # base16 is upper case
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${digits}"
    COMMAND ${KINORA_BASENC} --base16 --decode
    COMMAND ${KINORA_BASE64} --wrap=0
    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(kinora_write_versioned_site source site version programs)
  set(PROJECT_VERSION ${version})
  set(KINORA_PROGRAM_FILES)
  set(KINORA_PROGRAM_TEXTS_ZH)
  set(KINORA_PROGRAM_LIST)
  set(KINORA_PROGRAM_NAMES)
  foreach(program ${programs})
    # Each listed by the name the menus give it (KINORA_MENU_NAME_<name>, made of its curves).
    list(APPEND KINORA_PROGRAM_FILES
      "  \"${program}.js\", \"${program}.wasm\", \"${program}.description.js\"")
    list(APPEND KINORA_PROGRAM_LIST
      "<li><a href=\"?program=${program}\" data-text=\"name-${program}\">Kinora (${KINORA_CURVES_${program}})</a></li>")
    list(APPEND KINORA_PROGRAM_TEXTS_ZH "  \"name-${program}\": \"Kinora（${KINORA_CURVES_ZH_${program}}）\",")
    list(APPEND KINORA_PROGRAM_NAMES ${program})
  endforeach()
  list(JOIN KINORA_PROGRAM_LIST "\n" KINORA_PROGRAM_LIST)
  list(JOIN KINORA_PROGRAM_TEXTS_ZH "\n" KINORA_PROGRAM_TEXTS_ZH)
  list(JOIN KINORA_PROGRAM_NAMES " " KINORA_PROGRAM_NAMES)
  list(JOIN KINORA_PROGRAM_FILES ",\n" KINORA_PROGRAM_FILES)
  configure_file(${source}/index.html ${site}/index.html @ONLY)
  configure_file(${source}/zh-CN.js ${site}/zh-CN.js @ONLY)
  # The note for whoever serves the site names the policy it runs under, with the hash of the
  # page's one inline script (that hash is the same at every version: see above).
  file(READ ${site}/index.html page)
  string(FIND "${page}" "<script>" start)
  string(FIND "${page}" "</script>" end)
  math(EXPR start "${start} + 8")
  math(EXPR length "${end} - ${start}")
  string(SUBSTRING "${page}" ${start} ${length} script)
  string(SHA256 digest "${script}")
  kinora_base64_of_hex(${digest} hash)
  set(KINORA_PAGE_SCRIPT_HASH "sha256-${hash}")
  # Kinora 1.0.0's script, which held the version, for servers that still serve that release.
  set(KINORA_FIRST_SCRIPT_HASH "sha256-b8xgpxNmYgm5/9hAuzEtc0EpcW/koFKIclrdU2ObDlc=")
  configure_file(${source}/README.txt.in ${site}/README.txt @ONLY)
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
