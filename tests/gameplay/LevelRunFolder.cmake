# Runs level_run (RUN) for FRAMES frames on part PART of PARTS of the level files of FOLDER (its
# "level*.xml" files in name order, cut into PARTS runs of about the same length) in one process.
# Every file must play without error: one JSON line each, none an error, exit code 0.
file(GLOB files LIST_DIRECTORIES false "${FOLDER}/level*.xml")
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "No level files in ${FOLDER}")
endif()
math(EXPR first "(${PART} - 1) * ${count} / ${PARTS}")
math(EXPR end "${PART} * ${count} / ${PARTS}")
math(EXPR length "${end} - ${first}")
list(SUBLIST files ${first} ${length} part)
execute_process(COMMAND "${RUN}" ${part} --frames ${FRAMES} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
string(REGEX MATCHALL "\"frames\": ${FRAMES}, " played "${out}")
list(LENGTH played runs)
if(NOT code EQUAL 0 OR NOT runs EQUAL length)
  message(FATAL_ERROR "level_run failed (${code}; ${runs} of ${length} files played):\n${err}\n${out}")
endif()
message(STATUS "${length} levels of ${FOLDER} played ${FRAMES} frames")
