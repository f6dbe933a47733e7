# Runs RUN (a list: the program and its arguments) twice, each a fresh process writing its state
# with --dump-state into OUT_DIR, and checks that both runs end in the same state hash. Fresh
# processes, because the game keeps some class-wide state for the program's life (the purrkins'
# mirror alternation), so a second run inside one process rightly plays differently.
foreach(run first second)
  set(state ${OUT_DIR}/${run}.json)
  file(REMOVE ${state})
  execute_process(COMMAND ${RUN} --dump-state ${state} RESULT_VARIABLE code ERROR_VARIABLE err
    OUTPUT_QUIET)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "the ${run} run exited with '${code}'; standard error:\n${err}")
  endif()
  file(SHA256 ${state} hash_${run})
endforeach()
if(NOT hash_first STREQUAL hash_second)
  message(FATAL_ERROR "the same seed gave two states: ${OUT_DIR}/first.json (${hash_first}) and "
    "${OUT_DIR}/second.json (${hash_second})")
endif()
message(STATUS "both runs end in state ${hash_first}")
