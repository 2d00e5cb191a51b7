# Include roots that hold only part of the source tree, so a layer of the library cannot include
# what lies above it: a source of the engine that writes #include "Classes/..." does not compile.
# Each root is a directory of the build tree with symbolic links to the folders (or single
# headers) of the source tree the layer may see; it is made afresh at every configure, so an
# entry taken off the list is gone at once.
#
# __FILE__ and the debug information name the source tree's paths, not the links' (a compiler
# message about a header names it through its link, which opens the same file).
function(quillora_include_root target)
  cmake_parse_arguments(ARG "" "" "SEES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(entry ${ARG_SEES})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${entry})
      message(FATAL_ERROR "include root of ${target}: ${entry} is not in the source tree")
    endif()
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/)
endfunction()
