# Native callbacks and a shot given bytes that are not UTF-8, with the trace on: the callback runs
# whole, the trace stays JSON Lines with replacement characters, and the failed shot is an error
# of its script line (exit 2), not an abort.
execute_process(COMMAND ${TOYSHOP} --headless --script ${SCRIPTS}/not_utf8.txt --trace -
                OUTPUT_VARIABLE trace ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "toyshop exited with ${rc}, not the script error 2:\n${err}")
endif()
foreach(text "\"key\":\"isObbLoaded\",\"kind\":\"bool\",\"value\":\"true\""
             "getMountFilePath : /mnt/�/QIR"
             "no native callback named �"
             "cannot save PNG")
  string(FIND "${trace}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace lacks ${text}")
  endif()
endforeach()
string(FIND "${err}" "could not write" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the failed shot was not reported: ${err}")
endif()
