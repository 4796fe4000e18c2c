# Fails when the release plug-in DLL is larger than its budget or carries a
# symbol table or debug information.
#   cmake -DDLL=<path> -DOBJDUMP=<objdump> [-DLIMIT=59392] -P check_dll_lean.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/objdump_output.cmake)
if(NOT DEFINED LIMIT)
  set(LIMIT 59392)
endif()
if(NOT EXISTS "${DLL}")
  message(FATAL_ERROR "no such file: ${DLL}")
endif()

file(SIZE "${DLL}" size)
message(STATUS "${DLL}: ${size} bytes (limit ${LIMIT})")
if(size GREATER LIMIT)
  message(FATAL_ERROR "the DLL is ${size} bytes, more than ${LIMIT}")
endif()

objdump_output(-h "${DLL}" sections)
if(sections MATCHES "[ \t]\\.debug")
  message(FATAL_ERROR "the DLL carries debug sections:\n${sections}")
endif()

objdump_output(-t "${DLL}" symbols)
if(NOT symbols MATCHES "no symbols")
  message(FATAL_ERROR "the DLL carries a symbol table")
endif()
