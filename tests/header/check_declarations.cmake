# Checks that the public header declares exactly the exported functions, each
# with the parameter names of the list of exports, in their order, and one
# function-pointer type PFN_<name> for each of them, with the same names.
#
# -DHEADER=<Tessaron_DUT_Control.h> -DEXPORTS_INC=<generated dut_exports.inc>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../exports/name_sets.cmake)

file(READ ${HEADER} header)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " header "${header}") # comments
string(REGEX REPLACE "[ \t\r\n]+" " " header "${header}")
string(REGEX MATCHALL "DUT_CALL [A-Za-z_][A-Za-z0-9_]* ?\\([^)]*\\)" declarations "${header}")

string(REGEX MATCHALL "DUT_CALL \\*PFN_[A-Za-z0-9_]*\\) ?\\([^)]*\\)" pointer_types "${header}")

# "a, b" of a parameter list as "a b" in <out>.
function(parameter_names parameter_list out)
  set(names "")
  if(NOT parameter_list MATCHES "^ *void *$")
    string(REPLACE "," ";" parameters "${parameter_list}")
    foreach(parameter IN LISTS parameters)
      if(parameter MATCHES "([A-Za-z_][A-Za-z0-9_]*) *$")
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endif()
  list(JOIN names " " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Each of <signatures> matched by <pattern> to its name and parameter list:
# the names in <names_out>, each one's parameter names in <prefix><name>.
function(read_signatures signatures pattern prefix names_out)
  set(names "")
  foreach(signature IN LISTS signatures)
    string(REGEX MATCH "${pattern}" ignored "${signature}")
    set(name ${CMAKE_MATCH_1})
    parameter_names("${CMAKE_MATCH_2}" parameters)
    set(${prefix}${name} "${parameters}" PARENT_SCOPE)
    list(APPEND names ${name})
  endforeach()
  set(${names_out} "${names}" PARENT_SCOPE)
endfunction()
read_signatures("${declarations}" "DUT_CALL ([A-Za-z_][A-Za-z0-9_]*) ?\\(([^)]*)\\)" params_ declared)
read_signatures("${pointer_types}" "PFN_([A-Za-z0-9_]*)\\) ?\\(([^)]*)\\)" pfn_params_ typed)

file(STRINGS ${EXPORTS_INC} lines REGEX "^DUT_EXPORT\\(")
set(exported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^DUT_EXPORT\\(([A-Za-z0-9_]+), *[0-9]+, *\"([^\"]*)\"\\)")
    list(APPEND exported ${CMAKE_MATCH_1})
    set(expected_params_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()

expect_same_names("header declarations" "${declared}" "${exported}")
expect_same_names("header PFN_ types" "${typed}" "${exported}")
foreach(name IN LISTS exported)
  if(name IN_LIST declared AND NOT "${params_${name}}" STREQUAL "${expected_params_${name}}")
    message(SEND_ERROR
      "${name}: header parameters (${params_${name}}), exports list (${expected_params_${name}})")
  endif()
  if(name IN_LIST typed AND NOT "${pfn_params_${name}}" STREQUAL "${expected_params_${name}}")
    message(SEND_ERROR
      "PFN_${name}: parameters (${pfn_params_${name}}), exports list (${expected_params_${name}})")
  endif()
endforeach()
