#!/usr/bin/env bash
# Rebuilds the pictures of the main window: builds the program and the
# demo-document builder in build/, runs the end-to-end test (which writes a
# picture at each step into build/e2e/screenshots) and copies the small
# ones the README shows into docs/screenshots.
#
#   bash scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lens-price-list demodoc
bash tests/e2e/main_road_test.sh build/bin/lens-price-list build/tools/demo_document/demodoc build/e2e >/dev/null
mkdir -p docs/screenshots
cp build/e2e/screenshots/small/*.png docs/screenshots/
ls -l build/e2e/screenshots docs/screenshots
