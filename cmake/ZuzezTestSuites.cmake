# Run by ctest (see zuzez_test_suites): adds one test per GoogleTest suite of ${zuzez_executable}; a suite of
# more than ${zuzez_chunk} tests is split into runs of at most that many, so that a long suite does not hold
# up the parallel run.
set(zuzez_chunk 4)

if(NOT EXISTS "${zuzez_executable}")
  add_test([==[${zuzez_name}_NOT_BUILT]==] [==[${zuzez_name}_NOT_BUILT]==])
  return()
endif()

# Appends to `tests` the entries for suite ${suite} of the tests in ${names}: a long suite is dealt out to its
# runs like cards, test i to run i % runs, so that neighbours, often alike in cost, spread over the runs.
function(zuzez_add_suite)
  list(LENGTH names count)
  if(count EQUAL 0 OR suite MATCHES "(^|/)DISABLED_")
    return()
  endif()
  math(EXPR runs "(${count} + ${zuzez_chunk} - 1) / ${zuzez_chunk}")
  foreach(run RANGE 1 ${runs})
    if(runs EQUAL 1)
      set(name "${zuzez_name}/${suite}")
      set(filter "${suite}.*")
    else()
      set(name "${zuzez_name}/${suite}/${run}")
      set(filter "")
      math(EXPR index "${run} - 1")
      while(index LESS count)
        list(GET names ${index} test)
        list(APPEND filter "${suite}.${test}")
        math(EXPR index "${index} + ${runs}")
      endwhile()
      list(JOIN filter ":" filter)
    endif()
    string(APPEND tests
      "add_test([==[${name}]==] [==[${zuzez_executable}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT ZUZEZ_TEST=1"
      " WORKING_DIRECTORY [==[${zuzez_directory}]==])\n")
  endforeach()
  set(tests "${tests}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${zuzez_list}" OR "${zuzez_executable}" IS_NEWER_THAN "${zuzez_list}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${zuzez_list}")
  execute_process(COMMAND "${zuzez_executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${zuzez_directory}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${zuzez_list}")
    message(FATAL_ERROR "${zuzez_executable} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(tests "")
  set(suite "")
  set(names "")
  foreach(line IN LISTS lines)
    # A suite's line is its name and a dot at the line's start, its tests follow indented by two; either may
    # end in a comment on its type or parameter. Anything else is the executable's own output.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
      zuzez_add_suite()
      set(suite "${CMAKE_MATCH_1}")
      set(names "")
    elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)( +#.*)?$")
      set(test "${CMAKE_MATCH_1}")
      if(NOT test MATCHES "^DISABLED_")
        list(APPEND names "${test}")
      endif()
    endif()
  endforeach()
  zuzez_add_suite()
  if(tests STREQUAL "")
    message(FATAL_ERROR "${zuzez_executable} lists no tests:\n${listing}")
  endif()
  file(WRITE "${zuzez_list}" "${tests}")
endif()
include("${zuzez_list}")
