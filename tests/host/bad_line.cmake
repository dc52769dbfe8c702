# A script line the host does not know stops the run with exit code 2 and names the file, the
# line number and the word it did not understand.
execute_process(COMMAND ${TOYSHOP} --script ${SCRIPT} --headless
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "toyshop exited with ${rc}, not 2\n${err}")
endif()
set(expected "${SCRIPT}:2: unknown command fly\n")
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "toyshop said\n  ${err}\nnot\n  ${expected}")
endif()
