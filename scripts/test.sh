#!/usr/bin/env bash
# Installs what is needed, builds everything, runs the fuzz targets for a
# bounded time and then all tests. CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Debian's own interpreters and tools first (python3 with the packaged modules).
export PATH="/usr/bin:/bin:$PATH"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLPL_BUILD_TESTS=ON -DLPL_BUILD_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
ctest --test-dir build --parallel "$(nproc)" --output-on-failure --timeout 300
