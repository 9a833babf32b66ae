# Runs level_run on LEVEL, a file that does not exist, then LEVEL again, 60 frames each: both runs
# of LEVEL print the same line (a level played after others starts afresh), the missing file prints
# an error line that names it, and the exit code is 1.
set(missing "${LEVEL}.missing.xml")
execute_process(COMMAND "${RUN}" "${LEVEL}" "${missing}" "${LEVEL}" --frames 60 RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\"frames\": 60, [^\n]*\"file\": \"[^\n]*\"}\n" played "${out}")
list(LENGTH played runs)
if(NOT code EQUAL 1 OR NOT runs EQUAL 2)
  message(FATAL_ERROR "Expected exit code 1 and two levels played (${code}, ${runs}):\n${out}${err}")
endif()
list(GET played 0 first)
list(GET played 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "The second run of the level differs from the first:\n${out}")
endif()
if(NOT out MATCHES "\n{\"error\": \"[^\n]*\", \"file\": \"[^\n]*missing.xml\"}\n{\"frames\"")
  message(FATAL_ERROR "No error line for the missing file between the two runs:\n${out}")
endif()
if(NOT err MATCHES "missing.xml")
  message(FATAL_ERROR "The error output does not name the missing file:\n${err}")
endif()
message(STATUS "${out}")
