#!/usr/bin/env bash
# Frame times of the same battle in the desktop build under Mesa's llvmpipe (an X server in
# memory, xvfb-run) and in the browser build under headless Chromium, at the same sizes in
# pixels: the bot plays seed 1 at fixed game time, a crowd joins two seconds into the
# battle, and each build's --frame-times line is kept. Prints one JSON line per run and a
# table. Timings on a shared machine are noisy: compare runs made together.
# Usage: tests/web/frame-times.sh [SIZE ...]   (default 390x844 1280x720; crowds 60, 600)
set -euo pipefail
cd "$(dirname "$0")/../.."
sizes=("$@")
((${#sizes[@]})) || sizes=(390x844 1280x720)
crowds=(60 600)
frames=${GUNWAKE_FRAMES:-700}
native=build/release/gunwake
[[ -x $native && -f build/web/gunwake.js ]] || { echo "frame-times: build release and web first" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for size in "${sizes[@]}"; do
  for crowd in "${crowds[@]}"; do
    line=$(xvfb-run -a -s "-screen 0 1600x1200x24" "$native" --autoplay --seed 1 --fast-forward 1 \
      --window "$size" --crowd "$crowd" --crowd-at 120 --frame-times --frames "$frames" 2>/dev/null |
      grep '"frameTimes"')
    echo "{\"build\":\"desktop\",\"size\":\"$size\",\"crowd\":$crowd,${line:1}" | tee -a "$out"
  done
done
(cd tests/web && node frame-times.mjs ../../build/web "${sizes[@]}" --frames "$frames") | tee -a "$out"
echo
printf '%-8s %-9s %5s %9s | %12s %12s | %12s %12s\n' build size crowd enemies \
  'shown med' 'shown p95' 'tick med' 'tick p95'
python3 - "$out" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    if not line.startswith('{'):
        continue
    r = json.loads(line)
    t = r['frameTimes']
    e = t['enemies']
    print(f"{r['build']:<8} {r['size']:<9} {r['crowd']:>5} {e['min']:>4}-{e['max']:<4} | "
          f"{t['shownMs']['median']:>9.1f} ms {t['shownMs']['p95']:>9.1f} ms | "
          f"{t['tickMs']['median']:>9.1f} ms {t['tickMs']['p95']:>9.1f} ms")
PY
