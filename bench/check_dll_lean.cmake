# Fails when the release plug-in DLL is larger than its budget or carries a
# symbol table or debug information.
#   cmake -DDLL=<path> -DOBJDUMP=<objdump> [-DLIMIT=49152] -P check_dll_lean.cmake
if(NOT DEFINED LIMIT)
  set(LIMIT 49152)
endif()
if(NOT EXISTS "${DLL}")
  message(FATAL_ERROR "no such file: ${DLL}")
endif()

file(SIZE "${DLL}" size)
message(STATUS "${DLL}: ${size} bytes (limit ${LIMIT})")
if(size GREATER LIMIT)
  message(FATAL_ERROR "the DLL is ${size} bytes, more than ${LIMIT}")
endif()

execute_process(COMMAND "${OBJDUMP}" -h "${DLL}" OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -h failed")
endif()
if(sections MATCHES "[ \t]\\.debug")
  message(FATAL_ERROR "the DLL carries debug sections:\n${sections}")
endif()

execute_process(COMMAND "${OBJDUMP}" -t "${DLL}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -t failed")
endif()
if(NOT symbols MATCHES "no symbols")
  message(FATAL_ERROR "the DLL carries a symbol table")
endif()
