# Finds libxlsxwriter, the Excel .xlsx writing library (Debian: libxlsxwriter-dev), through
# its pkg-config file, and defines Xlsxwriter::Xlsxwriter.
#
#   find_package(Xlsxwriter REQUIRED)
#   target_link_libraries(app PRIVATE Xlsxwriter::Xlsxwriter)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_XLSXWRITER QUIET xlsxwriter)
endif()

find_path(XLSXWRITER_INCLUDE_DIR NAMES xlsxwriter.h HINTS ${PC_XLSXWRITER_INCLUDE_DIRS})
find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter HINTS ${PC_XLSXWRITER_LIBRARY_DIRS})

# The version from the header: Debian's pkg-config file gives the library's soversion (4)
# where the release (1.1.4) belongs.
if(XLSXWRITER_INCLUDE_DIR AND EXISTS "${XLSXWRITER_INCLUDE_DIR}/xlsxwriter.h")
  file(STRINGS "${XLSXWRITER_INCLUDE_DIR}/xlsxwriter.h" _xlsxwriter_version_line
    REGEX "^#define LXW_VERSION \"[0-9.]+\"")
  string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" Xlsxwriter_VERSION "${_xlsxwriter_version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xlsxwriter
  REQUIRED_VARS XLSXWRITER_LIBRARY XLSXWRITER_INCLUDE_DIR
  VERSION_VAR Xlsxwriter_VERSION)

if(Xlsxwriter_FOUND AND NOT TARGET Xlsxwriter::Xlsxwriter)
  add_library(Xlsxwriter::Xlsxwriter UNKNOWN IMPORTED)
  set_target_properties(Xlsxwriter::Xlsxwriter PROPERTIES
    IMPORTED_LOCATION "${XLSXWRITER_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${XLSXWRITER_INCLUDE_DIR}")
endif()
mark_as_advanced(XLSXWRITER_INCLUDE_DIR XLSXWRITER_LIBRARY)
