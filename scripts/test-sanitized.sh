#!/usr/bin/env bash
# Builds the libraries and the tests with the address and undefined-behaviour
# sanitizers into build-asan and runs every test there (core and windows).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# -O1 -g1: the sanitizers' reports keep their lines, and the build takes half the time of -O2 -g.
cmake --preset asan "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$(nproc)" --target rudoridavu_tests rudoridavu_cli_tests rudoridavu_ui_tests

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1
# Leak checks stay on, for the windows too; only the system library leaks named there are let through.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
