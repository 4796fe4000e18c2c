# Makes the release archive with CPack into a fresh folder, unpacks it and
# checks it: its name carries the version, it holds one top folder of the
# same name, and in it exactly the release layout, each file a copy of the
# built or source file, with SHA256SUMS verifying every other file.
#
# -DBUILD_DIR=<build/windows-x86> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
# -DCPACK=<cpack> -DVERSION_TEXT=<0.02>
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR CPACK VERSION_TEXT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

set(name Tessaron_DUT_Control-${VERSION_TEXT}-win32)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                        -D CPACK_OUTPUT_FILE_PREFIX=${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB archives RELATIVE ${WORK_DIR} ${WORK_DIR}/*.zip)
if(NOT archives STREQUAL "${name}.zip")
  message(FATAL_ERROR "cpack made (${archives}), expected ${name}.zip")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK_DIR}/${name}.zip
                WORKING_DIRECTORY ${WORK_DIR}/unpacked RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not unpack ${name}.zip")
endif()
file(GLOB top RELATIVE ${WORK_DIR}/unpacked ${WORK_DIR}/unpacked/*)
if(NOT top STREQUAL name)
  message(FATAL_ERROR "the archive's top level holds (${top}), expected the one folder ${name}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/release_files.cmake)
check_release_folder(${WORK_DIR}/unpacked/${name})
message(STATUS "${name}.zip checked")
