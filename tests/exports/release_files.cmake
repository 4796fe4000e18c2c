# The release's files, each with the built or source file it is a copy of,
# for the release checks; SHA256SUMS comes on top of these.
# Needs BUILD_DIR and SOURCE_DIR.
set(release_layout
  "Tessaron_DUT_Control.dll=${BUILD_DIR}/Tessaron_DUT_Control.dll"
  "dut-host.exe=${BUILD_DIR}/dut-host.exe"
  "README.md=${SOURCE_DIR}/release/README.md"
  "CHANGELOG.md=${SOURCE_DIR}/CHANGELOG.md"
  "LICENSE=${SOURCE_DIR}/LICENSE"
  "include/Tessaron_DUT_Control.h=${SOURCE_DIR}/include/Tessaron_DUT_Control.h"
  "lib/Tessaron_DUT_Control.lib=${BUILD_DIR}/Tessaron_DUT_Control.lib"
  "share/Tessaron_Control_Settings.txt=${SOURCE_DIR}/release/Tessaron_Control_Settings.txt"
  "sim/wlm.dll=${BUILD_DIR}/sim/wlm.dll")
# The plans of the examples and of the qualification kit, with their
# settings files.
foreach(plan_folder IN ITEMS examples examples/station qualify/simulator qualify/hardware)
  file(GLOB plan_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${plan_folder}/*.plan
       ${SOURCE_DIR}/${plan_folder}/*.txt)
  if(plan_files STREQUAL "")
    message(SEND_ERROR "no plans in ${SOURCE_DIR}/${plan_folder}")
  endif()
  foreach(plan_file IN LISTS plan_files)
    list(APPEND release_layout "${plan_file}=${SOURCE_DIR}/${plan_file}")
  endforeach()
endforeach()

# Checks the release folder `folder`: exactly the files of the layout and
# SHA256SUMS, each a copy of its origin, and SHA256SUMS naming every other
# file once with its sum, as `sha256sum -c` in the folder verifies.
function(check_release_folder folder)
  set(expected SHA256SUMS)
  foreach(entry IN LISTS release_layout)
    string(REGEX MATCH "^([^=]+)=(.+)$" ignored "${entry}")
    set(installed ${CMAKE_MATCH_1})
    set(origin ${CMAKE_MATCH_2})
    list(APPEND expected ${installed})
    if(NOT EXISTS ${folder}/${installed})
      message(SEND_ERROR "missing from the release: ${installed}")
      continue()
    endif()
    file(SHA256 ${folder}/${installed} installed_hash)
    file(SHA256 ${origin} origin_hash)
    if(NOT installed_hash STREQUAL origin_hash)
      message(SEND_ERROR "${installed} is not a copy of ${origin}")
    endif()
  endforeach()

  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  foreach(file IN LISTS found)
    if(NOT file IN_LIST expected)
      message(SEND_ERROR "unexpected file in the release: ${file}")
    endif()
  endforeach()
  if(EXISTS ${folder}/wlm.dll)
    message(SEND_ERROR "the simulator's wlm.dll lies beside the plug-in")
  endif()

  if(NOT EXISTS ${folder}/SHA256SUMS)
    message(SEND_ERROR "the release has no SHA256SUMS")
    return()
  endif()
  file(STRINGS ${folder}/SHA256SUMS sum_lines)
  set(summed "")
  foreach(line IN LISTS sum_lines)
    if(line MATCHES "^[0-9a-f]+  (.+)$")
      list(APPEND summed ${CMAKE_MATCH_1})
    else()
      message(SEND_ERROR "SHA256SUMS line not understood: ${line}")
    endif()
  endforeach()
  set(others ${expected})
  list(REMOVE_ITEM others SHA256SUMS)
  list(SORT others)
  if(NOT summed STREQUAL others)
    message(SEND_ERROR "SHA256SUMS names (${summed}), the release holds (${others})")
  endif()
  execute_process(COMMAND sha256sum -c --strict SHA256SUMS WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "sha256sum -c SHA256SUMS failed:\n${out}")
  endif()
endfunction()
