# Plays a replay script three times, headless on SDL's software renderer: once drawing whole frames,
# only for the shots (--redraws whole), then twice drawing every sixth frame (a window draws each),
# each redrawing only what changed since the one before: as the game does (whole past half the
# screen), and always in parts however much changed, so that every draw is tried under clips. Then
# wants every screenshot of the runs to be the same file, byte for byte (the same pixels through the
# same encoder).
#
#   cmake -DPROGRAM=<pomelune> -DCOMPARE=<shot_compare> -DSCRIPT=<file> -DWORK=<folder> -DASSETS=<folder>
#         -P compare_redraws.cmake
cmake_minimum_required(VERSION 3.20)

foreach(var PROGRAM COMPARE SCRIPT WORK ASSETS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "compare_redraws: ${var} is not set")
  endif()
endforeach()

foreach(run whole changed parts)
  set(dir "${WORK}/${run}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}/data")
  set(flag --redraws ${run} --draw-every 6)
  if(run STREQUAL "whole")
    set(flag --redraws whole)
  endif()
  execute_process(COMMAND "${PROGRAM}" --headless --seed 1 --ads sim ${flag} --replay "${SCRIPT}" --data-dir "${dir}/data"
                          --assets "${ASSETS}"
                  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "compare_redraws: the ${run} run failed (status ${status})\n${err}\n${out}")
  endif()
endforeach()

file(GLOB shots RELATIVE "${WORK}/whole" "${WORK}/whole/*.png")
list(LENGTH shots count)
if(count EQUAL 0)
  message(FATAL_ERROR "compare_redraws: the script took no screenshots")
endif()
foreach(run changed parts)
  set(differ "")
  foreach(shot ${shots})
    if(NOT EXISTS "${WORK}/${run}/${shot}")
      message(FATAL_ERROR "compare_redraws: ${shot} is missing from the ${run} run")
    endif()
    file(SHA256 "${WORK}/whole/${shot}" a)
    file(SHA256 "${WORK}/${run}/${shot}" b)
    if(NOT a STREQUAL b)
      list(APPEND differ ${shot})
    endif()
  endforeach()
  if(differ)
    execute_process(COMMAND "${COMPARE}" "${WORK}/whole" "${WORK}/${run}" --mean 0 --threshold 0 --share 0
                            --diffs "${WORK}/diffs-${run}" OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(FATAL_ERROR "compare_redraws: redrawing only what changed (--redraws ${run}) gave other pixels in "
                        "${differ} (differences in ${WORK}/diffs-${run})\n${out}${err}")
  endif()
endforeach()
message(STATUS "compare_redraws: ${count} screenshots the same in all three runs")
