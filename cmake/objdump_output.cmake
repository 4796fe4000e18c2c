# For the check scripts run with cmake -P: runs ${OBJDUMP} with one option on
# a file and stores what it printed in <out>; a failure ends the script.
function(objdump_output option file out)
  execute_process(COMMAND "${OBJDUMP}" ${option} "${file}"
                  OUTPUT_VARIABLE output RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} ${option} ${file} failed")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()
