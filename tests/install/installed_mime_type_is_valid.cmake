# The installed MIME package is well-formed XML that update-mime-database takes without a
# complaint, and names structure files in English and German.
include(${CMAKE_CURRENT_LIST_DIR}/run_tool.cmake)
set(package "${PREFIX}/share/mime/packages/velmora.xml")

require_tool(xmllint xmllint)
run_tool(ignored "${xmllint}" --noout "${package}")

# A database of this package alone, in a folder of its own.
require_tool(update_mime_database update-mime-database)
get_filename_component(scratch "${PREFIX}/../mime-check" ABSOLUTE)
file(REMOVE_RECURSE "${scratch}")
file(COPY "${package}" DESTINATION "${scratch}/share/mime/packages")
run_tool(ignored "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${scratch}/share"
  "${update_mime_database}" "${scratch}/share/mime")
if(NOT ignored_ERR STREQUAL "")
  message(FATAL_ERROR "update-mime-database complains about ${package}:\n${ignored_ERR}")
endif()

set(type_file "${scratch}/share/mime/application/x-velmora-structure.xml")
if(NOT EXISTS "${type_file}")
  message(FATAL_ERROR "${package} does not define application/x-velmora-structure")
endif()
file(READ "${type_file}" type)
if(NOT type MATCHES "<comment>[^<]+</comment>" OR NOT type MATCHES "<comment xml:lang=\"de\">[^<]+</comment>")
  message(FATAL_ERROR "application/x-velmora-structure needs an English and a German comment:\n${type}")
endif()
