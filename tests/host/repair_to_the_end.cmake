# A repair played by a script from the title: the finish's burst sound, the scene popped back to
# the counter, and the customer coming back for the repaired toy.
execute_process(COMMAND ${TOYSHOP} --script ${SCRIPT} --seed ${SEED} --trace - --headless
                OUTPUT_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "toyshop exited with ${rc}")
endif()
foreach(event "\"file\":\"${BURST}\"" "\"op\":\"pop\",\"stage\":\"shown\",\"scene\":\"Coustom\"")
  string(FIND "${trace}" "${event}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace of ${SCRIPT} with seed ${SEED} has no ${event}")
  endif()
endforeach()
