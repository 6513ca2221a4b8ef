#!/usr/bin/env bash
# The browser build's checks: builds it (scripts/web.sh, dependencies cached outside the
# clone), compares 20 seeded bot battles with the native release build, and plays the
# page in headless Chromium. Needs build/release/gunwake (scripts/test.sh release).
# Usage: tests/web/run.sh [determinism|browser|all]   (default all)
set -euo pipefail
cd "$(dirname "$0")/../.."
what=${1:-all}
seconds() { date +%s; }

t0=$(seconds)
bash scripts/web.sh
echo "web: build took $(($(seconds) - t0)) s"

if [[ $what == all || $what == determinism ]]; then
  # Always brought up to date: a stale native build would differ from a fresh wasm one.
  cmake --preset release >/dev/null
  cmake --build --preset release --target gunwake
  t0=$(seconds)
  bash tests/web/determinism.sh build/release/gunwake build/web/gunwake.js 20
  echo "web: determinism took $(($(seconds) - t0)) s"
fi

if [[ $what == all || $what == browser ]]; then
  t0=$(seconds)
  # npm's cache lives outside the clone, so a second run installs from it.
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node tests/web/browser-test.mjs build/web
  echo "web: browser test took $(($(seconds) - t0)) s"
fi
