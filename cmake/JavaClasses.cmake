# Compiles Java sources into a class directory at build time, for the desktop stand-in of the
# Android side and for the test doubles. The classes target the VM the host and tests start.
include_guard(GLOBAL)
find_package(Java 17 REQUIRED COMPONENTS Development)

# quillora_add_java_classes(<target> OUTPUT_DIR <dir> SOURCE_ROOTS <dir>... )
# Every .java file under the source roots is compiled into <dir> (package folders kept).
function(quillora_add_java_classes target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCE_ROOTS" ${ARGN})
  set(sources "")
  foreach(root ${ARG_SOURCE_ROOTS})
    file(GLOB_RECURSE root_sources CONFIGURE_DEPENDS ${root}/*.java)
    list(APPEND sources ${root_sources})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_OUTPUT_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all -Werror -encoding UTF-8 -d ${ARG_OUTPUT_DIR} ${sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources}
    COMMENT "Compiling Java classes into ${ARG_OUTPUT_DIR}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
