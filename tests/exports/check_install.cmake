# Installs the Windows build into a fresh folder and checks the release
# layout: exactly the expected files, each the built or source file itself,
# SHA256SUMS verifying every other file, the sample settings file holding the
# defaults as the plug-in writes them, the simulator only under sim/, the
# README and the change log naming the release and DLL_Info's version, and
# the plans of the kit each naming a settings file shipped beside it, those
# for the station's hardware without a sim line.
#
# -DBUILD_DIR=<build/windows-x86> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder>
# -DVERSION_TEXT=<0.02, DLL_Info's> -DRELEASE_TEXT=<0.2.1>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
require_script_arguments(BUILD_DIR SOURCE_DIR WORK_DIR VERSION_TEXT RELEASE_TEXT)

set(prefix ${WORK_DIR}/release)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/release_files.cmake)
check_release_folder(${prefix})

# The integrator's README, the change log and the header name the versions
# the build defines: the release in the titles, DLL_Info's text beside it.
file(READ ${prefix}/README.md readme)
string(FIND "${readme}" "# Tessaron DUT control plug-in ${RELEASE_TEXT}\n" title_at)
string(FIND "${readme}" "This is release ${RELEASE_TEXT}: " release_at)
string(FIND "${readme}" "`DLL_Info` answers `${VERSION_TEXT}`" version_at)
if(NOT title_at EQUAL 0 OR release_at LESS 0 OR version_at LESS 0)
  message(SEND_ERROR "README.md does not give the release ${RELEASE_TEXT} in its title and "
                     "Version part, and DLL_Info's ${VERSION_TEXT} there")
endif()
file(STRINGS ${prefix}/CHANGELOG.md releases REGEX "^## ")
list(GET releases 0 newest)
if(NOT newest STREQUAL "## ${RELEASE_TEXT}")
  message(SEND_ERROR "CHANGELOG.md's newest release is '${newest}', not ${RELEASE_TEXT}")
endif()
file(READ ${prefix}/include/Tessaron_DUT_Control.h header)
string(FIND "${header}" "VNum the version \"${VERSION_TEXT}\"" header_at)
if(header_at LESS 0)
  message(SEND_ERROR "the header does not give DLL_Info's version as ${VERSION_TEXT}")
endif()

# The sample is what the plug-in writes into a new settings file: the four
# keys with their defaults, CR LF line ends, 65 bytes.
set(defaults "DEBUG,FALSE\r\nTX_DELAY,0\r\nRX_DELAY,0\r\nCHANNEL_SETTLING_DELAY,400\r\n")
file(WRITE ${WORK_DIR}/defaults.txt "${defaults}")
file(READ ${WORK_DIR}/defaults.txt defaults_hex HEX)
file(READ ${prefix}/share/Tessaron_Control_Settings.txt sample_hex HEX)
string(LENGTH "${sample_hex}" sample_digits)
if(NOT sample_hex STREQUAL defaults_hex OR NOT sample_digits EQUAL 130)
  message(SEND_ERROR "the sample settings file is not the 65 bytes of the defaults: ${sample_hex}")
endif()

# Every plan of the kit names its settings file, one shipped in the plan's
# own folder, before it opens the device (never the default path under
# Program Files); the hardware plans set nothing up in a simulator.
file(GLOB_RECURSE plans ${prefix}/qualify/*.plan ${prefix}/examples/*.plan)
foreach(plan IN LISTS plans)
  file(STRINGS ${plan} lines)
  get_filename_component(plan_folder ${plan} DIRECTORY)
  set(settings "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^DUT_Settings_File_Path \"([^\"]+)\" true" AND settings STREQUAL "")
      set(settings ${CMAKE_MATCH_1})
    elseif(line MATCHES "^DUT_Open" AND settings STREQUAL "")
      message(SEND_ERROR "${plan} opens the device before it names a settings file")
      break()
    endif()
  endforeach()
  if(settings STREQUAL "" OR NOT EXISTS ${plan_folder}/${settings})
    message(SEND_ERROR "${plan} names no settings file of the kit (found '${settings}')")
  endif()
endforeach()
file(GLOB hardware_plans ${prefix}/qualify/hardware/*.plan)
foreach(plan IN LISTS hardware_plans)
  file(STRINGS ${plan} sim_lines REGEX "^[ \t]*sim ")
  if(sim_lines)
    message(SEND_ERROR "${plan} is for the station's hardware but has sim lines: ${sim_lines}")
  endif()
endforeach()

message(STATUS "release layout checked in ${prefix}")
