# One set of warnings for every target of the project (programs, libraries,
# tests, benchmarks, fuzz targets, tools): link rudoridavu_warnings.
option(RUDORIDAVU_WARNINGS_AS_ERRORS "Turn compiler warnings into errors (CI builds with it on)" OFF)

add_library(rudoridavu_warnings INTERFACE)
target_compile_options(rudoridavu_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(RUDORIDAVU_WARNINGS_AS_ERRORS)
  target_compile_options(rudoridavu_warnings INTERFACE -Werror)
endif()

# The program's own code (the libraries and the programs, not the tests) is
# clean of implicit narrowing and keeps it so: a narrowing slipped in fails the
# build instead of passing quietly.
add_library(rudoridavu_conversion_warnings INTERFACE)
target_compile_options(rudoridavu_conversion_warnings INTERFACE -Wconversion -Wsign-conversion)
