# CPACK, run on the build tree BUILD_DIR, makes a Debian package into OUT: it holds the files of an install under /usr
# (and none of the caches that a direct install writes: the target system's triggers make them),
# depends on the Qt libraries the programs link, and names its maintainer and itself.
include(${CMAKE_CURRENT_LIST_DIR}/run_tool.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/expected_files.cmake)

file(REMOVE_RECURSE "${OUT}")
run_tool(log "${CMAKE_COMMAND}" -E env --unset=DESTDIR
  "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}")
file(GLOB packages "${OUT}/velmora_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages:\n${log}")
endif()

require_tool(dpkg_deb dpkg-deb)
run_tool(listing "${dpkg_deb}" --contents "${packages}")
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" entries "${listing}")
set(files)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\\./usr/(.*)\n$" "\\1" file "${entry}")
  list(APPEND files "${file}")
endforeach()
expect_exactly_these_files("${files}" "${packages} (under /usr)")

run_tool(control "${dpkg_deb}" --field "${packages}")
set(required_fields
  "Package: velmora\n"
  "Maintainer: [^\n<]+<[^\n>@]+@[^\n>]+>\n"
  "Description: [^\n]+\n( [^\n]+\n)+"
  "Depends: [^\n]*libc6")
if(GUI)
  list(APPEND required_fields "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*libqt6svg6")
endif()
foreach(field IN LISTS required_fields)
  if(NOT control MATCHES "${field}")
    message(FATAL_ERROR "The package's control data lack '${field}':\n${control}")
  endif()
endforeach()
