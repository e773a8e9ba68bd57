# Shared by the install checks: run_tool(OUT cmd args...) runs a program and fails the test,
# showing what it printed, when it cannot be run or ends with a status other than 0. OUT gets
# standard output; OUT_ERR standard error.
function(run_tool out)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command}\nended with ${status}:\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
  set(${out}_ERR "${stderr}" PARENT_SCOPE)
endfunction()

# The tools come from scripts/setup; say so rather than fail obscurely.
function(require_tool var name)
  find_program(${var} ${name})
  if(NOT ${var})
    message(FATAL_ERROR "${name} is not installed (./scripts/setup installs it)")
  endif()
endfunction()
