# Runs RUN (a list: the program and its arguments) and checks that it exits with EXIT and that
# its standard error contains TEXT: for runs whose failure is the point.
execute_process(COMMAND ${RUN} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "exited with '${code}', expected ${EXIT}; standard error:\n${err}")
endif()
string(FIND "${err}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "standard error lacks '${TEXT}':\n${err}")
endif()
