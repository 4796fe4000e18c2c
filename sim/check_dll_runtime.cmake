# Checks that the simulator's wlm.dll carries no C++ exception runtime: it
# imports no semaphore function (the runtime's exception pool creates a
# semaphore at load and never closes it) and holds no exception personality.
#
# -DDLL=<wlm.dll> -DOBJDUMP=<objdump>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/objdump_output.cmake)

objdump_output(-p ${DLL} imports)
foreach(name CreateSemaphoreA CreateSemaphoreW CreateSemaphoreExW CreateMutexA CreateMutexW)
  if(imports MATCHES "[ \t]${name}[\r\n]")
    message(SEND_ERROR "${DLL} imports ${name}")
  endif()
endforeach()
file(STRINGS ${DLL} texts REGEX "__gxx_personality|emergency|__cxa_throw")
if(texts)
  message(SEND_ERROR "${DLL} holds the C++ exception runtime: ${texts}")
endif()
