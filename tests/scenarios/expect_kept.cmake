# Runs two scenarios one after the other on the same fresh settings folder, as two launches of
# the game: FIRST changes a setting, SECOND checks it was kept and applied. RUN is the program.
file(REMOVE_RECURSE "${DIR}")
foreach(scenario "${FIRST}" "${SECOND}")
  execute_process(COMMAND ${RUN} --headless --settings-dir ${DIR} --scenario ${scenario}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${scenario} exited with '${code}':\n${err}")
  endif()
endforeach()
