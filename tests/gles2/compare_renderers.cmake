# Plays a replay script twice, headless: with SDL's software renderer and with OpenGL ES 2 (through
# SDL's offscreen driver, no display needed), then compares every screenshot of the two runs.
#
#   cmake -DPROGRAM=<pomelune> -DCOMPARE=<shot_compare> -DSCRIPT=<file> -DWORK=<folder>
#         -DASSETS=<folder> -DBOUNDS=<shot_compare options, "|"-separated> -P compare_renderers.cmake
#
# No OpenGL ES 2 context is a failure, said plainly: this test never skips.
cmake_minimum_required(VERSION 3.20)

foreach(var PROGRAM COMPARE SCRIPT WORK ASSETS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "compare_renderers: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" bounds "${BOUNDS}")

foreach(renderer software gles2)
  set(dir "${WORK}/${renderer}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}/data")
  execute_process(COMMAND "${PROGRAM}" --headless --seed 1 --renderer ${renderer} --replay "${SCRIPT}" --data-dir "${dir}/data"
                          --assets "${ASSETS}"
                  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "compare_renderers: the ${renderer} run failed (status ${status}). With gles2 this "
                        "machine needs OpenGL ES 2 through EGL (Debian: libegl-mesa0 libgl1-mesa-dri libgles2).\n"
                        "${err}\n${out}")
  endif()
  if(renderer STREQUAL "gles2")
    string(REGEX MATCH "engine: drawing with OpenGL ES 2[^\n]*" used "${out}")
    if(NOT used)
      message(FATAL_ERROR "compare_renderers: the gles2 run did not say it drew with OpenGL ES 2\n${out}")
    endif()
    message(STATUS "${used}")
  endif()
endforeach()

execute_process(COMMAND "${COMPARE}" "${WORK}/software" "${WORK}/gles2" ${bounds} --diffs "${WORK}/diffs"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "\n${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "compare_renderers: the OpenGL ES 2 pictures are not within the bounds (differences in "
                      "${WORK}/diffs)")
endif()
