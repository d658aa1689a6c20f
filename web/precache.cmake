# Writes the site's service worker: the template TEMPLATE with this build's version (VERSION) and the
# list of the site's files (FILES, paths inside DIR) each with its SHA-256 and size, into OUT. The
# worker keeps exactly these files, checked against these hashes, under a store named by the version
# and by the list's own hash, so two builds of one version never share a store.
#   cmake -DDIR=PAGE -DVERSION=0.1.0 -DTEMPLATE=sw.js.in -DOUT=PAGE/sw.js -DFILES="a;b" -P precache.cmake
foreach(v DIR VERSION TEMPLATE OUT FILES)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "precache.cmake needs -D${v}=...")
  endif()
endforeach()
set(entries "")
set(listed "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${DIR}/${name}")
    message(FATAL_ERROR "the site has no ${name} in ${DIR}: the worker would keep a file it cannot fetch")
  endif()
  file(SHA256 "${DIR}/${name}" hash)
  file(SIZE "${DIR}/${name}" size)
  string(APPEND entries "  [\"${name}\", \"${hash}\", ${size}],\n")
  string(APPEND listed "${name} ${hash} ${size}\n")
endforeach()
string(SHA256 digest "${VERSION}\n${listed}")
string(SUBSTRING "${digest}" 0 12 digest)
set(POMELUNE_VERSION "${VERSION}")
set(POMELUNE_BUILD "${VERSION}-${digest}")
set(POMELUNE_PRECACHE "${entries}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
# Without its comments, as the page's scripts.
set(IN "${OUT}")
include("${CMAKE_CURRENT_LIST_DIR}/strip.cmake")
