# Installs the build tree BUILD_DIR into a fresh PREFIX and checks that exactly the files of a
# desktop installation are there, under their standard names; that the icons have the pixel sizes
# their folders promise; that the installed velmora-cli runs; and that the install told the MIME
# and desktop databases of the prefix that Velmora opens .str files.
include(${CMAKE_CURRENT_LIST_DIR}/run_tool.cmake)

file(REMOVE_RECURSE "${PREFIX}")
run_tool(install_log "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")

include(${CMAKE_CURRENT_LIST_DIR}/expected_files.cmake)

# The databases that update-mime-database and update-desktop-database write are checked below,
# not listed: which files they make is theirs to decide.
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
set(installed)
foreach(file IN LISTS found)
  if(file STREQUAL "share/applications/mimeinfo.cache"
     OR (file MATCHES "^share/mime/" AND NOT file MATCHES "^share/mime/packages/"))
    continue()
  endif()
  list(APPEND installed "${file}")
endforeach()

expect_exactly_these_files("${installed}" "${PREFIX}")

# A PNG file states its width and height in its header (bytes 16 to 23).
if(GUI)
  foreach(size IN LISTS icon_sizes)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/velmora.png")
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
      message(FATAL_ERROR "${png} is no ${size} x ${size} PNG picture (header ${header})")
    endif()
  endforeach()
endif()

# The installed tool runs on its own, away from the build tree: without a command it shows its
# usage and ends with status 2.
execute_process(COMMAND "${PREFIX}/bin/velmora-cli"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE usage)
if(NOT status EQUAL 2 OR NOT usage MATCHES "Aufruf: velmora-cli dump")
  message(FATAL_ERROR "The installed velmora-cli ended with ${status}:\n${usage}")
endif()

# A double click on a .str file: the MIME database maps the name to the type, and the desktop
# database maps the type to velmora.desktop.
if(GUI)
  set(globs "${PREFIX}/share/mime/globs2")
  set(openers "${PREFIX}/share/applications/mimeinfo.cache")
  if(NOT EXISTS "${globs}" OR NOT EXISTS "${openers}")
    message(FATAL_ERROR "The install did not update the MIME and desktop databases of the prefix "
      "(update-mime-database and update-desktop-database come with ./scripts/setup):\n${install_log}")
  endif()
  file(STRINGS "${globs}" str_glob REGEX ":application/x-velmora-structure:\\*\\.str$")
  file(STRINGS "${openers}" opener REGEX "^application/x-velmora-structure=(.*;)?velmora\\.desktop;")
  if(NOT str_glob OR NOT opener)
    message(FATAL_ERROR "A .str file is not opened with Velmora: ${globs} maps it to "
      "'${str_glob}', ${openers} names '${opener}'")
  endif()
endif()
