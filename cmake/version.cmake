# The version, defined once by project() and DUT_VERSION_TEXT in the top
# CMakeLists.txt: generated/dut_version.h gives it to DLL_Info's text and to
# the version resource; the release archive is named after it
# (cmake/package.cmake); the release README is checked against it
# (tests/exports/check_install.cmake).
set(DUT_COPYRIGHT "Copyright (C) 2026 Tessaron")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dut_version.h CONTENT
"/* Generated from the top CMakeLists.txt: do not edit. */
#ifndef TESSARON_DUT_VERSION_H
#define TESSARON_DUT_VERSION_H
#define DUT_VERSION_TEXT \"${DUT_VERSION_TEXT}\"
#define DUT_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0
#define DUT_COPYRIGHT \"${DUT_COPYRIGHT}\"
#endif
")
