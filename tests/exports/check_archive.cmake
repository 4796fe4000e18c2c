# Makes the release archive as a user does (the build's `package` target),
# unpacks it into a fresh folder and checks it: its name carries the release
# number, its SHA-256 sum file beside it verifies it, it holds one top folder
# of the same name, and in it exactly the release layout, each file a copy of
# the built or source file, with SHA256SUMS verifying every other file. Then
# qualifies the kit as its README says, under Wine, in a folder of its own
# with the build folder out of reach (run-kit-under-wine.sh).
#
# -DBUILD_DIR=<build/windows-x86> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
# -DRELEASE_TEXT=<0.2.1> -DNAMES=<the list of exports, one a line>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
require_script_arguments(BUILD_DIR SOURCE_DIR WORK_DIR RELEASE_TEXT NAMES)

set(name Tessaron_DUT_Control-${RELEASE_TEXT}-win32)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
file(REMOVE ${BUILD_DIR}/${name}.zip ${BUILD_DIR}/${name}.zip.sha256)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target package
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the package target failed:\n${out}")
endif()
foreach(made ${name}.zip ${name}.zip.sha256)
  if(NOT EXISTS ${BUILD_DIR}/${made})
    message(FATAL_ERROR "the package target made no ${made}")
  endif()
endforeach()
execute_process(COMMAND sha256sum -c --strict ${name}.zip.sha256 WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "sha256sum -c ${name}.zip.sha256 failed:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${BUILD_DIR}/${name}.zip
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

execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-kit-under-wine.sh ${BUILD_DIR}
                        ${BUILD_DIR}/${name}.zip ${NAMES}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(SEND_ERROR "the kit's qualification under Wine failed")
endif()
message(STATUS "${name}.zip checked")
