# The layering of the modules, checked from their sources: a source of one module may include
# the headers of its own folder and of the modules it may use, and of no other folder of the
# project. So engine/ (standard library only) includes nothing of runtime/, ui/, cli/, sheet/
# or schedule/, and sheet/ and schedule/ nothing of cli/.
#
# As a script:  cmake -DSOURCE_DIR=<root> -DLAYERS="engine:|sheet:engine|cli:engine,sheet" -P FootingLayering.cmake
# In the build: footing_check_layering() after every library is added; it checks at configure
# time, and adds a target that checks at every build and a test that checks again.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the policies of the project, for the script alone
endif()

# Every include that crosses a layer, into out; layers is a list of "folder:used,used".
function(footing_layering_violations source_dir layers out)
  set(found "")
  foreach(layer IN LISTS layers)
    string(FIND "${layer}" ":" colon)
    string(SUBSTRING "${layer}" 0 ${colon} folder)
    math(EXPR after "${colon} + 1")
    string(SUBSTRING "${layer}" ${after} -1 used)
    string(REPLACE "," ";" used "${used}")
    file(GLOB_RECURSE sources "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" included "${line}")
        if(NOT included STREQUAL folder AND NOT included IN_LIST used)
          file(RELATIVE_PATH name "${source_dir}" "${source}")
          if(used)
            list(JOIN used ", " allowed)
            set(allowed "may use only: ${allowed}")
          else()
            set(allowed "may use no other module")
          endif()
          list(APPEND found "${name} includes \"${included}/...\", but ${folder}/ ${allowed}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" LAYERS "${LAYERS}")  # a list does not survive a command line
  footing_layering_violations("${SOURCE_DIR}" "${LAYERS}" violations)
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "the modules' layering is broken:\n  ${text}")
  endif()
  return()
endif()

function(footing_check_layering)
  get_property(layers GLOBAL PROPERTY FOOTING_LAYERS)
  footing_layering_violations("${PROJECT_SOURCE_DIR}" "${layers}" violations)
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "the modules' layering is broken:\n  ${text}")
  endif()
  string(REPLACE ";" "|" encoded "${layers}")
  set(command ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DLAYERS=${encoded}"
      -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  # Every build checks again, so an include added since the configure step fails the build.
  add_custom_target(footing_layering ALL COMMAND ${command} VERBATIM
    COMMENT "Checking that each module includes only the modules it may use")
  set_property(GLOBAL PROPERTY FOOTING_LAYERING_COMMAND "${command}")
  # The modules and what each may use, one "folder:used,used" a line, for the test that holds
  # the README's layout table to the build.
  list(JOIN layers "\n" lines)
  file(WRITE "${PROJECT_BINARY_DIR}/footing_layers.txt" "${lines}\n")
endfunction()
