# A play that parts from its recording fails its replay and says where: here a recording of
# taps_and_keys.txt with a line the play never writes.
file(READ ${SCRIPTS}/taps_and_keys.rec recording)
set(changed ${OUT}/replay_fails/taps_and_keys.rec)
file(WRITE ${changed} "${recording}99999 log a line the play never writes\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DTOYSHOP=${TOYSHOP} -DRECDIFF=${RECDIFF} -DRECORDING=${changed}
                        -DSOURCE=${SOURCE} -DOUT=${OUT}/replay_fails -P ${SCRIPTS}/replay.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the replay of a changed recording passed:\n${out}${err}")
endif()
set(expected "taps_and_keys.rec: first difference at tick 99999 (1666.65 s): recorded \"log a line the play never writes\", played nothing more")
string(FIND "${out}${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the replay did not say\n  ${expected}\nbut\n${out}${err}")
endif()
