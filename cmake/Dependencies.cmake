# Every library the game and its host link, in one place. All come from Debian packages that
# scripts/setup.sh installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# SQLCipher brings its own sqlite3.h; never let plain SQLite's header or library in beside it.
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(RapidJSON REQUIRED)
find_package(JNI REQUIRED COMPONENTS JVM)

add_library(quillora_deps INTERFACE)
target_compile_definitions(quillora_deps INTERFACE SQLITE_HAS_CODEC)
target_include_directories(quillora_deps SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS} ${JNI_INCLUDE_DIRS})
target_link_libraries(quillora_deps INTERFACE
  PkgConfig::SQLCIPHER PkgConfig::GLES PkgConfig::PNG PkgConfig::FREETYPE PkgConfig::CURL Threads::Threads)

# The desktop host and the tests add a window, headless EGL, SDL audio and a JVM of their own. The
# JVM library (24 MB, thousands of relocations) is not linked: the host opens it only when it
# starts the services stand-in, so a run without it never loads it.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
add_library(quillora_host_deps INTERFACE)
target_link_libraries(quillora_host_deps INTERFACE
  PkgConfig::EGL SDL2::SDL2 SDL2_mixer::SDL2_mixer ${CMAKE_DL_LIBS})
target_compile_definitions(quillora_host_deps INTERFACE QUILLORA_JVM_LIBRARY="${JAVA_JVM_LIBRARY}")
# LeakSanitizer's thread tracer crashes on the thread-local storage of a JVM opened with dlopen
# (it copes with one loaded at start): the sanitizer build keeps it linked, and the dlopen then
# finds it already there.
if(QUILLORA_SANITIZE)
  target_link_libraries(quillora_host_deps INTERFACE -Wl,--push-state,--no-as-needed ${JAVA_JVM_LIBRARY} -Wl,--pop-state)
endif()
get_filename_component(QUILLORA_JVM_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
