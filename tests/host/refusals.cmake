# Arguments and script lines the host cannot honour are refused with a clear message and exit 2,
# never run as if they meant nothing.
function(refused message)
  execute_process(COMMAND ${TOYSHOP} --headless ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "toyshop ${ARGN} exited with ${rc}, not 2:\n${err}")
  endif()
  string(FIND "${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "toyshop ${ARGN} did not say \"${message}\":\n${err}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT}/a_folder)
file(WRITE ${OUT}/long_wait.txt "wait 1\nwait 1e9\n")
file(WRITE ${OUT}/long_drag.txt "drag 10 10 20 20 4e7\n")
refused("--script ${OUT}/a_folder is a folder, not a file" --script ${OUT}/a_folder)
refused("--sizes ${OUT}/a_folder is a folder, not a file" --sizes ${OUT}/a_folder)
refused("--script ${OUT}/no_such_script.txt: No such file or directory" --script ${OUT}/no_such_script.txt)
refused("--seconds takes a number of seconds from 0 to 35791394" --seconds 1e9)
refused("--seconds takes a number of seconds from 0 to 35791394" --seconds -1)
refused("long_wait.txt:2: wait 1e+09: longer than the longest a script line can last (35791394 s)"
        --script ${OUT}/long_wait.txt)
refused("long_drag.txt:1: drag 4e+07: longer than the longest a script line can last (35791394 s)"
        --script ${OUT}/long_drag.txt)

refused("--frames ${OUT}/long_wait.txt: cannot make that folder" --frames ${OUT}/long_wait.txt --seconds 0.1)

# Frames go into the folder named, made with its missing parents.
file(REMOVE_RECURSE ${OUT}/frames_parent)
execute_process(COMMAND ${TOYSHOP} --headless --frames ${OUT}/frames_parent/frames --every 6 --seconds 0.2
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a run with --frames into a new folder exited with ${rc}:\n${err}")
endif()
file(GLOB frames ${OUT}/frames_parent/frames/frame*.png)
list(LENGTH frames count)
if(count EQUAL 0)
  message(FATAL_ERROR "no frame was written into the new folder:\n${err}")
endif()
