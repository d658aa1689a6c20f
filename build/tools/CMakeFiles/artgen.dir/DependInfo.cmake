
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tools/artgen/art.cpp" "tools/CMakeFiles/artgen.dir/artgen/art.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/art.cpp.o.d"
  "/work/main/tools/artgen/closeup.cpp" "tools/CMakeFiles/artgen.dir/artgen/closeup.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/closeup.cpp.o.d"
  "/work/main/tools/artgen/dressup.cpp" "tools/CMakeFiles/artgen.dir/artgen/dressup.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/dressup.cpp.o.d"
  "/work/main/tools/artgen/fx.cpp" "tools/CMakeFiles/artgen.dir/artgen/fx.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/fx.cpp.o.d"
  "/work/main/tools/artgen/main.cpp" "tools/CMakeFiles/artgen.dir/artgen/main.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/main.cpp.o.d"
  "/work/main/tools/artgen/ui.cpp" "tools/CMakeFiles/artgen.dir/artgen/ui.cpp.o" "gcc" "tools/CMakeFiles/artgen.dir/artgen/ui.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
