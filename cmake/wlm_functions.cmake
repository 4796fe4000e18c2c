# The device functions, from the device library's exports list, for the
# simulator's failure texts (WLM_SIM_FAIL, `--fail`, `sim fail`):
# generated/wlm_functions.inc, WLM_FUNCTION(name) each.
set(_wlm_def ${CMAKE_SOURCE_DIR}/wlm/wlm.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_wlm_def})
file(STRINGS ${_wlm_def} _wlm_lines)
set(_wlm_inc "/* Generated from wlm/wlm.def: do not edit. */\n")
foreach(_line IN LISTS _wlm_lines)
  if(_line MATCHES "^[ \t]+(wlm[A-Za-z0-9_]*)[ \t]*$")
    string(APPEND _wlm_inc "WLM_FUNCTION(${CMAKE_MATCH_1})\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${DUT_GENERATED_DIR}/wlm_functions.inc CONTENT "${_wlm_inc}")
