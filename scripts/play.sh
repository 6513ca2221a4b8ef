#!/usr/bin/env bash
# Builds the game (release) and runs it; extra arguments go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "play: checking the Debian packages in scripts/packages.txt" >&2
bash scripts/setup.sh
if [[ ! -f build/release/build.ninja ]]; then
  echo "play: configuring the release build in build/release (first run only)" >&2
fi
cmake --preset release >/dev/null
echo "play: building the game (the first build takes a few minutes; later ones only what changed)" >&2
cmake --build --preset release --target gunwake
echo "play: starting build/release/gunwake $*" >&2
exec ./build/release/gunwake "$@"
