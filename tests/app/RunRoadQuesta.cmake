# Runs roadquesta once or twice and checks the exit status and the output of each run.
#   EXE       the program
#   DATA      a data folder, emptied before the first run
#   ARGS1     arguments of the first run, separated by |
#   EXIT1     the exit status it must give
#   OUTPUT1   texts its output (stdout and stderr) must contain, separated by |
#   ARGS2 / EXIT2 / OUTPUT2   an optional second run on the same data folder
#   SEED_FILE / SEED_TO       optional: a file copied into the emptied data folder as SEED_TO
if(DATA)
  file(REMOVE_RECURSE "${DATA}")
  file(MAKE_DIRECTORY "${DATA}")
  if(SEED_FILE)
    configure_file("${SEED_FILE}" "${DATA}/${SEED_TO}" COPYONLY)
  endif()
endif()

foreach(run 1 2)
  if(NOT DEFINED ARGS${run})
    continue()
  endif()
  string(REPLACE "|" ";" args "${ARGS${run}}")
  execute_process(COMMAND "${EXE}" ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT "${status}" STREQUAL "${EXIT${run}}")
    message(FATAL_ERROR "run ${run}: exit status ${status}, expected ${EXIT${run}}\n--- output ---\n${all}")
  endif()
  if(DEFINED OUTPUT${run})
    string(REPLACE "|" ";" wanted "${OUTPUT${run}}")
    foreach(text IN LISTS wanted)
      string(FIND "${all}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "run ${run}: the output lacks \"${text}\"\n--- output ---\n${all}")
      endif()
    endforeach()
  endif()
endforeach()
