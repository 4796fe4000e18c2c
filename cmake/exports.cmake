# Reads the plug-in's one list of exports, include/Tessaron_DUT_Control.def,
# and derives from it:
#   DUT_EXPORT_NAMES        the 43 plain names, in the list's order
#   generated/dut_exports.inc  DUT_EXPORT(name, stdcall_bytes, "parameter names")
#                              lines for C and C++ tables
#   generated/dut_export_names.h  one constant per export, Export_<name>: its
#                              name, the name's length and its parameter names
set(DUT_DEF_FILE ${CMAKE_SOURCE_DIR}/include/Tessaron_DUT_Control.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DUT_DEF_FILE})

file(STRINGS ${DUT_DEF_FILE} _dut_def_lines)
set(DUT_EXPORT_NAMES "")
set(_dut_inc "/* Generated from include/Tessaron_DUT_Control.def: do not edit. */\n")
set(_dut_names_h "// Generated from include/Tessaron_DUT_Control.def: do not edit.
// Each exported function's name, the name's length and its parameter names
// (blank-separated), as one constant: Export_DUT_Set_Channel.
#ifndef TESSARON_DUT_EXPORT_NAMES_H
#define TESSARON_DUT_EXPORT_NAMES_H

#include <stddef.h>

struct DUT_EXPORT_NAME {
    const char *Name;
    size_t Length;
    const char *Params;
};
")
set(_params "")
foreach(_line IN LISTS _dut_def_lines)
  if(_line MATCHES "^[ \t]+;[ \t]*\\(([^)]*)\\)[ \t]*$")
    string(STRIP "${CMAKE_MATCH_1}" _params)
  elseif(_line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)@([0-9]+)[ \t]*$")
    set(_name ${CMAKE_MATCH_1})
    set(_bytes ${CMAKE_MATCH_2})
    list(APPEND DUT_EXPORT_NAMES ${_name})
    string(APPEND _dut_inc "DUT_EXPORT(${_name}, ${_bytes}, \"${_params}\")\n")
    string(LENGTH "${_name}" _length)
    string(APPEND _dut_names_h
      "inline constexpr DUT_EXPORT_NAME Export_${_name} = {\"${_name}\", ${_length}, \"${_params}\"};\n")
    set(_params "")
  endif()
endforeach()
list(LENGTH DUT_EXPORT_NAMES DUT_EXPORT_COUNT)

set(DUT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${DUT_GENERATED_DIR}/dut_exports.inc CONTENT "${_dut_inc}")
string(APPEND _dut_names_h "\n#endif\n")
file(CONFIGURE OUTPUT ${DUT_GENERATED_DIR}/dut_export_names.h CONTENT "${_dut_names_h}")
string(REPLACE ";" "\n" _dut_names_text "${DUT_EXPORT_NAMES}")
file(CONFIGURE OUTPUT ${DUT_GENERATED_DIR}/dut_exports.txt CONTENT "${_dut_names_text}\n")
