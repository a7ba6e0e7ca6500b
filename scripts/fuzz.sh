#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer, libraries instrumented too) in build-fuzz and runs
# each for a bounded time on a small generated seed corpus.
# Exits non-zero when a build fails or a target finds a crash.
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_BUILD_DIR build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${FUZZ_SECONDS:-60}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"
TARGETS=(zor_stream_fuzz)
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLPL_BUILD_FUZZ=ON -DLPL_BUILD_TESTS=OFF -DLPL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$SAN" >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]}" --parallel "$(nproc)"

# Seeds: small streams of every value kind, nested lists, a page record of
# the empty page, and a few broken ones.
seed_zor_stream() {
  local d="$1"
  printf '\x02\x7f\x03\x80\x00\x04\xff\x7f\xff\xff\x13\x00\x00\x00\x00\x01\x00\x00\x00' >"$d/ints"
  printf '\x05\x00\xd0\xcc\xcc\xcc\xcc\xcc\xcc\xfb\x3f\x15\x00\x00\x00\x00\x00\x00\xf8\x3f\x11\x00\x00\x00\x00\x00\x00\xf8\x3f' >"$d/floats"
  printf '\x06\x03abc\x0c\x04\x00\x00\x00\xe4bcd\x14\x05\x00\x00\x00H\xc3\xb6he\x12\x02\x00\x00\x00\xe5\x65\x2c\x67' >"$d/texts"
  printf '\x01\x06\x01a\x01\x08\x09\x00\x12\x00\x00\x00\x00\x00' >"$d/lists"
  printf '\x06\x11ZORContainerBegin\x01\x06\x12ZORContainerBegin2\x02\x05\x12\x00\x00\x00\x00\x02\x00\x12\x00\x00\x00\x00\x06\x0fZORContainerEnd\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$d/page"
  printf '\x0c\xff\xff\xff\x7fabc' >"$d/inflated"
  printf '\x12\xfe\xff\xff\xff' >"$d/negative"
}

status=0
for t in "${TARGETS[@]}"; do
  seeds="$BUILD/fuzz-seeds/$t"
  corpus="$BUILD/fuzz-corpus/$t"
  artifacts="$BUILD/fuzz-artifacts/$t/"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$artifacts"
  "seed_${t%_fuzz}" "$seeds"
  echo "fuzz.sh: running $t for ${SECONDS_PER_TARGET}s"
  if ! "$BUILD/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
      -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$BUILD/fuzz-$t.log" 2>&1; then
    echo "fuzz.sh: $t FAILED; log: $BUILD/fuzz-$t.log, inputs: $artifacts" >&2
    tail -n 40 "$BUILD/fuzz-$t.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$BUILD/fuzz-$t.log" || true
  fi
done
exit "$status"
