# Installs into a fresh prefix and plays a short script with the installed program: it must take
# the installed asset folder, and the desktop entry and icon must be in place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/pomelune share/applications/pomelune.desktop share/pixmaps/pomelune.png
          share/pomelune/assets/BG_sound.mp3)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(WRITE ${PREFIX}/check.txt "wait 0.5\ndump\n")
execute_process(COMMAND ${PREFIX}/bin/pomelune --headless --ads off --data-dir ${PREFIX}/data
                        --replay ${PREFIX}/check.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
string(FIND "${out}" "assets from \"${PREFIX}/share/pomelune/assets\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not take its installed assets:\n${out}")
endif()
string(FIND "${out}" "asset(s) missing" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed game misses assets:\n${out}")
endif()
message(STATUS "installed game runs from its own assets")
