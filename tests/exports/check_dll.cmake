# Checks the built plug-in DLL as a Windows component: a PE32 image for i386
# that exports exactly the plug-in's functions under their plain names and
# imports only from the system, the C runtime and the device library.
#
# -DDLL=<plug-in dll> -DOBJDUMP=<i686 objdump> -DNAMES=<dut_exports.txt>
# -DWLM_DEF=<wlm/wlm.def> -DBUILD_DIR=<build folder of the dll>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/objdump_output.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/name_sets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)

require_script_arguments(DLL OBJDUMP NAMES WLM_DEF BUILD_DIR)
if(NOT EXISTS ${DLL})
  message(FATAL_ERROR "no plug-in at ${DLL}")
endif()

objdump_output(-f ${DLL} header)
if(NOT header MATCHES "file format pei-i386" OR NOT header MATCHES "architecture: i386,")
  message(SEND_ERROR "not an i386 PE image:\n${header}")
endif()

objdump_output(-p ${DLL} dump)
if(NOT dump MATCHES "\nMagic[ \t]+010b[ \t]+\\(PE32\\)")
  message(SEND_ERROR "optional header is not PE32")
endif()
if(NOT dump MATCHES "\n[ \t]+DLL\n")
  message(SEND_ERROR "image is not marked as a DLL")
endif()

# Walk the dump: the export name table, and the members of each imported DLL.
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(exports "")
set(dlls "")
set(section "")
set(current_dll "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(section names)
  elseif(line MATCHES "^\tDLL Name: (.+)$")
    set(section imports)
    string(TOLOWER "${CMAKE_MATCH_1}" current_dll)
    list(APPEND dlls ${CMAKE_MATCH_1})
    set(imports_${current_dll} "")
  elseif(line STREQUAL "")
    set(section "")
  elseif(section STREQUAL "names" AND line MATCHES "^\t\\[ *[0-9]+\\] (.* )?([^ ]+)$")
    list(APPEND exports "${CMAKE_MATCH_2}")
  elseif(section STREQUAL "imports" AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+  (.+)$")
    list(APPEND imports_${current_dll} "${CMAKE_MATCH_1}")
  endif()
endforeach()

read_name_list(${NAMES} expected_exports)
expect_plain_names("exports" "${exports}")
expect_same_names("exports" "${exports}" "${expected_exports}")

set(allowed kernel32.dll user32.dll msvcrt.dll wlm.dll)
foreach(dll IN LISTS dlls)
  string(TOLOWER "${dll}" lower)
  if(NOT lower IN_LIST allowed)
    message(SEND_ERROR "imports from ${dll}: only ${allowed} are allowed")
  endif()
endforeach()
message(STATUS "imported DLLs: ${dlls}")

read_def_exports(${WLM_DEF} wlm_functions)
expect_plain_names("wlm.dll imports" "${imports_wlm.dll}")
expect_same_names("wlm.dll imports" "${imports_wlm.dll}" "${wlm_functions}")

# The simulator must never sit where it could shadow the real device library.
if(EXISTS ${BUILD_DIR}/wlm.dll)
  message(SEND_ERROR "${BUILD_DIR}/wlm.dll exists: the simulator belongs in sim/ only")
endif()
