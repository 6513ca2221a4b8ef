#!/bin/sh
# Runs the battle stress run on our engine and on the bare-Bullet reference side by side.
#   tests/bench/stress/compare.sh [E ...] [-n RUNS] [-- extra flags for both]
# Builds `stress` with the release preset into build/stress-release (BUILD_DIR overrides)
# and the reference through its own run.sh (FLOOR_DIR, default the shared/bench/floor-bullet
# folder beside this checkout).
# For each E, runs RUNS pairs (default 3), reference and ours in turn, prints every result
# line and then the median cpu_s of each and their ratio.
# OURS_FLAGS go to ours only, e.g. OURS_FLAGS=--crowd=grid for the crowd grid.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../../.." && pwd)
FLOOR_DIR=${FLOOR_DIR:-$ROOT/../shared/bench/floor-bullet}
BUILD_DIR=${BUILD_DIR:-$ROOT/build/stress-release}
RUNS=3
SIZES=""
EXTRA=""
while [ $# -gt 0 ]; do
  case "$1" in
    -n) RUNS=$2; shift 2 ;;
    --) shift; EXTRA="$*"; break ;;
    *) SIZES="$SIZES $1"; shift ;;
  esac
done
[ -n "$SIZES" ] || SIZES="600"
[ -x "$FLOOR_DIR/run.sh" ] || { echo "compare.sh: no reference run.sh in $FLOOR_DIR" >&2; exit 1; }

cmake --preset release -B "$BUILD_DIR" -S "$ROOT" >/dev/null
cmake --build "$BUILD_DIR" --target stress >/dev/null
OURS="$BUILD_DIR/tests/bench/stress/stress"
# Build the reference once up front, so its build never lands inside a timed pair.
"$FLOOR_DIR/run.sh" 60 --frames=1 >/dev/null

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
cpu() { sed -n 's/.* cpu_s=\([0-9.]*\).*/\1/p'; }

for E in $SIZES; do
  floor_cpu=""; ours_cpu=""
  i=0
  while [ $i -lt "$RUNS" ]; do
    # shellcheck disable=SC2086
    f=$("$FLOOR_DIR/run.sh" "$E" $EXTRA | tail -n 1)
    # shellcheck disable=SC2086
    o=$("$OURS" "$E" $EXTRA ${OURS_FLAGS:-} | tail -n 1)
    echo "$f"
    echo "$o"
    floor_cpu="$floor_cpu $(echo "$f" | cpu)"
    ours_cpu="$ours_cpu $(echo "$o" | cpu)"
    i=$((i + 1))
  done
  fm=$(for v in $floor_cpu; do echo "$v"; done | median)
  om=$(for v in $ours_cpu; do echo "$v"; done | median)
  echo "E=$E runs=$RUNS median cpu_s: reference $fm, ours $om, ratio $(awk -v a="$om" -v b="$fm" 'BEGIN {printf "%.2f", a / b}')"
done
