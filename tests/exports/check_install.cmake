# Installs the Windows build into a fresh folder and checks the release
# layout: exactly the expected files, each the built or source file itself,
# SHA256SUMS verifying every other file, the sample settings file holding the
# defaults as the plug-in writes them, the simulator only under sim/, and the
# README naming the version.
#
# -DBUILD_DIR=<build/windows-x86> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
# -DVERSION_TEXT=<0.02>
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR VERSION_TEXT)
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

include(${CMAKE_CURRENT_LIST_DIR}/release_files.cmake)
check_release_folder(${prefix})

# The integrator's README and the header name the version the build defines.
file(READ ${prefix}/README.md readme)
string(FIND "${readme}" "# Tessaron DUT control plug-in ${VERSION_TEXT}\n" title_at)
string(FIND "${readme}" "This is version ${VERSION_TEXT}:" version_at)
if(NOT title_at EQUAL 0 OR version_at LESS 0)
  message(SEND_ERROR "README.md does not give the version ${VERSION_TEXT} in its title and Version section")
endif()
file(READ ${prefix}/include/Tessaron_DUT_Control.h header)
string(FIND "${header}" "VNum the version \"${VERSION_TEXT}\"" header_at)
if(header_at LESS 0)
  message(SEND_ERROR "the header does not give DLL_Info's version as ${VERSION_TEXT}")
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

message(STATUS "release layout checked in ${prefix}")
