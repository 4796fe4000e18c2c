# Release layout of the Windows build:
#   cmake --install build/windows-x86 --prefix <release folder>
#
#   Tessaron_DUT_Control.dll               the plug-in, to go beside the test host
#   README.md
#   include/Tessaron_DUT_Control.h         declarations for host developers (C and C++)
#   lib/Tessaron_DUT_Control.lib           import library (__stdcall names)
#   share/Tessaron_Control_Settings.txt    sample settings file: the defaults,
#                                          byte for byte as the plug-in writes it
#   sim/wlm.dll                            the device-library simulator, in its
#                                          own folder so it never shadows the
#                                          real wlm.dll
if(WIN32)
  install(FILES $<TARGET_FILE:Tessaron_DUT_Control> DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/include/Tessaron_DUT_Control.h DESTINATION include)
  install(FILES ${DUT_IMPORT_LIB} DESTINATION lib)
  install(FILES ${CMAKE_SOURCE_DIR}/release/Tessaron_Control_Settings.txt DESTINATION share)
  install(FILES $<TARGET_FILE:wlm> DESTINATION sim)
endif()
