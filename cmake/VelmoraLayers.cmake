# Layers the build enforces. Each library names the folders whose headers its files may include
# (velmora_layer); before the library is compiled, the build reads the #include lines of its files
# and fails on any other, and on Qt headers in a library that is not to know Qt. A Qt header is
# one included with angle brackets whose name starts with Q.
#
#   velmora_layer(<target> [FILES <files...>] MAY_INCLUDE <folders...> [QT])
#
# Without FILES, the library's files are every .cpp and .h of its folder. A folder is the first
# part of the included path (model, render, ui, ...), or render/qt.

function(velmora_layer target)
  cmake_parse_arguments(LAYER "QT" "" "FILES;MAY_INCLUDE" ${ARGN})
  if(NOT LAYER_FILES)
    file(GLOB LAYER_FILES CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  endif()
  set(files)
  foreach(file IN LISTS LAYER_FILES)
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND files "${path}")
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.layer")
  set(script "${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake")
  string(REPLACE ";" "|" file_arg "${files}")
  string(REPLACE ";" "|" allowed_arg "${LAYER_MAY_INCLUDE}")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DLIBRARY=${target}" "-DFILES=${file_arg}"
            "-DALLOWED=${allowed_arg}" "-DQT=${LAYER_QT}" "-DSTAMP=${stamp}" -P "${script}"
    DEPENDS ${files} "${script}"
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_layer DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layer)
endfunction()
