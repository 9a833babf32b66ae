# Runs level_check (CHECK) and level_run (RUN) over FILES (paths separated by "|"), files the game
# must refuse: each tool must exit with 1 (not abort) and print every text of TEXTS (separated by
# "|"), level_check as "FILE: Kind: message" lines and level_run as JSON error lines.
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" TEXTS "${TEXTS}")
foreach(tool CHECK RUN)
  set(arguments)
  if(tool STREQUAL "RUN")
    set(arguments --frames 10)
  endif()
  execute_process(COMMAND "${${tool}}" ${FILES} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "${${tool}} exited with ${code}, expected 1:\n${out}${err}")
  endif()
  foreach(text IN LISTS TEXTS)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The output of ${${tool}} lacks \"${text}\":\n${out}")
    endif()
  endforeach()
  message(STATUS "${out}")
endforeach()
