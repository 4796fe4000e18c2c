# Fails when the plug-in DLL holds any x87 or SSE instruction. The plug-in
# converts its float arguments and writes their trace texts with integer
# arithmetic only, so no path can depend on the host's x87 control word or
# MXCSR, raise a floating-point exception in the host, or change that state
# (FNINIT, FLDCW, LDMXCSR) behind the host's back.
#   cmake -DDLL=<path> -DOBJDUMP=<objdump> -P check_no_float.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/objdump_output.cmake)
if(NOT EXISTS "${DLL}")
  message(FATAL_ERROR "no such file: ${DLL}")
endif()

objdump_output(-d "${DLL}" code)
string(REPLACE "\n" ";" lines "${code}")
set(found "")
foreach(line IN LISTS lines)
  # address:<TAB>bytes<TAB>mnemonic operands
  if(line MATCHES "^ *[0-9a-f]+:\t[^\t]*\t([a-z0-9]+)[ ]*(.*)$")
    set(mnemonic "${CMAKE_MATCH_1}")
    set(operands "${CMAKE_MATCH_2}")
    if(mnemonic MATCHES "^f" OR operands MATCHES "%(st|xmm|mm)"
       OR mnemonic MATCHES "mxcsr$")
      string(APPEND found "${line}\n")
    endif()
  endif()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "floating-point instructions in ${DLL}:\n${found}")
endif()
message(STATUS "${DLL}: no x87 or SSE instruction")
