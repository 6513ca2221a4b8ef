#!/usr/bin/env bash
# The same seed plays the same battle natively and in WebAssembly: the bot's line (all
# but the wall time and memory) with the battle's state hash must be equal for every seed.
# Usage: tests/web/determinism.sh [NATIVE_GUNWAKE] [WEB_GUNWAKE_JS] [SEEDS]
#   defaults: build/release/gunwake, build/web/gunwake.js, 20 seeds (1..20);
#   GUNWAKE_TEST_JOBS battles at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "${1:-build/release/gunwake}")
web=$(realpath "${2:-build/web/gunwake.js}")
seeds=${3:-20}
jobs=${GUNWAKE_TEST_JOBS:-$(nproc)}
for f in "$native" "$web"; do
  [[ -f "$f" ]] || { echo "determinism: missing $f (build it first)" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run_one() {
  local kind=$1 seed=$2
  if [[ $kind == native ]]; then
    "$native" --headless --autoplay --seed "$seed"
  else
    # The wasm finds gunwake.wasm and gunwake.data beside its script.
    (cd "$(dirname "$web")" && node --no-experimental-fetch "$(basename "$web")" \
      --headless --autoplay --seed "$seed")
  fi
}
export -f run_one
export native web out

for seed in $(seq 1 "$seeds"); do
  echo "native $seed"
  echo "web $seed"
done | xargs -P "$jobs" -L1 bash -c \
  'run_one "$0" "$1" >"$out/$0-$1.txt" 2>"$out/$0-$1.err" || echo "$0 seed $1 exited $?" >>"$out/failures"'

# The fields that depend on the machine, not on the game (memory and what the process holds).
strip() { sed -E 's/"wallSeconds":[^,]*,//; s/"peakResidentKiB":[^,]*,//; s/,"(lobby|battle)":\{[^}]*\}//g'; }
passed=0
failed=0
for seed in $(seq 1 "$seeds"); do
  a=$(strip <"$out/native-$seed.txt")
  b=$(strip <"$out/web-$seed.txt")
  if [[ -n "$a" && "$a" == "$b" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "determinism: seed $seed differs" >&2
    echo "  native: $a" >&2
    echo "  web:    $b" >&2
  fi
done
if [[ -f "$out/failures" ]]; then
  cat "$out/failures" >&2
  for f in "$out"/*.err; do
    [[ -s "$f" ]] && { echo "== $(basename "$f")" >&2; tail -5 "$f" >&2; }
  done
  failed=$((failed + 1))
fi
echo "determinism: $passed passed, $failed failed"
((failed == 0))
