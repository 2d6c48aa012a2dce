# Instrumented builds, each in a build folder of its own:
#   RUDORIDAVU_SANITIZE=ON    every target with the address and undefined-behaviour
#                             sanitizers (scripts/test-sanitized.sh, build-asan)
#   RUDORIDAVU_SANITIZE_THREADS=ON  every target with the thread sanitizer
#                             (the tsan preset, build-tsan)
#   RUDORIDAVU_BUILD_FUZZ=ON  the libFuzzer targets of fuzz/ and a core built for
#                             them; clang only (scripts/fuzz.sh, build-fuzz)
option(RUDORIDAVU_SANITIZE "Build every target with -fsanitize=address,undefined" OFF)
option(RUDORIDAVU_SANITIZE_THREADS "Build every target with -fsanitize=thread" OFF)
option(RUDORIDAVU_BUILD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(RUDORIDAVU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(RUDORIDAVU_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "RUDORIDAVU_BUILD_FUZZ needs clang for libFuzzer: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${RUDORIDAVU_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
elseif(RUDORIDAVU_SANITIZE)
  add_compile_options(${RUDORIDAVU_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
elseif(RUDORIDAVU_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
