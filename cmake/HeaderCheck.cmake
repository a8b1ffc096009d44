# Every header compiles alone: a header that names what it does not include
# builds only because its includers, or the sources merged before it in a
# unity batch, include that first, and breaks once they change.

# The fuzz tree builds the main build's libraries, whose headers the main
# build checks.
if(NORVALE_FUZZ)
  option(NORVALE_CHECK_HEADERS "Compile each header of the sources' folders alone" OFF)
else()
  option(NORVALE_CHECK_HEADERS "Compile each header of the sources' folders alone" ON)
endif()

# The sources of <target> that begin a translation unit, with nothing before
# them: each one compiled on its own, and the first of each unity batch (CMake
# fills the batches in the order of the target's sources).
function(norvale_leading_sources out target)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  set(leading)
  set(index 0)
  foreach(source IN LISTS ARGN)
    get_source_file_property(separate ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT unity OR separate)
      list(APPEND leading ${source})
    else()
      if(index EQUAL 0)
        list(APPEND leading ${source})
      endif()
      math(EXPR index "${index} + 1")
      if(size GREATER 0 AND index EQUAL size)
        set(index 0)
      endif()
    endif()
  endforeach()
  set(${out} ${leading} PARENT_SCOPE)
endfunction()

# norvale_check_headers(<target> LIBS <lib>...)
# Compiles alone each header of the folders of <target>'s sources, with the
# usage requirements of <lib>... and <target>'s own definitions, in the
# object library <target>_headers, never merged into a unity batch. A header
# that its own source includes first (X.cpp begins with X.h) is left out
# where that source begins a translation unit: its compile proves it. A
# folder that several targets share is checked with the first.
function(norvale_check_headers target)
  if(NOT NORVALE_CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  norvale_leading_sources(leading ${target} ${sources})
  get_property(claimed GLOBAL PROPERTY NORVALE_CHECKED_FOLDERS)
  set(units)
  foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH dir)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${dir} in_tree)
    if(NOT in_tree OR dir IN_LIST claimed)
      continue()
    endif()
    list(APPEND claimed ${dir})
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
      string(REGEX REPLACE "\\.h$" ".cpp" paired ${header})
      if(paired IN_LIST leading)
        file(STRINGS ${paired} first REGEX "^[ \t]*[^ \t/]" LIMIT_COUNT 1)
        if(first STREQUAL "#include \"${rel}\"")
          continue()
        endif()
      endif()
      set(unit ${CMAKE_BINARY_DIR}/header-check/${rel}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n")
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY NORVALE_CHECKED_FOLDERS ${claimed})
  if(NOT units)
    return()
  endif()
  add_library(${target}_headers OBJECT ${units})
  set_target_properties(${target}_headers PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${target}_headers PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}_headers PRIVATE ${ARG_LIBS})
  target_compile_definitions(${target}_headers PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()
