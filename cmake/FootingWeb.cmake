# The WebAssembly build (emcmake cmake ...): footing-cli and the standard-library modules it
# is made of, run under Node with the real file system. Debian's emscripten brings its own C
# and C++ libraries and cannot take /usr/include whole, and its sysroot holds none of the
# header-only libraries the modules use: each is offered here, under the name find_package
# gives it natively, through a folder of links to its headers alone.
#
# Used from the top-level CMakeLists.txt when EMSCRIPTEN is set; scripts/build-web runs it.

set(FOOTING_BUILD_GUI OFF CACHE BOOL "" FORCE)
set(FOOTING_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(FOOTING_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The design run's failures are exceptions: emscripten ignores them unless told. WebAssembly's
# own exception handling, not emscripten's JavaScript emulation, which made every call that
# may throw a trip through JavaScript: the module ran at a third of native speed instead of
# a half.
add_compile_options(-fwasm-exceptions)
# Under Node, with the real file system; the module compiled as it loads, since Node's own
# fetch takes no file path; the runtime ends with main, so its streams are flushed.
add_link_options(-fwasm-exceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)

set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
set(web_redirects ${PROJECT_BINARY_DIR}/web-packages)
set(CMAKE_FIND_PACKAGE_REDIRECTS_DIR ${web_redirects})

# footing_web_package(<package> <target> <header or folder in /usr/include>... [DEFINE def])
function(footing_web_package package target)
  cmake_parse_arguments(ARG "" "DEFINE" "" ${ARGN})
  foreach(header IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(NOT EXISTS /usr/include/${header})
      message(FATAL_ERROR "/usr/include/${header} is missing (scripts/install-deps installs it)")
    endif()
    file(CREATE_LINK /usr/include/${header} ${web_include}/${header} SYMBOLIC)
  endforeach()
  set(definitions "")
  if(ARG_DEFINE)
    set(definitions "INTERFACE_COMPILE_DEFINITIONS ${ARG_DEFINE}")
  endif()
  string(CONCAT config
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES\n"
    "    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${web_include}\n"
    "    INTERFACE_INCLUDE_DIRECTORIES ${web_include} ${definitions})\n"
    "endif()\n")
  file(WRITE ${web_redirects}/${package}Config.cmake "${config}")
  file(WRITE ${web_redirects}/${package}ConfigVersion.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
endfunction()

footing_web_package(fmt fmt::fmt fmt DEFINE FMT_HEADER_ONLY)
footing_web_package(FastFloat FastFloat::fast_float fast_float)
footing_web_package(CLI11 CLI11::CLI11 CLI)
footing_web_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
footing_web_package(tomlplusplus tomlplusplus::tomlplusplus toml++)
