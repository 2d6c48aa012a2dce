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

# Called last in a folder's CMakeLists.txt: the sources that folder has listed
# into the libraries are built with RUDORIDAVU_CONVERSION_CLEAN_WARNINGS, so a
# narrowing slipped into them fails the build instead of passing quietly.
function(rudoridavu_keep_conversion_clean)
  foreach(target IN ITEMS rudoridavu_core rudoridavu_ui)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(folderSources)
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${CMAKE_CURRENT_SOURCE_DIR}/" at)
      if(at EQUAL 0)
        list(APPEND folderSources ${source})
      endif()
    endforeach()
    if(folderSources)
      set_property(SOURCE ${folderSources} TARGET_DIRECTORY ${target}
        APPEND PROPERTY COMPILE_OPTIONS ${RUDORIDAVU_CONVERSION_CLEAN_WARNINGS})
    endif()
  endforeach()
endfunction()
