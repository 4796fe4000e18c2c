# The release archive: the release layout (cmake/install.cmake) in one ZIP
# file named after the version, with one top folder of the same name:
#   cmake --build --preset windows-x86 --target package
# makes build/windows-x86/Tessaron_DUT_Control-0.02-win32.zip.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tessaron_DUT_Control)
set(CPACK_PACKAGE_VENDOR Tessaron)
set(CPACK_PACKAGE_VERSION ${DUT_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME Tessaron_DUT_Control-${DUT_VERSION_TEXT}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
