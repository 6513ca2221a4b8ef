#!/usr/bin/env bash
# Builds the game (release) and runs it; extra arguments go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target gunwake
exec ./build/release/gunwake "$@"
