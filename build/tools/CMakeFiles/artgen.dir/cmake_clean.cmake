file(REMOVE_RECURSE
  "CMakeFiles/artgen.dir/artgen/art.cpp.o"
  "CMakeFiles/artgen.dir/artgen/art.cpp.o.d"
  "CMakeFiles/artgen.dir/artgen/closeup.cpp.o"
  "CMakeFiles/artgen.dir/artgen/closeup.cpp.o.d"
  "CMakeFiles/artgen.dir/artgen/dressup.cpp.o"
  "CMakeFiles/artgen.dir/artgen/dressup.cpp.o.d"
  "CMakeFiles/artgen.dir/artgen/fx.cpp.o"
  "CMakeFiles/artgen.dir/artgen/fx.cpp.o.d"
  "CMakeFiles/artgen.dir/artgen/main.cpp.o"
  "CMakeFiles/artgen.dir/artgen/main.cpp.o.d"
  "CMakeFiles/artgen.dir/artgen/ui.cpp.o"
  "CMakeFiles/artgen.dir/artgen/ui.cpp.o.d"
  "artgen"
  "artgen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/artgen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
