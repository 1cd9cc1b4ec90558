# Fails when a place that states Kinora's version disagrees with the one version, the top
# CMakeLists.txt's project(... VERSION ...).
#   cmake -DSOURCE_DIR=<source tree> -P version_agreement_test.cmake
#
# Four items a place: the file (from the source tree); which of its matching lines must agree,
# `every` one or the `first` (the newest entry of a history); a regular expression whose last
# group is the version there; and the form the version must take, in the project's variables.
# A file is read as CMake configures it (@ONLY), so a template's @PROJECT_VERSION@ stands for the
# version itself. Each row must match at least once. The installer's version is the one
# scripts/release.sh reads from the project and hands to wixl, never a number of its own. The
# README names the release files a person downloads. The Windows programs' manifest is written
# by the build. The release's date is the AppStream metadata's newest release's, which the
# Debian changelog's newest entry must carry too and which the build writes into the manual
# page (@KINORA_RELEASE_DATE@ there).
set(places
  app/resources.rc.in every "FILEVERSION ([^\n]*)"
    "@PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,0"
  app/resources.rc.in every "PRODUCTVERSION ([^\n]*)"
    "@PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,0"
  app/resources.rc.in every "\"(File|Product)Version\", \"([^\"]*)\"" @PROJECT_VERSION@
  packaging/debian/changelog first "^kinora \\(([^)]*)\\)" @PROJECT_VERSION@
  packaging/linux/org.example.kinora.metainfo.xml.in first "<release version=\"([^\"]*)\""
    @PROJECT_VERSION@
  packaging/linux/kinora.1.in every "^\\.TH KINORA 1 [^ ]+ \"Kinora ([^\"]*)\"" @PROJECT_VERSION@
  packaging/linux/kinora.1.in every "^\\.TH KINORA 1 ([^ ]+) " @KINORA_RELEASE_DATE@
  app/kinora.manifest.in every "<assemblyIdentity type=\"win32\" name=\"Kinora.Chart\" version=\"([^\"]*)\""
    "@PROJECT_VERSION_MAJOR@.@PROJECT_VERSION_MINOR@.@PROJECT_VERSION_PATCH@.0"
  packaging/windows/kinora.wxs.in every "<Product .* Version=\"([^\"]*)\"" "$(var.Version)"
  packaging/windows/README.txt.in first "^Kinora ([^ ]+)$" @PROJECT_VERSION@
  web/index.html every "<p class=\"version\"[^>]*>Kinora ([^<]*)</p>" @PROJECT_VERSION@
  web/index.html every "\\?v=([^\"]+)\"" @PROJECT_VERSION@
  web/index.html every "<meta name=\"kinora\" content=\"([^ \"]*)" @PROJECT_VERSION@
  web/service-worker.js every "const cacheName = ownCaches \\+ \"([^ \"]*) " @PROJECT_VERSION@
  README.md every "kinora[-_]([0-9]+\\.[0-9]+\\.[0-9]+)" @PROJECT_VERSION@
)

file(STRINGS "${SOURCE_DIR}/CMakeLists.txt" project REGEX "^project\\(Kinora VERSION ")
if(NOT project MATCHES "VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+) ")
  message(FATAL_ERROR "no MAJOR.MINOR.PATCH version in CMakeLists.txt's project(): '${project}'")
endif()
set(PROJECT_VERSION_MAJOR ${CMAKE_MATCH_1})
set(PROJECT_VERSION_MINOR ${CMAKE_MATCH_2})
set(PROJECT_VERSION_PATCH ${CMAKE_MATCH_3})
set(PROJECT_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})

set(faults "")
# The newest release's date, and the Debian changelog's newest entry's (RFC 5322) as the same.
file(STRINGS "${SOURCE_DIR}/packaging/linux/org.example.kinora.metainfo.xml.in" releases
  REGEX "<release version=")
list(GET releases 0 newest)
if(NOT newest MATCHES "date=\"([0-9]+-[0-9]+-[0-9]+)\"")
  message(FATAL_ERROR "the AppStream metadata's newest release has no date: '${newest}'")
endif()
set(KINORA_RELEASE_DATE ${CMAKE_MATCH_1})
file(STRINGS "${SOURCE_DIR}/packaging/debian/changelog" trailers REGEX "^ -- ")
list(GET trailers 0 trailer)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "the Debian changelog's newest entry has no date: '${trailer}'")
endif()
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
foreach(part month day)
  string(LENGTH "${${part}}" length)
  if(length EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
if(NOT "${year}-${month}-${day}" STREQUAL KINORA_RELEASE_DATE)
  string(APPEND faults "packaging/debian/changelog: its newest entry is of ${year}-${month}-${day}, \
the newest release of ${KINORA_RELEASE_DATE} (${trailer})\n")
endif()
list(LENGTH places count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 4)
  math(EXPR at_which "${at} + 1")
  math(EXPR at_pattern "${at} + 2")
  math(EXPR at_form "${at} + 3")
  list(GET places ${at} file)
  list(GET places ${at_which} which)
  list(GET places ${at_pattern} pattern)
  list(GET places ${at_form} form)
  string(CONFIGURE "${form}" expected @ONLY)
  file(READ "${SOURCE_DIR}/${file}" text)
  string(CONFIGURE "${text}" text @ONLY)
  # Line by line, so that ^ anchors at each line.
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found 0)
  foreach(line IN LISTS lines)
    if(NOT (which STREQUAL first AND found GREATER 0) AND line MATCHES "${pattern}")
      math(EXPR found "${found} + 1")
      # The version is the last group: a pattern may group other words before it.
      set(version "${CMAKE_MATCH_${CMAKE_MATCH_COUNT}}")
      if(NOT version STREQUAL expected)
        string(APPEND faults "${file}: '${version}' where the version is '${expected}' (${line})\n")
      endif()
    endif()
  endforeach()
  if(found EQUAL 0)
    string(APPEND faults "${file}: nothing matches ${pattern}\n")
  endif()
endforeach()
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "the places that state the version disagree with ${PROJECT_VERSION}:\n${faults}")
endif()
