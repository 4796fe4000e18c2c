# Checks the native shared build of the plug-in: its dynamic symbol table
# defines exactly the plug-in's functions, as code, under their plain names.
# The linker's own marker symbols (_init, _fini, _edata, _end, __bss_start),
# which some toolchains put into every shared object, are tolerated; any other
# symbol (a runtime or platform function leaking out) fails the check.
#
# -DSO=<libTessaron_DUT_Control.so> -DNM=<nm> -DNAMES=<dut_exports.txt>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/name_sets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)

require_script_arguments(SO NM NAMES)

execute_process(COMMAND ${NM} -D --defined-only ${SO} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} -D --defined-only ${SO} failed")
endif()

set(toolchain_markers _init _fini _edata _end __bss_start)
string(REPLACE "\n" ";" lines "${dump}")
set(functions "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^ @]+)(@.*)?$")
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(name IN_LIST toolchain_markers)
      continue()
    endif()
    if(NOT kind STREQUAL "T")
      message(SEND_ERROR "${name} is exported as '${kind}', not as code")
    endif()
    list(APPEND functions ${name})
  elseif(NOT line STREQUAL "")
    message(SEND_ERROR "unreadable nm line: ${line}")
  endif()
endforeach()

read_name_list(${NAMES} expected)
expect_plain_names("dynamic exports" "${functions}")
expect_same_names("dynamic exports" "${functions}" "${expected}")
