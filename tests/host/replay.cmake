# Plays a recording's options (its first line) in the build under test and compares the play with
# the recording: on a difference it fails with the first tick where they part and what differs.
# RECORDING, TOYSHOP, RECDIFF, SOURCE (the repository, which the options' paths are relative to)
# and OUT are given. The play runs in a folder of its own, so what a script saves stays there.
file(STRINGS ${RECORDING} first LIMIT_COUNT 1)
separate_arguments(options UNIX_COMMAND "${first}")
set(args "")
set(path_follows OFF)
foreach(option IN LISTS options)
  if(path_follows AND NOT IS_ABSOLUTE "${option}")
    set(option ${SOURCE}/${option})
  endif()
  set(path_follows OFF)
  if(option STREQUAL "--script")
    set(path_follows ON)
  endif()
  list(APPEND args ${option})
endforeach()
get_filename_component(name ${RECORDING} NAME)
get_filename_component(stem ${RECORDING} NAME_WLE)
set(folder ${OUT}/replay/${stem})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
set(played ${folder}/${name})
execute_process(COMMAND ${TOYSHOP} ${args} --record ${played} WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
# NOTICE keeps the lines as they are (an error message would be wrapped).
if(NOT rc EQUAL 0)
  message(NOTICE "${name}: toyshop ${first} exited with ${rc}:\n${err}")
  message(FATAL_ERROR "the play did not finish")
endif()
execute_process(COMMAND ${RECDIFF} ${RECORDING} ${played} RESULT_VARIABLE rc OUTPUT_VARIABLE difference)
if(NOT rc EQUAL 0)
  message(NOTICE "${difference}the play: ${played} (diff -u it against ${RECORDING} for the rest)\n"
                 "scripts/record.sh ${RECORDING} records it anew, once the new behaviour is checked "
                 "against what the game should do")
  message(FATAL_ERROR "the play parted from its recording")
endif()
