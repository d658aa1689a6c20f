# Installs into a fresh prefix and plays a short script with the installed program: it must take
# the installed asset folder; the desktop entry (starting the installed program), the icons, the
# AppStream file, the manual page, the copyright file and the changelog must be in place, the
# program stripped, and the AppStream file valid where appstreamcli exists.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(game ${PREFIX}/${GAMESDIR}/pomelune)
set(expected ${GAMESDIR}/pomelune share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/pomelune/assets/BG_sound.mp3 share/doc/pomelune/copyright)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB manpage ${PREFIX}/share/man/man6/pomelune.6*)
if(NOT manpage)
  message(FATAL_ERROR "not installed: the manual page share/man/man6/pomelune.6")
endif()
file(GLOB changelog ${PREFIX}/share/doc/pomelune/changelog*)
if(NOT changelog)
  message(FATAL_ERROR "not installed: the changelog share/doc/pomelune/changelog.gz")
endif()

# The desktop entry starts the program of this install, wherever the prefix is.
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${game}")
  message(FATAL_ERROR "the desktop entry says \"${exec}\", not Exec=${game}")
endif()

# Each icon is the square its folder says.
foreach(size 48 64 128 256 512)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" want "${want}")
  string(LENGTH "${want}" n)
  while(n LESS 8)
    string(PREPEND want "0")
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT w STREQUAL want OR NOT h STREQUAL want)
    message(FATAL_ERROR "icon ${size}x${size} is ${w} x ${h} (hex), not ${want}")
  endif()
endforeach()

# No symbol table left in the installed program.
execute_process(COMMAND readelf -S ${game} OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(rc EQUAL 0 AND (sections MATCHES "\\.symtab" OR sections MATCHES "\\.debug_info"))
  message(FATAL_ERROR "the installed program is not stripped")
endif()

if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the AppStream file does not validate:\n${out}")
  endif()
else()
  message(STATUS "appstreamcli not found: the AppStream file is not validated")
endif()

file(WRITE ${PREFIX}/check.txt "wait 0.5\ndump\n")
execute_process(COMMAND ${game} --headless --ads off --data-dir ${PREFIX}/data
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
