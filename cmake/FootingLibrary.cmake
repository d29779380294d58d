# footing_add_library(<module> SOURCES ... [PUBLIC libs...] [PRIVATE libs...] [MAY_USE modules...])
#
# Every library of the project is made here, the same way: the target footing_<module> with
# the alias footing::<module>, C++20, the source root as its include root (headers are
# included as "<module>/<file>.h"), the project's warnings (PRIVATE) and the libraries it
# links. MAY_USE names the other modules whose headers its sources may include; the layering
# check (FootingLayering.cmake) fails the configure step, the build and a test when a source
# of <module>/ includes the header of any other module.
#
#   footing_add_library(sheet SOURCES calc_sheet.cpp ... PUBLIC footing::engine MAY_USE engine)
function(footing_add_library module)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE;MAY_USE" ${ARGN})
  set(target footing_${module})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(footing::${module} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  footing_warnings(${target})
  # The module's folder and what it may use, for the layering check; the tests' own helper
  # libraries include what they test.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder MATCHES "^tests/")
    footing_layer(${folder} ${ARG_MAY_USE})
  endif()
endfunction()

# footing_layer(<folder> [modules...]): the sources of <folder> may include the headers of
# these modules besides their own (for a folder that is no library, such as app/).
function(footing_layer folder)
  string(REPLACE ";" "," used "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY FOOTING_LAYERS "${folder}:${used}")
endfunction()
