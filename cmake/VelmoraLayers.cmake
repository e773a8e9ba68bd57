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
#
# The linker holds each library to the same table: a library links only libraries of the folders
# it may include (checked when the build is configured), and a program of its own
# (<target>_links_alone) links all of its objects against those alone, so that a library that
# uses what it does not link fails to build.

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

  file(RELATIVE_PATH own_folder "${PROJECT_SOURCE_DIR}/src" "${folder}")
  set_target_properties(${target} PROPERTIES
    VELMORA_FOLDER "${own_folder}" VELMORA_MAY_INCLUDE "${LAYER_MAY_INCLUDE}")
  # The deferred call reads its arguments when it runs: the name is written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL velmora_check_links ${target})")

  # (The browser build's linker takes no whole archives; the desktop build checks the links.)
  if(NOT EMSCRIPTEN)
    add_executable(${target}_links_alone "${PROJECT_SOURCE_DIR}/cmake/links_alone.cpp")
    target_link_libraries(${target}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endif()
endfunction()

# Run once every library is known: each velmora library that target links must lie in a folder
# that target may include.
function(velmora_check_links target)
  get_target_property(allowed ${target} VELMORA_MAY_INCLUDE)
  get_target_property(linked ${target} LINK_LIBRARIES)
  if(NOT linked)
    return()
  endif()
  foreach(library IN LISTS linked)
    if(NOT TARGET "${library}")
      continue()
    endif()
    get_target_property(library_folder ${library} VELMORA_FOLDER)
    if(NOT library_folder)
      continue()
    endif()
    if(NOT library_folder IN_LIST allowed)
      message(FATAL_ERROR
        "${target} links ${library} (${library_folder}), but may include only ${allowed}")
    endif()
  endforeach()
endfunction()
