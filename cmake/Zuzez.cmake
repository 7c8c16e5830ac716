# A target's include root: a folder of the build tree holding links to only the given paths (folders or files,
# relative to the repository root), PUBLIC, so that the target and those that link it find those headers of
# the repository and no others. The repository root itself is on no library's include path.
function(zuzez_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZUZEZ_INCLUDE_ROOT_TARGETS ${name})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()

# One library per top-level folder: every .cpp below the folder, headers found through the folder's own
# include root.
function(zuzez_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  zuzez_include_root(${name} ${folder})
  zuzez_warnings(${name})
endfunction()

function(zuzez_warnings name)
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  endif()
endfunction()

# One GoogleTest executable per folder of tests/.
function(zuzez_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  zuzez_warnings(${name})
  zuzez_test_suites(${name})
endfunction()

# One ctest entry per GoogleTest suite, named <executable>/<suite>: the executable runs once per suite rather
# than once per test (process start was most of the suite's wall time, ten times so under the sanitizers),
# ctest still runs the suites in parallel, and a failure's output names the failing test. The suites are
# listed when ctest starts, afresh whenever the executable changed.
set(ZUZEZ_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZuzezTestSuites.cmake)
function(zuzez_test_suites name)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(zuzez_executable [==[$<TARGET_FILE:${name}>]==])
set(zuzez_name [==[${name}]==])
set(zuzez_list [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(zuzez_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${ZUZEZ_TEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Every subfolder of the current folder that has a CMakeLists.txt joins the build, but those named after
# EXCEPT (added elsewhere).
macro(zuzez_add_child_folders)
  cmake_parse_arguments(_ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_child ${_children})
    if(_child IN_LIST _ARG_EXCEPT)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
