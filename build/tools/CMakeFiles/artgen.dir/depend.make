# Empty dependencies file for artgen.
# This may be replaced when dependencies are built.
