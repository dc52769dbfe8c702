# A car repair played by a script to its end (OPTIONS: how toyshop opens it): the finish's burst
# sound, BACK_CUT 100, the scene popped back to BACK_TO with COUSTOM_FLAG 100.
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${TOYSHOP} --headless ${options} --script ${SCRIPTS}/${SCRIPT} --trace -
                OUTPUT_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "toyshop ${OPTIONS} exited with ${rc}")
endif()
foreach(event "\"file\":\"Partical_3.m4a\"" "\"type\":\"global\",\"name\":\"BACK_CUT\",\"value\":100"
              "\"type\":\"global\",\"name\":\"COUSTOM_FLAG\",\"value\":100"
              "\"op\":\"pop\",\"stage\":\"shown\",\"scene\":\"${BACK_TO}\"")
  string(FIND "${trace}" "${event}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace of ${SCRIPT} with ${OPTIONS} has no ${event}")
  endif()
endforeach()
