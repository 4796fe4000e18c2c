# The release archive: the release layout (cmake/install.cmake) in one ZIP
# file named after the release number, with one top folder of the same name,
# and its SHA-256 sum beside it:
#   cmake --build --preset windows-x86 --target package
# makes build/windows-x86/Tessaron_DUT_Control-0.2.1-win32.zip and
# Tessaron_DUT_Control-0.2.1-win32.zip.sha256 (cmake/make_archive.cmake).
# The archive is the same byte for byte from any build of the same source:
# every entry carries the release time below and the entries stand in the
# order of their names.
set(DUT_ARCHIVE_NAME Tessaron_DUT_Control-${PROJECT_VERSION}-win32)
set(DUT_ARCHIVE_TIME "2026-12-25 00:00:00")
find_program(DUT_ZIP zip)
# CMake reserves the name `package` in a build folder that holds a CPack
# configuration, as one configured by an older version of this file does.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
add_custom_target(package
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DOUTPUT_DIR=${CMAKE_BINARY_DIR}
    -DNAME=${DUT_ARCHIVE_NAME}
    "-DTIME=${DUT_ARCHIVE_TIME}"
    -DZIP=${DUT_ZIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/make_archive.cmake
  COMMENT "Release archive ${DUT_ARCHIVE_NAME}.zip"
  VERBATIM)
add_dependencies(package Tessaron_DUT_Control Tessaron_DUT_Control_import_lib wlm dut-host)
