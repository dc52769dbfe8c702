# --scene, --set and --visit as a person types them: an unknown name is refused with the known
# ones listed; the eye repair opened alone plays to its end; --visit 6 brings the car first.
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

execute_process(COMMAND ${TOYSHOP} --headless --scene Coustom --visit 6 --seconds 5.5 --trace -
                OUTPUT_VARIABLE trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the counter run exited with ${rc}")
endif()
string(FIND "${trace}" "brings no toy" passed)
if(NOT passed EQUAL -1)
  message(FATAL_ERROR "visit 6 brought no car")
endif()
expect("\"text\":\"Car_Selection=" "${trace}" "the car visit's trace")
