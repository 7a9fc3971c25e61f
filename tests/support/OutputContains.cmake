# OutputContains.cmake: runs two programs that must both succeed, and checks that the output of
# the second holds the whole output of the first (the same help printed two ways, for example).
#   cmake -DFIRST="prog;arg;..." -DSECOND="prog;arg;..." -P OutputContains.cmake
execute_process(COMMAND ${FIRST} RESULT_VARIABLE first_status OUTPUT_VARIABLE first_out)
execute_process(COMMAND ${SECOND} RESULT_VARIABLE second_status OUTPUT_VARIABLE second_out)
if(NOT first_status EQUAL 0 OR NOT second_status EQUAL 0)
  message(FATAL_ERROR "exit statuses ${first_status} and ${second_status}, expected 0 and 0")
endif()
string(FIND "${second_out}" "${first_out}" at)
if(first_out STREQUAL "" OR at EQUAL -1)
  message(FATAL_ERROR "the second output does not hold the first.\nFirst:\n${first_out}\n"
                      "Second:\n${second_out}")
endif()
