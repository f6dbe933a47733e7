# The scenario command `replay`: a bot's run recorded with --record, then a scenario that replays
# the journal and goes on with checks of its own; a file that is not a journal stops it with 2.
# RUN is the game, DIR a folder for the files, SCN the scenario that is recorded.
file(MAKE_DIRECTORY ${DIR})
set(journal ${DIR}/recorded.journal)
execute_process(COMMAND ${RUN} --headless --scenario ${SCN} --record ${journal}
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the recorded run exited ${code}:\n${err}")
endif()
file(WRITE ${DIR}/replay.scn "replay ${journal}\nexpect scene == \"MainScene\"\nframes 30\nexpect wave == 1\n")
execute_process(COMMAND ${RUN} --headless --scenario ${DIR}/replay.scn
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "matched the journal to its end")
  message(FATAL_ERROR "the replay exited ${code}:\n${out}\n${err}")
endif()
file(WRITE ${DIR}/bad.scn "replay ${SCN}\n")
execute_process(COMMAND ${RUN} --headless --scenario ${DIR}/bad.scn
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT err MATCHES "not an input journal")
  message(FATAL_ERROR "replaying a scenario file exited ${code}, expected 2:\n${err}")
endif()
