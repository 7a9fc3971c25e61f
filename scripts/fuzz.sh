#!/usr/bin/env bash
# fuzz.sh SECONDS [FUZZER...]: builds the libFuzzer targets with clang and AddressSanitizer and
# runs each (or the ones named) for SECONDS over a scratch copy of its seed corpus.
#
# A fuzzer is fuzz/<Name>Fuzz.cpp; its seeds are fuzz/corpus/<Name>Fuzz/ and an optional
# libFuzzer dictionary is fuzz/<Name>Fuzz.dict. The committed corpus is never written to. Inputs
# that crash, leak or hang are kept in build/fuzz/artifacts/; the script exits non-zero if any
# fuzzer found one. WW_FUZZ_JOBS sets the build's parallelism (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [FUZZER...]" >&2
  exit 2
fi
seconds=$1
shift

build=build/fuzz
# -O1 without NDEBUG: fast enough to fuzz, and assertions stay on.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DWW_FUZZ=ON -DWW_TESTS=OFF -DWW_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "${WW_FUZZ_JOBS:-6}"

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for src in fuzz/*Fuzz.cpp; do
    [ -e "$src" ] || continue
    names+=("$(basename "$src" .cpp)")
  done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzzers in fuzz/" >&2
  exit 0
fi

artifacts="$build/artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d "$build/run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Leak checking is libFuzzer's own (-detect_leaks); keep ASan from aborting before it reports.
export ASAN_OPTIONS="${WW_FUZZ_ASAN_OPTIONS:-detect_leaks=1}"

failed=()
for name in "${names[@]}"; do
  exe="$build/fuzz/$name"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: no fuzzer named $name (expected fuzz/$name.cpp)" >&2
    failed+=("$name")
    continue
  fi
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -R "fuzz/corpus/$name/." "$corpus/"
  else
    echo "fuzz.sh: warning: $name has no seed corpus in fuzz/corpus/$name/" >&2
  fi
  args=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1
        -artifact_prefix="$artifacts/$name-")
  if [ -f "fuzz/$name.dict" ]; then
    args+=(-dict="fuzz/$name.dict")
  fi
  log="$scratch/$name.log"
  echo "== $name: ${seconds}s"
  if "$exe" "${args[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/   /" || true
  else
    echo "!! $name failed; last lines of its log:" >&2
    tail -n 40 "$log" >&2
    echo "!! crashing input kept under $artifacts/ (reproduce: $exe <file>)" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: ${#names[@]} fuzzer(s) ran ${seconds}s each without a finding."
