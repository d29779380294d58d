# The Debian package: its copyright and changelog, and CPack's DEB generator set up to make
# footing_<version>-1_<arch>.deb. scripts/package builds it.

set(maintainer "Footing maintainers <footing@example.org>")

configure_file(changelog.Debian.in changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
  VERBATIM)
add_custom_target(footing_debian_changelog ALL
                  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME footing)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reinforced-concrete column footing designer")
# Lines of at most 79 characters, as the control file shows them indented by one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Designs the footing under one rectangular column: a reinforced-concrete pad
on a plain-concrete base, on soil of a given net bearing capacity. From eight
values it finds the plan sizes, the bending steel per metre and its bars, and
checks one-way shear, punching and anchorage, asking for a thicker pad until
every check passes. The window draws the footing with its results and prints
itself; footing-cli runs the same design from the command line, writes
calculation sheets and designs whole schedules of footings from CSV files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${maintainer})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries; the fonts the window maps its captions to do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Printing the window goes through CUPS; without it the print button does nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
