# Arguments and script lines the host cannot honour are refused with a clear message and exit 2,
# never run as if they meant nothing.
# toyshop --headless with the arguments after `message` exits with `code` and says `message`.
function(exits code message)
  execute_process(COMMAND ${TOYSHOP} --headless ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "toyshop ${ARGN} exited with ${rc}, not ${code}:\n${err}")
  endif()
  string(FIND "${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "toyshop ${ARGN} did not say \"${message}\":\n${err}")
  endif()
endfunction()
function(refused message)
  exits(2 "${message}" ${ARGN})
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

# Numbers: each option's own range, whole numbers only, nothing wrapped, saturated or cut short.
foreach(case "--monkey;abc;--monkey takes a number of events from 0 to 2147483647"
             "--monkey;2147483648;--monkey takes a number of events from 0 to 2147483647"
             "--monkey;-1;--monkey takes a number of events"
             "--monkey;12x;--monkey takes a number of events"
             "--every;0;--every takes a number of ticks from 1 to 2147483647"
             "--every;x;--every takes a number of ticks"
             "--seed;-1;--seed takes a whole number from 0 to 18446744073709551615"
             "--seed;18446744073709551616;--seed takes a whole number from 0 to 18446744073709551615"
             "--seed; 5;--seed takes a whole number"
             "--size;100000x100000;--size takes WxH, each side from 1 to 16384"
             "--size;768x1024junk;--size takes WxH"
             "--size;0x10;--size takes WxH"
             "--visit;10;--visit takes a visit from 1 to 9"
             "--set;BACK_CUT=99999999999;--set BACK_CUT=99999999999: the value must be a whole number")
  list(GET case 0 option)
  list(GET case 1 value)
  list(GET case 2 message)
  refused("${message}" ${option} "${value}")
endforeach()
refused("--seed N: the value is missing" --seed)

# A trace that cannot be written is an error of the run, not a silent loss.
if(EXISTS /dev/full)
  refused("--trace /dev/full: the trace could not be written (No space left on device)" --trace /dev/full
          --seconds 0.5)
  # Likewise a recording cut short: scripts/record.sh would otherwise keep it.
  refused("--record /dev/full: the recording could not be written whole" --record /dev/full --seconds 0.5)
endif()

# Any file that can be read is a script: /dev/null (nothing to play) and a pipe.
execute_process(COMMAND ${TOYSHOP} --headless --script /dev/null --trace - RESULT_VARIABLE rc OUTPUT_VARIABLE trace
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT trace MATCHES "\"scene\":\"HomeScreen\"")
  message(FATAL_ERROR "--script /dev/null exited with ${rc}:\n${err}")
endif()
find_program(BASH bash)
if(BASH)
  execute_process(COMMAND ${BASH} -c "'${TOYSHOP}' --headless --script <(printf 'wait 0.2\\ndump\\n') --trace -"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT trace MATCHES "\"type\":\"tree\"")
    message(FATAL_ERROR "a script from a pipe exited with ${rc} or was not played:\n${err}")
  endif()
endif()

# A folder named sizes.txt among the assets is said, and the run goes on with the default sizes.
file(MAKE_DIRECTORY ${OUT}/assets_folder_sizes/sizes.txt)
exits(0 "assets_folder_sizes/sizes.txt is not a file; pictures not on disk get the default size"
      --assets ${OUT}/assets_folder_sizes --seconds 0.1 --script /dev/null)

# Frames are drawn at the design size whatever --size gives, and the run says so.
file(REMOVE_RECURSE ${OUT}/frames_small)
exits(0 "frames and shots are drawn at 768x1024; --size 384x512 only scales the touches"
      --size 384x512 --frames ${OUT}/frames_small --every 6 --seconds 0.1 --script /dev/null)

# Frames go into the folder named, made with its missing parents.
file(REMOVE_RECURSE ${OUT}/frames_parent)
execute_process(COMMAND ${TOYSHOP} --headless --frames ${OUT}/frames_parent/frames --every 6 --seconds 0.2
                        --script /dev/null
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a run with --frames into a new folder exited with ${rc}:\n${err}")
endif()
file(GLOB frames ${OUT}/frames_parent/frames/frame*.png)
list(LENGTH frames count)
if(count EQUAL 0)
  message(FATAL_ERROR "no frame was written into the new folder:\n${err}")
endif()
