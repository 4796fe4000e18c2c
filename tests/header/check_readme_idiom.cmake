# Compiles the C example of the integrator's README (its first ```c block)
# as C99 and as C++ with -Wall -Wextra -Werror against the public header, so
# the loading idiom the README teaches stays one that builds without a
# warning.
#
# -DREADME=<release/README.md> -DINCLUDE_DIR=<include> -DWORK_DIR=<scratch folder>
# -DC_COMPILER=<i686 gcc> -DCXX_COMPILER=<i686 g++>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
require_script_arguments(README INCLUDE_DIR WORK_DIR C_COMPILER CXX_COMPILER)

file(READ ${README} readme)
if(NOT readme MATCHES "\n```c\n(.*)")
  message(FATAL_ERROR "${README} has no ```c block")
endif()
set(rest "${CMAKE_MATCH_1}")
string(FIND "${rest}" "\n```" block_end)
string(SUBSTRING "${rest}" 0 ${block_end} example)
string(APPEND example "\n")
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/readme_example.c "${example}")
file(WRITE ${WORK_DIR}/readme_example.cpp "${example}")

foreach(language c cpp)
  if(language STREQUAL c)
    set(command ${C_COMPILER} -std=c99)
  else()
    set(command ${CXX_COMPILER} -std=c++11)
  endif()
  execute_process(COMMAND ${command} -Wall -Wextra -Wpedantic -Werror -I${INCLUDE_DIR}
                          -c readme_example.${language} -o readme_example_${language}.o
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "the README's example does not build as ${language}:\n${out}")
  endif()
endforeach()
message(STATUS "the README's example builds as C and C++:\n${example}")
