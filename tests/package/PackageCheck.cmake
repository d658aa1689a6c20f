# Builds the Debian package from the finished build, as `cpack -G DEB` does, into a folder of its
# own, then holds it to what a distribution asks of it: lintian finds nothing at its default level
# (no error, no warning), desktop-file-validate passes the desktop entry, the copyright file reads
# in Debian's machine-readable format (where python3-debian is found: lintian reads that format
# only in source packages), and the version that the package's control file, its changelog, its
# AppStream file and the program's --version give is one and the same.
#   BUILD_DIR  the build folder      OUT        a folder for the package and its unpacking
#   CPACK, LINTIAN, DESKTOP_FILE_VALIDATE, DPKG_DEB, GZIP   the tools
#   DEBIAN_PYTHON   a python3 with python3-debian (optional)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${OUT}/pomelune_*.deb)
list(LENGTH debs n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "cpack made ${n} package(s) (status ${rc}):\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Version Section OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "Package: pomelune\n" OR NOT fields MATCHES "Version: ([^\n]+)\n" )
  message(FATAL_ERROR "the package's control file lacks its name or version:\n${fields}")
endif()
set(version ${CMAKE_MATCH_1})
get_filename_component(name ${debs} NAME)
if(NOT name MATCHES "^pomelune_${version}_[a-z0-9]+\\.deb$")
  message(FATAL_ERROR "the package ${name} is not named after its version ${version}")
endif()

# Lintian: every line it prints at its default level is a fault here (E: and W:); only the
# warning that it runs as root is let through.
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "running with root privileges is not recommended!\n?" "" err "${err}")
string(STRIP "${out}${err}" said)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "lintian (status ${rc}):\n${said}")
endif()
message(STATUS "lintian: nothing to say about ${name}")

set(root ${OUT}/unpacked)
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed (${rc})")
endif()

file(GLOB desktop ${root}/usr/share/applications/*.desktop)
if(NOT desktop)
  message(FATAL_ERROR "the package has no desktop entry")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (status ${rc}):\n${out}")
endif()
# It starts the program the package installs.
file(STRINGS ${desktop} exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
if(NOT program STREQUAL "/usr/games/pomelune" OR NOT EXISTS ${root}${program})
  message(FATAL_ERROR "the desktop entry starts \"${program}\", not the packaged /usr/games/pomelune")
endif()

if(DEBIAN_PYTHON)
  execute_process(COMMAND ${DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/copyright_check.py
                          ${root}/usr/share/doc/pomelune/copyright
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the copyright file is not in the machine-readable format:\n${out}")
  endif()
else()
  message(STATUS "no python3-debian: the copyright file's format is not read")
endif()

# One version throughout.
execute_process(COMMAND ${root}/usr/games/pomelune --version OUTPUT_VARIABLE said RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT said STREQUAL "pomelune ${version}\n")
  message(FATAL_ERROR "the packaged program says \"${said}\" (status ${rc}) for version ${version}")
endif()
execute_process(COMMAND ${GZIP} -dc ${root}/usr/share/doc/pomelune/changelog.gz OUTPUT_VARIABLE changelog)
string(REGEX MATCH "^[^\n]*" heading "${changelog}")
if(NOT heading MATCHES "^pomelune \\(${version}\\) ")
  message(FATAL_ERROR "the packaged changelog begins \"${heading}\", not with version ${version}")
endif()
file(GLOB metainfo ${root}/usr/share/metainfo/*.metainfo.xml)
file(READ ${metainfo} xml)
if(NOT xml MATCHES "<releases>[ \n]*<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL version)
  message(FATAL_ERROR "the AppStream file's newest release is \"${CMAKE_MATCH_1}\", not ${version}")
endif()
message(STATUS "${name}: lintian and desktop-file-validate clean, version ${version} throughout")
