#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz and runs
# each for SECONDS (default 30), as many at a time as there are cores.
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]
# Each starts from its seeds in fuzz/corpus/<target> (with the words of
# fuzz/dict/<target>.dict, where there is one); the inputs it finds are
# kept in build-fuzz/corpus/<target>, a crashing input in build-fuzz/crashes/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
./scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_targets

targets=("$@")
if ((${#targets[@]} == 0)); then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

run_target() {
  local target=$1
  local log="build-fuzz/logs/$target.log"
  local options=()
  if [[ -f "fuzz/dict/$target.dict" ]]; then options=(-dict="fuzz/dict/$target.dict"); fi
  mkdir -p build-fuzz/logs "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
  # -timeout: an input that takes this long is a hang and fails the run like a crash.
  if "build-fuzz/bin/$target" -max_total_time="$seconds" -timeout=25 -artifact_prefix="build-fuzz/crashes/$target/" \
    "${options[@]}" "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs' "$log" | tail -n 1) in $seconds s"
  else
    echo "$target: FAILED (input kept in build-fuzz/crashes/$target/)"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_target
export seconds

failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target "$1"' _ {} || failed=1
if ((failed)); then
  echo "fuzz: a target failed; see its log in build-fuzz/logs"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a crash"
