# The versions, defined once by project() and DUT_VERSION_TEXT in the top
# CMakeLists.txt. generated/dut_version.h gives DLL_Info its text ("0.02",
# which the host interface fixes) and the version resources of the plug-in
# and the simulator the release number (0.2.1); the release archive is named
# after the release number (cmake/package.cmake); the release README and the
# change log are checked against both (tests/exports/check_install.cmake).
set(DUT_COPYRIGHT "Copyright (C) 2026 Tessaron")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dut_version.h CONTENT
"/* Generated from the top CMakeLists.txt: do not edit. */
#ifndef TESSARON_DUT_VERSION_H
#define TESSARON_DUT_VERSION_H
#define DUT_VERSION_TEXT \"${DUT_VERSION_TEXT}\"
#define DUT_RELEASE_TEXT \"${PROJECT_VERSION}\"
#define DUT_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0
#define DUT_COPYRIGHT \"${DUT_COPYRIGHT}\"
#endif
")
