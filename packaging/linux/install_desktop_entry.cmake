# Installs a desktop entry with the installed program's path in Exec and TryExec, so that the
# menu starts it from a prefix that is not on PATH. Run at install time, when the prefix is known:
#   ENTRY=<source .desktop> PROGRAM=<name> DESTINATION=<absolute applications folder>
#   BIN=<absolute folder of the programs>
file(READ "${ENTRY}" text)
set(path "${BIN}/${PROGRAM}")
# Exec quotes its program when the path holds a character the entry format reserves, and
# escapes inside the quotes; both keys are strings of the key file, whose own escape is \\.
set(exec "${path}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\\" "\\\\" tryexec "${path}")
string(REPLACE "\nExec=${PROGRAM}\n" "\nTryExec=${tryexec}\nExec=${exec}\n" installed "${text}")
if(installed STREQUAL text)
  message(FATAL_ERROR "${ENTRY} has no line Exec=${PROGRAM}")
endif()
set(target "$ENV{DESTDIR}${DESTINATION}/${PROGRAM}.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${installed}")
