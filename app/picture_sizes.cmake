# Writes OUT, a table of every picture in the asset folder DIR with its width and height as the
# build drew it (read from each PNG's header), for the game to hold its pictures to at run time.
# The file is rewritten only when the table changes.
file(GLOB pictures RELATIVE ${DIR} ${DIR}/*.png)
list(SORT pictures)
set(rows "")
set(n 0)
foreach(name IN LISTS pictures)
  file(READ ${DIR}/${name} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 24 8 chunk)
  if(NOT chunk STREQUAL "49484452")  # IHDR
    message(FATAL_ERROR "${DIR}/${name} is not a PNG")
  endif()
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  string(APPEND rows "    {\"${name}\", ${w}, ${h}},\n")
  math(EXPR n "${n} + 1")
endforeach()
if(n EQUAL 0)
  message(FATAL_ERROR "no pictures in ${DIR}")
endif()
set(text "// Made by the build from the asset folder: each picture's size as it was drawn.
#include \"app/PictureSizes.hpp\"

const PictureSize kPictureSizes[] = {
${rows}};
const int kPictureSizeCount = ${n};
")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
