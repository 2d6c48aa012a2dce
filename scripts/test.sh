#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (core and windows).
# Under CI (CI=true) it then also runs the tests built with the sanitizers and
# every fuzz target for 30 s; those take many minutes on a small machine, so a
# developer runs them by hand: ./scripts/test-sanitized.sh, ./scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

if [[ "${CI:-}" == "true" ]]; then
  ./scripts/test-sanitized.sh
  ./scripts/fuzz.sh 30
fi
