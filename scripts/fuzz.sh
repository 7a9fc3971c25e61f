#!/usr/bin/env bash
# fuzz.sh [--check | --parallel] SECONDS|RUNS [FUZZER...]: builds the libFuzzer targets with clang
# and AddressSanitizer and runs each fuzzer (or the ones named) over a scratch copy of its corpus.
#
#   scripts/fuzz.sh SECONDS              random long runs, one fuzzer after the other
#   scripts/fuzz.sh --parallel SECONDS   the same, every fuzzer side by side
#   scripts/fuzz.sh --check RUNS         what ./test runs: replays every committed input, then
#                                        RUNS mutations with a fixed seed (same commit, same result)
#
# A fuzzer is fuzz/<Name>Fuzz.cpp; its corpus is fuzz/corpus/<Name>Fuzz/, an optional
# libFuzzer dictionary is fuzz/<Name>Fuzz.dict and an optional fuzz/<Name>Fuzz.runs holds the
# number of check mutations for a fuzzer too slow for RUNS. An input that once crashed is committed to the
# corpus and replayed by every check from then on. The committed corpus is never written to.
# Inputs that crash, leak or hang are kept in build/fuzz/artifacts/; the script exits non-zero if
# any fuzzer found one. Each fuzzer's executions per second and coverage (cov: edges, ft:
# features) are printed at its end. WW_FUZZ_JOBS sets the build's parallelism (default 6);
# WW_FUZZ_SEED the check's seed (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh [--check | --parallel] SECONDS|RUNS [FUZZER...]" >&2
  exit 2
}
mode=random
case "${1:-}" in
  --check) mode=check; shift ;;
  --parallel) mode=parallel; shift ;;
  -*) usage ;;
esac
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then usage; fi
amount=$1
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

# libFuzzer feeds compared values, addresses among them, back into its mutations, so a check must
# see the same addresses on every run: address-space randomisation off, and a fixed environment
# (its size moves the stack, whatever the caller's shell holds).
norandom=()
if [ "$mode" = check ]; then
  norandom=(env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "ASAN_OPTIONS=$ASAN_OPTIONS")
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    norandom+=(setarch "$(uname -m)" -R)
  else
    echo "fuzz.sh: warning: cannot turn address randomisation off; runs may differ" >&2
  fi
fi

# Runs one fuzzer; its log goes to $scratch/<name>.log. Returns non-zero on a finding.
run_one() {
  local name=$1 exe="$build/fuzz/$1" corpus="$scratch/$1" log="$scratch/$1.log"
  : >"$log"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: no fuzzer named $name (expected fuzz/$name.cpp)" >>"$log"
    return 1
  fi
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -R "fuzz/corpus/$name/." "$corpus/"
  else
    echo "fuzz.sh: warning: $name has no seed corpus in fuzz/corpus/$name/" >&2
  fi
  local args=(-timeout=25 -print_final_stats=1 -artifact_prefix="$artifacts/$name-")
  if [ -f "fuzz/$name.dict" ]; then args+=(-dict="fuzz/$name.dict"); fi
  if [ "$mode" = check ]; then
    # Every committed input on its own first, so a regression names its file.
    local inputs=()
    if [ -d "fuzz/corpus/$name" ]; then
      while IFS= read -r -d '' f; do inputs+=("$f"); done \
        < <(find "fuzz/corpus/$name" -type f -print0 | sort -z)
    fi
    if [ ${#inputs[@]} -gt 0 ]; then
      echo "-- replaying ${#inputs[@]} committed input(s)" >>"$log"
      "${norandom[@]}" "$exe" -timeout=25 -artifact_prefix="$artifacts/$name-" "${inputs[@]}" \
        >>"$log" 2>&1 || return 1
    fi
    # A fixed number of mutations from a fixed seed: the same on every machine, however fast.
    # A slow fuzzer names its own smaller number in fuzz/<Name>.runs.
    local runs=$amount
    if [ -f "fuzz/$name.runs" ]; then runs=$(tr -dc '0-9' <"fuzz/$name.runs"); fi
    # -reload=0: rereading the corpus folder is timed, and would make the runs differ.
    args+=(-seed="${WW_FUZZ_SEED:-1}" -runs="$runs" -reload=0)
  else
    args+=(-max_total_time="$amount")
  fi
  "${norandom[@]}" "$exe" "${args[@]}" "$corpus" >>"$log" 2>&1
}

# One line of figures from a finished log: executions, executions per second, coverage.
summary() {
  local log=$1 units rate done_line
  units=$(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}')
  rate=$(grep -E '^stat::average_exec_per_sec' "$log" | tail -n 1 | awk '{print $2}')
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  local cov ft corp
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
  corp=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$done_line")
  echo "   ${units:-?} executions, ${rate:-?} exec/s, cov: ${cov:-?} ft: ${ft:-?} corpus: ${corp:-?}"
}

report() {
  local name=$1 ok=$2
  if [ "$ok" -eq 0 ]; then
    echo "== $name"
    summary "$scratch/$name.log"
  else
    echo "!! $name failed; last lines of its log:" >&2
    tail -n 40 "$scratch/$name.log" >&2
    echo "!! crashing input kept under $artifacts/ (reproduce: $build/fuzz/$name <file>)" >&2
    failed+=("$name")
  fi
}

case $mode in
  check) what="replayed their corpus and ran their fixed mutations (seed ${WW_FUZZ_SEED:-1})" ;;
  *) what="ran ${amount}s" ;;
esac
failed=()
if [ "$mode" = parallel ]; then
  echo "== ${#names[@]} fuzzers side by side for ${amount}s"
  pids=()
  for name in "${names[@]}"; do
    run_one "$name" &
    pids+=($!)
  done
  for i in "${!names[@]}"; do
    ok=0
    wait "${pids[$i]}" || ok=1
    report "${names[$i]}" "$ok"
  done
else
  for name in "${names[@]}"; do
    ok=0
    run_one "$name" || ok=1
    report "$name" "$ok"
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: ${#names[@]} fuzzer(s) $what without a finding."
