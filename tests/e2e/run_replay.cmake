# Plays one replay script in the real program, headless, and checks what it printed.
#
#   cmake -DPROGRAM=<pomelune> -DSCRIPT=<file> -DWORK=<folder> [-DASSETS=<folder>]
#         [-DEXPECT=<a|b|...>] [-DCOUNT=<N*text|...>] [-DFORBID=<a|...>] [-DSHOTS=<x.png|...>]
#         -P run_replay.cmake
#
# WORK is emptied first; the program runs there (so the script's shots land there) with its own
# data folder, so no settings from an earlier run change the play.
# EXPECT: texts that must appear in the output in this order, each after the one before; an entry
#         that starts with "re:" is a regular expression, in which ".*" stays within one line.
# COUNT:  "N*text": the text appears exactly N times.
# FORBID: texts that must not appear at all.
# SHOTS:  pictures the script must have written, each a non-empty PNG.
# Lists are separated by "|", since ";" would split the arguments of a test's command.
cmake_minimum_required(VERSION 3.20)

foreach(var PROGRAM SCRIPT WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "run_replay: ${var} is not set")
  endif()
endforeach()
if(NOT EXISTS "${SCRIPT}")
  message(FATAL_ERROR "run_replay: no script at ${SCRIPT}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

# The scripts play through the simulated banner's squeeze and full-screen ad, the bridge's test.
set(args --headless --trace --ads sim --replay "${SCRIPT}" --data-dir "${WORK}/data")
if(DEFINED ASSETS AND NOT "${ASSETS}" STREQUAL "")
  list(APPEND args --assets "${ASSETS}")
endif()

execute_process(
  COMMAND "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(WRITE "${WORK}/output.txt" "${out}")
file(WRITE "${WORK}/errors.txt" "${err}")

set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

if(NOT status STREQUAL "0")
  fail("the program ended with status '${status}': ${err}")
endif()

# In order: each expected text is looked for after the end of the one before.
set(rest "${out}")
if(DEFINED EXPECT AND NOT "${EXPECT}" STREQUAL "")
  string(REPLACE "|" ";" expect_list "${EXPECT}")
  foreach(want IN LISTS expect_list)
    if(want MATCHES "^re:(.*)$")
      set(pattern "${CMAKE_MATCH_1}")
      string(REPLACE ".*" "[^\n]*" pattern "${pattern}")
      string(REGEX MATCH "${pattern}" found "${rest}")
      if(found STREQUAL "")
        fail("no line matching '${pattern}' (in order)")
        continue()
      endif()
      set(want "${found}")
    endif()
    string(FIND "${rest}" "${want}" at)
    if(at EQUAL -1)
      string(FIND "${out}" "${want}" anywhere)
      if(anywhere EQUAL -1)
        fail("'${want}' never appears")
      else()
        fail("'${want}' appears, but not after the texts expected before it")
      endif()
      continue()
    endif()
    string(LENGTH "${want}" length)
    math(EXPR from "${at} + ${length}")
    string(SUBSTRING "${rest}" ${from} -1 rest)
  endforeach()
endif()

if(DEFINED COUNT AND NOT "${COUNT}" STREQUAL "")
  string(REPLACE "|" ";" count_list "${COUNT}")
  foreach(entry IN LISTS count_list)
    if(NOT entry MATCHES "^([0-9]+)\\*(.+)$")
      message(FATAL_ERROR "run_replay: a COUNT entry is 'N*text', not '${entry}'")
    endif()
    set(expected "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    set(seen 0)
    set(scan "${out}")
    string(LENGTH "${text}" length)
    while(TRUE)
      string(FIND "${scan}" "${text}" at)
      if(at EQUAL -1)
        break()
      endif()
      math(EXPR seen "${seen} + 1")
      math(EXPR from "${at} + ${length}")
      string(SUBSTRING "${scan}" ${from} -1 scan)
    endwhile()
    if(NOT seen EQUAL expected)
      fail("'${text}' appears ${seen} times, not ${expected}")
    endif()
  endforeach()
endif()

if(DEFINED FORBID AND NOT "${FORBID}" STREQUAL "")
  string(REPLACE "|" ";" forbid_list "${FORBID}")
  foreach(text IN LISTS forbid_list)
    string(FIND "${out}${err}" "${text}" at)
    if(NOT at EQUAL -1)
      fail("'${text}' appears")
    endif()
  endforeach()
endif()

if(DEFINED SHOTS AND NOT "${SHOTS}" STREQUAL "")
  string(REPLACE "|" ";" shot_list "${SHOTS}")
  foreach(shot IN LISTS shot_list)
    set(path "${WORK}/${shot}")
    if(NOT EXISTS "${path}")
      fail("no picture ${shot}")
      continue()
    endif()
    file(READ "${path}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
      fail("${shot} is not a PNG")
    endif()
  endforeach()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "replay ${SCRIPT} failed (output kept in ${WORK}/output.txt):\n${failures}")
endif()
message(STATUS "replay ${SCRIPT}: all checks passed")
