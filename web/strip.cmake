# Writes a script of the page without its comment lines, indentation and blank lines: a smaller
# download for a tablet on a mobile network (the source keeps them). Only whole-line comments go,
# so a "//" inside a line (an address) stays.
#   cmake -DIN=page.js -DOUT=build/page.js -P strip.cmake   (IN may be OUT)
file(READ "${IN}" text)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
string(REGEX REPLACE "^\n" "" text "${text}")
file(WRITE "${OUT}" "${text}")
