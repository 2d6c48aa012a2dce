# One set of warnings for every target of the project (programs, libraries,
# tests, benchmarks, fuzz targets, tools): link rudoridavu_warnings.
option(RUDORIDAVU_WARNINGS_AS_ERRORS "Turn compiler warnings into errors (CI builds with it on)" OFF)

add_library(rudoridavu_warnings INTERFACE)
target_compile_options(rudoridavu_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(RUDORIDAVU_WARNINGS_AS_ERRORS)
  target_compile_options(rudoridavu_warnings INTERFACE -Werror)
endif()

# Folders whose code is clean of implicit narrowing keep it so.
set(RUDORIDAVU_CONVERSION_CLEAN_WARNINGS -Wconversion -Wsign-conversion)
