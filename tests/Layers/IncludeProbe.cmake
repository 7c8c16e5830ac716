# Compiles a one-line file that includes HEADER with the include path INCLUDES ("|"-separated) and checks that
# the compiler finds the header (EXPECTED found) or reports it missing (EXPECTED refused).
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags "")
foreach(dir ${dirs})
  list(APPEND flags -I${dir})
endforeach()
file(WRITE ${WORK}/probe.cpp "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${WORK}/probe.cpp RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCH "${HEADER}'?: No such file|'${HEADER}' file not found" missing "${output}")
if(EXPECTED STREQUAL "found" AND NOT result EQUAL 0)
  message(FATAL_ERROR "${HEADER} should compile here:\n${output}")
elseif(EXPECTED STREQUAL "refused" AND (result EQUAL 0 OR NOT missing))
  message(FATAL_ERROR "${HEADER} should not be found here (exit ${result}):\n${output}")
endif()
