# Runs level_check (CHECK) and level_run (RUN) over FILES (paths separated by "|"), files the game
# must refuse: each tool must exit with 1 (not abort) and print every text of TEXTS (separated by
# "|"), level_check as "FILE: Kind: message" lines and level_run as JSON error lines. With LOADS
# set, the files load and their worlds break in play: level_check must pass them (exit 0) and only
# level_run, which plays them, refuses them with the texts.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" TEXTS "${TEXTS}")
foreach(tool CHECK RUN)
  set(arguments)
  if(tool STREQUAL "RUN")
    set(arguments --frames 150)
  endif()
  execute_process(COMMAND "${${tool}}" ${FILES} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  set(expected 1)
  if(LOADS AND tool STREQUAL "CHECK")
    set(expected 0)
  endif()
  if(NOT code EQUAL expected)
    message(FATAL_ERROR "${${tool}} exited with ${code}, expected ${expected}:\n${out}${err}")
  endif()
  if(tool STREQUAL "RUN")
    # The JSON lines escape the quotes of a message.
    string(REPLACE "\\\"" "\"" out "${out}")
  endif()
  if(expected EQUAL 1)
    foreach(text IN LISTS TEXTS)
      string(FIND "${out}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "The output of ${${tool}} lacks \"${text}\":\n${out}")
      endif()
    endforeach()
  endif()
  message(STATUS "${out}")
endforeach()
