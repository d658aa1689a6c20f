# The changelog reader (dist/Release.cmake) on small changelogs: what it gives the AppStream file
# and the manual page, and the faults that stop the build, each with its line.
#   cmake -DOUT=DIR -P ChangelogCheck.cmake
# Run with READ=CHANGELOG (and PROJECT_VERSION), it reads that one file and writes what it found
# next to it, which is how each case below runs in a process of its own.
cmake_policy(VERSION 3.20)
if(READ)
  set(POMELUNE_CHANGELOG ${READ})
  include(${CMAKE_CURRENT_LIST_DIR}/../../dist/Release.cmake)
  file(WRITE ${READ}.found "${POMELUNE_RELEASE_DATE}|${POMELUNE_RELEASE_MONTH}\n${POMELUNE_APPSTREAM_RELEASES}")
  return()
endif()

set(trailer_new " -- A Grown-up <grown.up@example.org>  Fri, 1 Jan 2027 09:00:00 +0000")
set(trailer_old " -- A Grown-up <grown.up@example.org>  Thu, 24 Dec 2026 12:00:00 +0000")
set(entry_old "pomelune (0.1.0) unstable~ urgency=medium\n\n  * The first one.\n\n${trailer_old}\n")
set(two "pomelune (0.2.0) unstable~ urgency=medium\n\n  * Letters <b> & sounds~ a long change that\n    goes on here.\n  * Another.\n\n${trailer_new}\n\n${entry_old}")

# name | project version | changelog | what the run must print (a fault) or find (else); a ~ is
# a semicolon (which CMake's lists would split at).
set(cases
  "two releases|0.2.0|${two}|found:2027-01-01|January 2027"
  "newest first, escaped|0.2.0|${two}|found:<li>Letters &lt~b&gt~ &amp~ sounds~ a long change that goes on here.</li>"
  "older release kept|0.2.0|${two}|found:<release version=\"0.1.0\" date=\"2026-12-24\">"
  "version ahead of the changelog|0.3.0|${two}|fault:the project is version 0.3.0 but the newest entry"
  "entry without trailer|0.2.0|pomelune (0.2.0) unstable~ urgency=low\n\n  * A change.\n|fault:the last entry has no trailer"
  "entry without change|0.2.0|pomelune (0.2.0) unstable~ urgency=low\n\n${trailer_new}\n|fault:line 3: the entry for 0.2.0 lists no change"
  "a version twice|0.1.0|${entry_old}\n${entry_old}|fault:line 7: version 0.1.0 comes twice"
  "a stray line|0.1.0|pomelune (0.1.0) unstable~ urgency=low\n\n  * A change.\nstray~ text\n\n${trailer_old}\n|fault:line 4: not an entry's heading, change or trailer: \"stray~ text\""
  "no such month|0.1.0|pomelune (0.1.0) unstable~ urgency=low\n\n  * A change.\n\n -- A <a@example.org>  Thu, 24 Dez 2026 12:00:00 +0000\n|fault:line 5: no month called \"Dez\""
  "empty|0.1.0||fault:has no entry")

file(MAKE_DIRECTORY ${OUT})
set(failures "")
set(i 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 version)
  list(GET fields 2 text)
  list(SUBLIST fields 3 -1 want)
  list(JOIN want "|" want)
  math(EXPR i "${i} + 1")
  set(file ${OUT}/changelog-${i})
  string(REPLACE "~" ";" text "${text}")
  file(WRITE ${file} "${text}")
  file(REMOVE ${file}.found)
  execute_process(COMMAND ${CMAKE_COMMAND} -DREAD=${file} -DPROJECT_VERSION=${version} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  string(REPLACE ";" "~" out "${out}")
  if(want MATCHES "^fault:(.*)")
    string(FIND "${out}" "${CMAKE_MATCH_1}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      string(APPEND failures "${name}: wanted the fault \"${CMAKE_MATCH_1}\", got (${rc}) ${out}\n")
    endif()
  else()
    string(REGEX REPLACE "^found:" "" want "${want}")
    set(found "")
    if(EXISTS ${file}.found)
      file(READ ${file}.found found)
      string(REPLACE ";" "~" found "${found}")
    endif()
    string(FIND "${found}" "${want}" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
      string(APPEND failures "${name}: wanted \"${want}\" in what was found, got (${rc}) ${found}${out}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases n)
message(STATUS "the changelog reader: ${n} cases right")
