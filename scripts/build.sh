#!/usr/bin/env bash
# Installs what is missing and builds everything into build/bin: the programs
# optimised, the tests without optimisation (they build faster so). Under CI
# (CI=true) every compiler warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

options=()
if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [[ "${CI:-}" == "true" ]]; then options+=(-DRUDORIDAVU_WARNINGS_AS_ERRORS=ON); fi
cmake --preset release "${options[@]}" >/dev/null
cmake --build build --parallel
