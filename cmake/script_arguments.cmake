# The -D arguments a `cmake -P` script cannot do without: the first one not
# given stops the script, named.
function(require_script_arguments)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${var} not given")
    endif()
  endforeach()
endfunction()
