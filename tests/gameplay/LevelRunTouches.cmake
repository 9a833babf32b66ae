# Runs level_run on LEVEL (a sample level of 1024 x 576 level pixels, which reaches 8 x 1024 / 30 =
# 273.07 m from its origin) with touches files that break a rule, one per row below, written into
# FOLDER. Each must be refused naming its line (the file, the line's number and its text): a file
# of touches no level can take before any level is played (exit 1, no JSON line, the message on
# standard error); a touch beyond this level's reach by the level's error line (exit 1).
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${FOLDER}")
# Row: name ~ when ("touches": refused before any level, "level": by this level) ~ the file's lines
# ("|" between lines; the last is the one at fault) ~ the text expected after the line's name.
set(rows
  "nan~touches~0 down 1 5 5|3 down 2 nan 2~has x = nan, which is not a finite number."
  "infinity~touches~0 down 1 5 5|0 move 1 5 -Infinity~has y = -Infinity, which is not a finite number."
  "past_every_level~touches~5 down 1 2560.001 0~has the point (2560.001, 0), which lies farther from the origin than any level reaches (2560 m)."
  "negative_frame~touches~-1 down 1 5 5~has the frame -1, which is not from 0 to 5184000."
  "mouse_id~touches~1 down -1 5 5~has the touch id -1, which is below 0 (the mouse buttons' ids)."
  "past_this_level~level~0 down 1 5 5|1 up 1|2 down 1 -274 2~has the point (-274, 2), which lies farther from the origin than the level reaches (273.06")
foreach(row IN LISTS rows)
  string(REPLACE "~" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 when)
  list(GET fields 2 lines)
  list(GET fields 3 text)
  string(REPLACE "|" "\n" lines "${lines}")
  set(touches "${FOLDER}/${name}.txt")
  file(WRITE "${touches}" "# ${name}\n${lines}\n")
  # The last line is the one at fault.
  string(REGEX MATCH "[^\n]+$" bad "${lines}")
  string(REGEX MATCHALL "\n" breaks "# \n${lines}")
  list(LENGTH breaks number)
  math(EXPR number "${number} + 1")
  set(expected "Line ${number} of ${touches} (\"${bad}\") ${text}")
  execute_process(COMMAND "${RUN}" "${LEVEL}" --frames 10 --touches "${touches}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\\\"" "\"" out "${out}")
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "${name}: level_run exited with ${code}, expected 1:\n${out}${err}")
  endif()
  if(when STREQUAL "touches")
    string(FIND "${err}" "${expected}" at)
    if(NOT out STREQUAL "" OR at EQUAL -1)
      message(FATAL_ERROR "${name}: expected no line and the error \"${expected}\":\n${out}${err}")
    endif()
  else()
    string(FIND "${out}" "{\"error\": \"${expected}" at)
    string(REGEX MATCHALL "\n" printed "${out}")
    list(LENGTH printed count)
    if(at EQUAL -1 OR NOT count EQUAL 1)
      message(FATAL_ERROR "${name}: expected one error line \"${expected}...\":\n${out}${err}")
    endif()
  endif()
  message(STATUS "${name}: ${out}${err}")
endforeach()
