# Runs roadquesta twice on the same scenario, each in a fresh data folder, and wants the two scene
# dumps it writes (dump.json in the working folder) byte for byte the same.
#   EXE   the program      ARGS  its arguments, separated by |      WORK  a scratch folder
#   MUST  a text the dump must contain (so that an empty dump cannot pass)
string(REPLACE "|" ";" args "${ARGS}")
foreach(run 1 2)
  set(dir "${WORK}/run${run}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}/data")
  execute_process(COMMAND "${EXE}" ${args} --data "${dir}/data" WORKING_DIRECTORY "${dir}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit status ${status}\n${out}${err}")
  endif()
endforeach()
file(READ "${WORK}/run1/dump.json" first)
string(FIND "${first}" "${MUST}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the dump lacks \"${MUST}\"")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/run1/dump.json" "${WORK}/run2/dump.json"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff "${WORK}/run1/dump.json" "${WORK}/run2/dump.json" OUTPUT_VARIABLE delta)
  string(SUBSTRING "${delta}" 0 3000 delta)
  message(FATAL_ERROR "two runs of the same scenario gave different scenes:\n${delta}")
endif()
message(STATUS "both runs gave the same scene")
