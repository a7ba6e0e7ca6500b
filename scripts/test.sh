#!/usr/bin/env bash
# Installs what is needed, builds the libraries, tools, tests and benchmarks,
# runs the fuzz targets for a bounded time and then all tests; then builds
# the libraries and tests a second time with every cache checked
# (LPL_CHECK_CACHES: each cache hit is recomputed without the cache) and runs
# all tests again. At the end a table gives each phase's time; the closing
# summary of the last test run stays the last thing printed.
#
# The CI build is optimised as a developer's RelWithDebInfo build (-O2) but
# carries no debug information: that keeps compiling and, above all, linking
# the large test programs cheap. It is a unity build (LPL_UNITY_BUILD: each
# target's sources compile in batches), which about halves the compiler's
# work from an empty compiler cache. Folders: build-ci, build-ci-check and
# build-fuzz (a developer's build/ is left alone).
#   LPL_JOBS       parallel jobs for builds, fuzzing and tests (default: nproc)
#   FUZZ_SECONDS   seconds per fuzz target (default 60; see scripts/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS="${LPL_JOBS:-$(nproc)}"
BUILD=build-ci
CHECK_BUILD=build-ci-check
CI_FLAGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DLPL_UNITY_BUILD=ON)
CTEST_ARGS=(--parallel "$JOBS" --output-on-failure --timeout 300)

# ---- phase times: wall clock and the CPU time of the finished child processes
PHASES=()
phase_start() {
  PHASE_NAME="$1"
  PHASE_T0=$(date +%s.%N)
  children_cpu
  PHASE_C0=$CPU_NOW
}
phase_end() {
  local t1
  t1=$(date +%s.%N)
  children_cpu
  PHASES+=("$(row "$PHASE_NAME" "$PHASE_T0" "$t1" "$PHASE_C0" "$CPU_NOW")")
  PHASE_NAME=""
}
# One line of the table: name, wall and CPU minutes from start and end seconds.
row() {
  awk -v n="$1" -v t0="$2" -v t1="$3" -v c0="$4" -v c1="$5" \
    'BEGIN { printf "%-22s %8.1f %9.1f", n, (t1 - t0) / 60, (c1 - c0) / 60 }'
}
# CPU_NOW: user plus system seconds of all children waited for so far, from
# bash's `times` run in this shell (in a pipe or $(...) it would see a
# subshell's children).
CPU_FILE=$(mktemp)
children_cpu() {
  times >"$CPU_FILE"
  CPU_NOW=$(sed -n 2p "$CPU_FILE" | awk '{
    s = 0
    for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); s += p[1] * 60 + p[2] }
    printf "%.2f", s }')
}
print_phases() {
  echo
  echo "Phase times on $JOBS jobs (minutes; CPU = user + system of the phase's processes)"
  printf '%-22s %8s %9s\n' phase wall CPU
  local p
  for p in "${PHASES[@]}"; do echo "$p"; done
  echo "$TOTAL_LINE"
}
RUN_T0=$(date +%s.%N)
total_line() {
  children_cpu
  TOTAL_LINE=$(row total "$RUN_T0" "$(date +%s.%N)" 0 "$CPU_NOW")
}
# On a failure outside the test runs: the table, then what failed, last.
on_exit() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "${PHASE_NAME:-}" ]; then
    total_line
    print_phases
    echo "test.sh: phase \"$PHASE_NAME\" failed" >&2
  fi
  rm -f "$CPU_FILE"
}
trap on_exit EXIT

# Runs ctest in a build folder, keeping its output for the closing summary.
run_tests() {
  local dir="$1" status=0
  ctest --test-dir "$dir" "${CTEST_ARGS[@]}" 2>&1 | tee "$dir/ctest-output.log" || status=$?
  return "$status"
}
# CTest's closing lines: from the "tests passed" line to the end.
ctest_summary() {
  sed -n '/% tests passed, /,$p' "$1/ctest-output.log"
}
# The table, then the closing summary of the test run in $1; exits with $2.
finish() {
  PHASE_NAME=""
  total_line
  print_phases
  echo
  ctest_summary "$1"
  exit "$2"
}

phase_start "set-up"
bash scripts/setup.sh
# Debian's own interpreters and tools first (python3 with the packaged modules).
export PATH="/usr/bin:/bin:$PATH"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so that the two CI builds (and clones in
# other places) share cached objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# The libraries and tests compile with precompiled headers: the compiler
# cache serves them only with these (it cannot see inside the header).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
phase_end

phase_start "include check"
bash scripts/check_includes.sh
phase_end

phase_start "build"
cmake -S . -B "$BUILD" "${CI_FLAGS[@]}" -DLPL_BUILD_TESTS=ON -DLPL_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "$JOBS"
phase_end

phase_start "fuzz build"
FUZZ_JOBS="$JOBS" bash scripts/fuzz.sh build
phase_end

phase_start "fuzz runs"
FUZZ_JOBS="$JOBS" FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh run
phase_end

phase_start "tests"
status=0
run_tests "$BUILD" || status=$?
phase_end
if [ "$status" -ne 0 ]; then
  finish "$BUILD" "$status"
fi

# The cache-check build: no benchmarks, its own folder, and of the tests only
# the programs that link a library with caches. Only the sources that read
# the switch compile again; the other sources, the test sources among them,
# come from the compiler cache, filled by the build above. Until the project has the option, CMake only warns that the
# variable is unused and this build equals the one above.
phase_start "cache-check build"
mkdir -p "$CHECK_BUILD"
if ! grep -q "LPL_CHECK_CACHES" CMakeLists.txt; then
  echo "test.sh: the project has no LPL_CHECK_CACHES option yet: the cache-check build equals the first"
fi
cmake -S . -B "$CHECK_BUILD" "${CI_FLAGS[@]}" -DLPL_BUILD_TESTS=ON -DLPL_BUILD_BENCH=OFF \
  -DLPL_CHECK_CACHES=ON >/dev/null 2>"$CHECK_BUILD/configure.log" || {
  cat "$CHECK_BUILD/configure.log" >&2
  exit 1
}
cmake --build "$CHECK_BUILD" --parallel "$JOBS"
phase_end

phase_start "cache-check tests"
status=0
run_tests "$CHECK_BUILD" || status=$?
phase_end
finish "$CHECK_BUILD" "$status"
