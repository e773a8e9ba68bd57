# Layers the build enforces. Each library is one folder (with its subfolders, but for a subfolder
# that is a library of its own, with a CMakeLists.txt) and names the folders whose headers its
# files may include (velmora_layer). Before the library is compiled, the build reads the #include
# lines of the folder's files and fails on any other, and on Qt headers in a library that is not to
# know Qt. A Qt header is one included with angle brackets whose name starts with Q. A source
# the library compiles from outside its folder fails when the build is configured.
#
#   velmora_layer(<target> MAY_INCLUDE <folders...> [QT])
#
# A folder is the first part of the included path (model, render, document, ui, ...), or
# render/qt.

function(velmora_layer target)
  cmake_parse_arguments(LAYER "QT" "" "MAY_INCLUDE" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  file(GLOB_RECURSE other_libraries CONFIGURE_DEPENDS "${folder}/*/CMakeLists.txt")
  set(files)
  foreach(file IN LISTS candidates)
    set(own TRUE)
    foreach(other IN LISTS other_libraries)
      get_filename_component(other_folder "${other}" DIRECTORY)
      string(FIND "${file}" "${other_folder}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      list(APPEND files "${file}")
    endif()
  endforeach()

  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    if(path MATCHES "\\.(cpp|h)$" AND NOT path IN_LIST files)
      message(FATAL_ERROR "${target} compiles ${source}, which lies outside its folder ${folder}")
    endif()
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
