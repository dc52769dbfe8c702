# --scene, --set and --visit as a person types them: an unknown name is refused with the known
# ones listed; the eye repair opened alone plays to its end; --visit 2 brings the clockwork boy's visit first.
function(expect text in what)
  string(FIND "${in}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks ${text}:\n${in}")
  endif()
endfunction()

execute_process(COMMAND ${TOYSHOP} --headless --scene Taddy_Nose RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "an unknown scene name was accepted")
endif()
expect("no scene named Taddy_Nose" "${err}" "the error")
expect("Taddy_Eye" "${err}" "the list of known scenes")

execute_process(COMMAND ${TOYSHOP} --headless --set RANDOM_TEDDY=3 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "an unknown global was accepted")
endif()
expect("RANDOM_TADDY" "${err}" "the list of hand-over globals")

execute_process(COMMAND ${TOYSHOP} --headless --scene Taddy_Eye --set RANDOM_TADDY=3 --script ${SCRIPTS}/eye_repair.txt
                        --trace - OUTPUT_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the eye repair run exited with ${rc}")
endif()
foreach(event "\"type\":\"global\",\"name\":\"RANDOM_TADDY\",\"value\":3"
              "\"op\":\"push\",\"stage\":\"shown\",\"scene\":\"Taddy_Eye\""
              "\"type\":\"global\",\"name\":\"BACK_CUT\",\"value\":100"
              "\"type\":\"global\",\"name\":\"COUSTOM_FLAG\",\"value\":100"
              "\"op\":\"pop\",\"stage\":\"shown\",\"scene\":\"HomeScreen\"")
  expect("${event}" "${trace}" "the eye repair's trace")
endforeach()

execute_process(COMMAND ${TOYSHOP} --headless --scene Coustom --visit 2 --seconds 5.5 --trace -
                OUTPUT_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the counter run exited with ${rc}")
endif()
string(REGEX MATCH "Toy kind [0-9]+ is not in the shop yet: visit [0-9]+ passed over" first "${trace}")
if(NOT first STREQUAL "Toy kind 5 is not in the shop yet: visit 2 passed over")
  message(FATAL_ERROR "the first visit passed over is not the clockwork boy's visit 2: ${first}")
endif()
