# The installed menu entry passes desktop-file-validate (hints aside) and fits the files installed
# with it: it starts the installed editor with the clicked file (%f), names an installed icon and
# offers to open every MIME type that the installed MIME package defines.
include(${CMAKE_CURRENT_LIST_DIR}/run_tool.cmake)
set(entry "${PREFIX}/share/applications/velmora.desktop")

require_tool(validate desktop-file-validate)
run_tool(report "${validate}" "${entry}")
string(REGEX REPLACE "[^\n]*: hint: [^\n]*\n?" "" complaints "${report}${report_ERR}")
if(NOT complaints STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${entry}:\n${complaints}")
endif()

file(STRINGS "${entry}" lines)
foreach(key Exec TryExec Icon MimeType)
  set(${key} "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^${key}=(.*)$")
      set(${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

if(NOT Exec MATCHES "^velmora %[fF]$" OR NOT EXISTS "${PREFIX}/bin/${TryExec}")
  message(FATAL_ERROR "Exec=${Exec}, TryExec=${TryExec}: the entry must start bin/velmora "
    "with the file (%f)")
endif()

file(GLOB icons "${PREFIX}/share/icons/hicolor/*/apps/${Icon}.png"
  "${PREFIX}/share/icons/hicolor/scalable/apps/${Icon}.svg")
if(Icon STREQUAL "" OR NOT icons)
  message(FATAL_ERROR "Icon=${Icon} names no installed icon of the hicolor theme")
endif()

file(READ "${PREFIX}/share/mime/packages/velmora.xml" mime_package)
string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" defined "${mime_package}")
if(NOT defined)
  message(FATAL_ERROR "The MIME package defines no type")
endif()
foreach(definition IN LISTS defined)
  string(REGEX REPLACE "^<mime-type type=\"([^\"]+)\"$" "\\1" type "${definition}")
  if(NOT "${MimeType}" MATCHES "(^|;)${type};")
    message(FATAL_ERROR "MimeType=${MimeType} does not offer to open ${type}")
  endif()
endforeach()
