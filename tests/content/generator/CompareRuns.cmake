# Runs the sample content generator twice, each time into a fresh folder, and fails unless both
# folders hold the same files with the same bytes.
#
#   cmake -DGENERATOR=<velvane_make_content> -DFONTS=<font folder> -DOUT=<work folder> -P CompareRuns.cmake
foreach(run first second)
  file(REMOVE_RECURSE "${OUT}/${run}")
  execute_process(COMMAND "${GENERATOR}" "${OUT}/${run}" --fonts "${FONTS}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The generator failed (${result}) writing ${OUT}/${run}")
  endif()
  file(GLOB_RECURSE files_${run} LIST_DIRECTORIES false RELATIVE "${OUT}/${run}" "${OUT}/${run}/*")
  list(SORT files_${run})
endforeach()

if(NOT files_first STREQUAL files_second)
  message(FATAL_ERROR "The two runs wrote different files:\n${files_first}\n---\n${files_second}")
endif()
list(LENGTH files_first count)
if(count LESS 40)
  message(FATAL_ERROR "Only ${count} files were written")
endif()
# One diff over both trees: a process per file costs minutes on a loaded machine.
execute_process(COMMAND diff -r -q "${OUT}/first" "${OUT}/second" RESULT_VARIABLE different OUTPUT_VARIABLE report)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "The two runs wrote different bytes:\n${report}")
endif()
message(STATUS "${count} files, the same bytes in both runs")
file(REMOVE_RECURSE "${OUT}/first" "${OUT}/second")
