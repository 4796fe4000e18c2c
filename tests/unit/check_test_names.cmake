# Lists the unit tests and fails when a test's name or parameter is printed
# as raw bytes: such bytes hold addresses, which differ from build to build,
# so the test names ctest lists would not be stable.
#
# -DPROGRAM=<unit_tests>
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${listing}")
foreach(line IN LISTS raw)
  message(SEND_ERROR "printed as bytes: ${line}")
endforeach()
