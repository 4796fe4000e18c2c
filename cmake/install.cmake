# Release layout of the Windows build:
#   cmake --install build/windows-x86 --prefix <release folder>
# and the release archive of the same files (cmake/package.cmake):
#   cmake --build --preset windows-x86 --target package
#
#   Tessaron_DUT_Control.dll               the plug-in, to go beside the test host
#   README.md                              the integrator's README (release/README.md)
#   include/Tessaron_DUT_Control.h         declarations for host developers (C and C++)
#   lib/Tessaron_DUT_Control.lib           import library (__stdcall names)
#   share/Tessaron_Control_Settings.txt    sample settings file: the defaults,
#                                          byte for byte as the plug-in writes it
#   sim/wlm.dll                            the device-library simulator, in its
#                                          own folder so it never shadows the
#                                          real wlm.dll
#   SHA256SUMS                             the sum of every file above, written
#                                          last (cmake/write_sums.cmake)
if(WIN32)
  install(FILES $<TARGET_FILE:Tessaron_DUT_Control> DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/release/README.md DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/include/Tessaron_DUT_Control.h DESTINATION include)
  install(FILES ${DUT_IMPORT_LIB} DESTINATION lib)
  install(FILES ${CMAKE_SOURCE_DIR}/release/Tessaron_Control_Settings.txt DESTINATION share)
  install(FILES $<TARGET_FILE:wlm> DESTINATION sim)
  install(CODE "
    set(DUT_RELEASE_DIR \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/write_sums.cmake\")")
  include(cmake/package.cmake)
endif()
