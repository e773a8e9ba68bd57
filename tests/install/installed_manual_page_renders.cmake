# The installed manual page of velmora-cli renders without a warning (as lintian checks it) and
# describes every command and option that the installed tool's usage text names.
include(${CMAKE_CURRENT_LIST_DIR}/run_tool.cmake)
set(page "${PREFIX}/share/man/man1/velmora-cli.1.gz")

require_tool(man man)
run_tool(ignored "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
  "${man}" --warnings -E UTF-8 -l -Tutf8 -Z "${page}")
if(NOT ignored_ERR STREQUAL "")
  message(FATAL_ERROR "man --warnings ${page}:\n${ignored_ERR}")
endif()

# Not on a terminal, man prints plain text without overstriking.
run_tool(text "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80 "${man}" -P cat -l "${page}")
# Hyphens and minus signs as typed, so that names compare.
string(REPLACE "‐" "-" text "${text}")
string(REPLACE "−" "-" text "${text}")

execute_process(COMMAND "${PREFIX}/bin/velmora-cli" OUTPUT_QUIET ERROR_VARIABLE usage)
string(REGEX MATCHALL "velmora-cli [a-z]+" commands "${usage}")
string(REPLACE "[" " " words "${usage}")  # "[--print]" is an option; brackets upset lists
string(REGEX MATCHALL " --?[a-z][a-z-]*" options "${words}")
if(NOT commands OR NOT options)
  message(FATAL_ERROR "No commands or options in the usage text of velmora-cli:\n${usage}")
endif()
list(REMOVE_DUPLICATES commands)
list(REMOVE_DUPLICATES options)

# Each command is a paragraph of COMMANDS, each option one of OPTIONS: a line of its own that
# starts with the name, indented by seven blanks.
set(undescribed)
foreach(command IN LISTS commands)
  string(REPLACE "velmora-cli " "" command "${command}")
  if(NOT text MATCHES "\n       ${command} ")
    list(APPEND undescribed "${command}")
  endif()
endforeach()
foreach(option IN LISTS options)
  string(STRIP "${option}" option)
  if(NOT text MATCHES "\n       ${option}[ \n]")
    list(APPEND undescribed "${option}")
  endif()
endforeach()
if(undescribed)
  message(FATAL_ERROR "The manual page does not describe: ${undescribed}\n${text}")
endif()
