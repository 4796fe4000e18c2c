# Installs the Windows build into a fresh folder and checks the release
# layout: exactly the expected files, each the built or source file itself,
# the sample settings file holding the defaults as the plug-in writes them,
# and the simulator only under sim/.
#
# -DBUILD_DIR=<build/windows-x86> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

set(prefix ${WORK_DIR}/release)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

# Each installed file and the file it must be a copy of.
set(layout
  "Tessaron_DUT_Control.dll=${BUILD_DIR}/Tessaron_DUT_Control.dll"
  "README.md=${SOURCE_DIR}/README.md"
  "include/Tessaron_DUT_Control.h=${SOURCE_DIR}/include/Tessaron_DUT_Control.h"
  "lib/Tessaron_DUT_Control.lib=${BUILD_DIR}/Tessaron_DUT_Control.lib"
  "share/Tessaron_Control_Settings.txt=${SOURCE_DIR}/release/Tessaron_Control_Settings.txt"
  "sim/wlm.dll=${BUILD_DIR}/sim/wlm.dll")

set(expected "")
foreach(entry IN LISTS layout)
  string(REGEX MATCH "^([^=]+)=(.+)$" ignored "${entry}")
  set(installed ${CMAKE_MATCH_1})
  set(origin ${CMAKE_MATCH_2})
  list(APPEND expected ${installed})
  if(NOT EXISTS ${prefix}/${installed})
    message(SEND_ERROR "missing from the release: ${installed}")
    continue()
  endif()
  file(SHA256 ${prefix}/${installed} installed_hash)
  file(SHA256 ${origin} origin_hash)
  if(NOT installed_hash STREQUAL origin_hash)
    message(SEND_ERROR "${installed} is not a copy of ${origin}")
  endif()
endforeach()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
foreach(file IN LISTS found)
  if(NOT file IN_LIST expected)
    message(SEND_ERROR "unexpected file in the release: ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/wlm.dll)
  message(SEND_ERROR "the simulator's wlm.dll lies beside the plug-in")
endif()

# The sample is what the plug-in writes into a new settings file: the four
# keys with their defaults, CR LF line ends, 65 bytes.
set(defaults "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,400\r\n")
file(WRITE ${WORK_DIR}/defaults.txt "${defaults}")
file(READ ${WORK_DIR}/defaults.txt defaults_hex HEX)
file(READ ${prefix}/share/Tessaron_Control_Settings.txt sample_hex HEX)
string(LENGTH "${sample_hex}" sample_digits)
if(NOT sample_hex STREQUAL defaults_hex OR NOT sample_digits EQUAL 130)
  message(SEND_ERROR "the sample settings file is not the 65 bytes of the defaults: ${sample_hex}")
endif()

list(LENGTH found count)
message(STATUS "release layout in ${prefix}: ${count} files")
