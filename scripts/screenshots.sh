#!/usr/bin/env bash
# Rebuilds the pictures of the main window: builds the program and the
# demo-document builder, runs the end-to-end test (which writes a picture at
# each step into <build>/e2e/screenshots) and copies the small ones the
# README shows into docs/screenshots. One command, safe to run again:
#
#   bash scripts/screenshots.sh            # builds in build/
#   BUILD_DIR=build-dev bash scripts/screenshots.sh
#
# Needs Xvfb, zip, openssl and python3 (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target lens-price-list demodoc
LOG="$BUILD/e2e/screenshots.log"
mkdir -p "$BUILD/e2e"
if ! bash tests/e2e/main_road_test.sh "$BUILD/bin/lens-price-list" "$BUILD/tools/demo_document/demodoc" \
    "$BUILD/e2e" >"$LOG" 2>&1; then
  cat "$LOG" >&2
  echo "screenshots.sh: the end-to-end run failed (log: $LOG); docs/screenshots left as they were" >&2
  exit 1
fi
mkdir -p docs/screenshots
cp "$BUILD"/e2e/screenshots/small/*.png docs/screenshots/
echo "Pictures of every step: $BUILD/e2e/screenshots"
ls -l docs/screenshots
