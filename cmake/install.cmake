# Release layout of the Windows build:
#   cmake --install build/windows-x86 --prefix <release folder>
# and the release archive of the same files (cmake/package.cmake):
#   cmake --build --preset windows-x86 --target package
#
#   Tessaron_DUT_Control.dll               the plug-in, to go beside the test host
#   README.md                              the integrator's README (release/README.md)
#   CHANGELOG.md, LICENSE                  the change log; the licence and the
#                                          notices of the libraries linked in
#   include/Tessaron_DUT_Control.h         declarations for host developers (C and C++)
#   lib/Tessaron_DUT_Control.lib           import library (__stdcall names)
#   share/Tessaron_Control_Settings.txt    sample settings file: the defaults,
#                                          byte for byte as the plug-in writes it
#   dut-host.exe                           the stand-in test host that runs plans;
#                                          beside the plug-in, which it loads
#   examples/*.plan, examples/*.txt        the example plans and their settings
#   qualify/simulator/*.plan, *.txt        the qualification set for the simulator
#   qualify/hardware/*.plan, *.txt         the subset for the station's hardware
#   sim/wlm.dll                            the device-library simulator, in its
#                                          own folder so it never shadows the
#                                          real wlm.dll
#   SHA256SUMS                             the sum of every file above, written
#                                          last (cmake/write_sums.cmake)
if(WIN32)
  install(FILES $<TARGET_FILE:Tessaron_DUT_Control> $<TARGET_FILE:dut-host> DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/release/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
                ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/include/Tessaron_DUT_Control.h DESTINATION include)
  install(FILES ${DUT_IMPORT_LIB} DESTINATION lib)
  install(FILES ${CMAKE_SOURCE_DIR}/release/Tessaron_Control_Settings.txt DESTINATION share)
  # Plans and their settings files only: nothing a run leaves in the source
  # folders (a log, a JUnit file) is shipped.
  foreach(plan_folder IN ITEMS examples qualify/simulator qualify/hardware)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${plan_folder}/ DESTINATION ${plan_folder}
            FILES_MATCHING PATTERN "*.plan" PATTERN "*.txt")
  endforeach()
  install(FILES $<TARGET_FILE:wlm> DESTINATION sim)
  install(CODE "
    set(DUT_RELEASE_DIR \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/write_sums.cmake\")")
  include(cmake/package.cmake)
endif()
