# Finds dxflib, the DXF reading and writing library (Debian: libdxflib-dev), through its
# pkg-config file, and defines Dxflib::Dxflib.
#
#   find_package(Dxflib REQUIRED)
#   target_link_libraries(app PRIVATE Dxflib::Dxflib)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_DXFLIB QUIET dxflib)
endif()

find_path(DXFLIB_INCLUDE_DIR NAMES dl_dxf.h
  HINTS ${PC_DXFLIB_INCLUDE_DIRS} PATH_SUFFIXES dxflib)
find_library(DXFLIB_LIBRARY NAMES dxflib HINTS ${PC_DXFLIB_LIBRARY_DIRS})
set(Dxflib_VERSION "${PC_DXFLIB_VERSION}")

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Dxflib
  REQUIRED_VARS DXFLIB_LIBRARY DXFLIB_INCLUDE_DIR
  VERSION_VAR Dxflib_VERSION)

if(Dxflib_FOUND AND NOT TARGET Dxflib::Dxflib)
  add_library(Dxflib::Dxflib UNKNOWN IMPORTED)
  set_target_properties(Dxflib::Dxflib PROPERTIES
    IMPORTED_LOCATION "${DXFLIB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${DXFLIB_INCLUDE_DIR}")
endif()
mark_as_advanced(DXFLIB_INCLUDE_DIR DXFLIB_LIBRARY)
