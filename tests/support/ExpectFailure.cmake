# ExpectFailure.cmake: runs a program that has to fail: it must exit with a non-zero status and
# print a line matching EXPECT (stdout and stderr together).
#   cmake -DCOMMAND="prog;arg;..." -DEXPECT=regex [-DMAKE_DIRS="dir;..."] -P ExpectFailure.cmake
# MAKE_DIRS are made first (fresh), e.g. a folder standing where the program should write a file.
foreach(dir IN LISTS MAKE_DIRS)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
endforeach()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "expected a failure, but the program exited 0")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "exited ${status}, but printed nothing matching: ${EXPECT}")
endif()
