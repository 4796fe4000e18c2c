# Makes the release archive OUTPUT_DIR/NAME.zip from a fresh install of
# BUILD_DIR into a folder NAME, and NAME.zip.sha256 beside it in the format of
# sha256sum ("<sum>  NAME.zip"), so that `sha256sum -c NAME.zip.sha256` checks
# the archive. The archive's bytes depend on the files' contents alone: every
# file carries the time TIME (UTC), entries stand sorted by path, and there
# are no directory entries, owners or extra time fields (Info-ZIP's -D -X).
#
# -DBUILD_DIR=<build/windows-x86> -DOUTPUT_DIR=<where the zip goes>
# -DNAME=<Tessaron_DUT_Control-0.2.1-win32> -DTIME=<YYYY-MM-DD hh:mm:ss> -DZIP=<zip>
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR OUTPUT_DIR NAME TIME ZIP)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "" OR "${${var}}" MATCHES "-NOTFOUND$")
    message(FATAL_ERROR "${var} not given (ZIP: Debian's zip, scripts/bootstrap.sh installs it)")
  endif()
endforeach()

set(stage ${OUTPUT_DIR}/archive-stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}/${NAME}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/${NAME}/*)
list(SORT files)
string(JOIN "\n" listing ${files})
file(WRITE ${OUTPUT_DIR}/archive-files.txt "${listing}\n")
foreach(file IN LISTS files)
  execute_process(COMMAND env TZ=UTC0 touch -h -d "${TIME}" ${file}
                  WORKING_DIRECTORY ${stage} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not set the time of ${file}")
  endif()
endforeach()

file(REMOVE ${OUTPUT_DIR}/${NAME}.zip ${OUTPUT_DIR}/${NAME}.zip.sha256)
execute_process(COMMAND env TZ=UTC0 ${ZIP} -q -X -D ${OUTPUT_DIR}/${NAME}.zip -@
                WORKING_DIRECTORY ${stage} INPUT_FILE ${OUTPUT_DIR}/archive-files.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zip failed:\n${out}")
endif()
file(SHA256 ${OUTPUT_DIR}/${NAME}.zip sum)
file(WRITE ${OUTPUT_DIR}/${NAME}.zip.sha256 "${sum}  ${NAME}.zip\n")
file(REMOVE_RECURSE ${stage})
file(REMOVE ${OUTPUT_DIR}/archive-files.txt)
message(STATUS "${OUTPUT_DIR}/${NAME}.zip, ${sum}")
