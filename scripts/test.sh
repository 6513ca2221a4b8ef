#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [dev|asan|release]  (default dev)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
