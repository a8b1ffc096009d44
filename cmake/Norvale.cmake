# Helpers shared by the modules. Sources are taken from each module folder,
# so adding a class means adding its .h/.cpp pair and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/HeaderCheck.cmake)

# norvale_library(<target> <SHARED|STATIC> DIRS <dir>... LIBS <lib>...)
function(norvale_library target kind)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  norvale_separate_sources(${srcs})
  add_library(${target} ${kind} ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  norvale_precompile(${target})
  norvale_check_headers(${target} LIBS ${target})
endfunction()

# scripts/build, and so CI, merges the sources of a target into a few
# (CMAKE_UNITY_BUILD), which parses the headers they share once per batch.
# The sources listed in unity-separate.txt define internal names that a
# neighbour defines too, so they compile on their own.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt NORVALE_SEPARATE_SOURCES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity-separate.txt)
list(TRANSFORM NORVALE_SEPARATE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)

function(norvale_separate_sources)
  foreach(src IN LISTS ARGN)
    if(src IN_LIST NORVALE_SEPARATE_SOURCES)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# norvale_precompile(<target>)
# Precompiles the standard headers most sources include, parsed once per
# target instead of once per file: with clang, 40 % less compile time per
# source. Only the fuzz tree uses it: gcc's precompiled headers saved little
# and let -O2 raise warnings from the standard headers that a plain build
# does not raise.
function(norvale_precompile target)
  if(NORVALE_PCH)
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cstdint> <cstdlib> <cstring>
                              <filesystem> <fstream> <functional> <memory> <optional> <string> <vector>)
  endif()
endfunction()

# norvale_tests(<target> DIR <dir> LIBS <lib>... [LABELS <label>...] [MAIN <lib>])
# One GoogleTest executable per module; every test runs in its own process
# with NORVALE_ROOT pointing at a fresh temporary folder (see testsupport);
# kTestDataFolder (testsupport/TestData.h) names the module's tests/data folder.
# Window libraries pass MAIN norvale_guitestmain (offscreen Qt) and LABELS gui.
function(norvale_tests target)
  if(NOT NORVALE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR;MAIN" "LIBS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # A misspelt or not yet defined library would otherwise surface only as a
  # link error far from its cause, or not at all.
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "norvale_tests(${target}): no library target named '${lib}'")
    endif()
  endforeach()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN norvale_testmain)
  endif()
  # Fixture files we wrote live in the module's tests/data folder; its path is
  # kept off the compile lines, which then match between checkouts.
  set(data_src ${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp)
  file(GENERATE OUTPUT ${data_src} CONTENT
       "extern const char kTestDataFolder[];\nconst char kTestDataFolder[] = \"${ARG_DIR}/data\";\n")
  set_source_files_properties(${data_src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  norvale_separate_sources(${srcs})
  add_executable(${target} ${srcs} ${data_src})
  add_dependencies(${target} norvale_resources) # tests read the string tables
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${ARG_MAIN} GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  norvale_check_headers(${target} LIBS ${ARG_LIBS} ${ARG_MAIN} GTest::gtest GTest::gmock)
  # A test that hangs fails after five minutes instead of holding up the run.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 300)
endfunction()

# Existing targets among the given names (modules appear as they get code).
function(norvale_existing out)
  set(result)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      list(APPEND result ${lib})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# String tables and other run-time files go beside the programs.
function(norvale_copy_resources)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
  set(outputs)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
    set(out ${CMAKE_BINARY_DIR}/bin/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f})
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(norvale_resources ALL DEPENDS ${outputs})
  # A page the help book no longer has leaves the programs' copy too.
  add_custom_command(TARGET norvale_resources POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/resources/salaires/help
                             -DCOPY=${CMAKE_BINARY_DIR}/bin/resources/salaires/help
                             -P ${PROJECT_SOURCE_DIR}/cmake/PruneCopy.cmake)
endfunction()
