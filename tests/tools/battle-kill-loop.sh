#!/usr/bin/env bash
# Kills headless battles with SIGKILL at random moments around their end, where the level
# reward is banked into the save file, and checks after each kill that the file holds a
# whole record with the bank either before or after that battle's reward, never lost or
# mixed; the next start must leave no temporary file.
#
#   tests/tools/battle-kill-loop.sh [GUNWAKE] [KILLS] [SEED]
#       (default build/release/gunwake, 20 kills, seed 3)
#
# Every battle starts from the same save with an empty bank (so the bot has nothing to spend
# in the lobby) and one seed plays the same battle every time: after a kill the file must
# read and hold either that empty bank or the one battle's reward, nothing else.
set -euo pipefail
cd "$(dirname "$0")/../.."
gunwake=${1:-build/release/gunwake}
kills=${2:-20}
seed=${3:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

bank() {  # the save's money, or nothing when it does not read
    "$gunwake" save show "$dir/dat.sm" 2>/dev/null | sed -n 's/.*"money": \([0-9]*\).*/\1/p'
}
args=(--headless --autoplay --seed "$seed" --data-dir "$dir")
base="$dir/base.sm"
echo '{"money": 0, "talentMoneySpent": 0, "selectedGun": 0,
       "talentLevel": [0,0,0,0,0,0,0,0,0,0], "gunLevel": [2,1,1]}' |
    "$gunwake" save write "$base" >/dev/null

# One whole battle: how long it takes and what it banks.
cp "$base" "$dir/dat.sm"
start=$(date +%s%N)
"$gunwake" "${args[@]}" >/dev/null 2>&1
span=$((($(date +%s%N) - start) / 1000000))
reward=$(bank)
[[ -n $reward && $reward -gt 0 ]] || { echo "the battle banked nothing" >&2; exit 1; }
lost=0 mixed=0 banked=0
for ((i = 1; i <= kills; ++i)); do
    cp "$base" "$dir/dat.sm"
    # The game itself in the background (not a shell around it), so the kill reaches it.
    "$gunwake" "${args[@]}" >/dev/null 2>&1 &
    pid=$!
    # Across the last tenth of the battle and a little past its end.
    sleep "$(awk -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.3f", s * (0.9 + 0.15 * r / 32768) / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    money=$(bank)
    if [[ -z $money ]]; then
        echo "kill $i: the save file does not read" >&2
        lost=$((lost + 1))
        continue
    fi
    if [[ $money != 0 && $money != "$reward" ]]; then
        echo "kill $i: bank $money, neither 0 nor $reward" >&2
        mixed=$((mixed + 1))
    fi
    [[ $money != 0 ]] && banked=$((banked + 1))
done
left=$(find "$dir" -name 'dat.sm.tmp*' | wc -l)
"$gunwake" --headless --frames 1 --data-dir "$dir" >/dev/null 2>&1
after=$(find "$dir" -name 'dat.sm.tmp*' | wc -l)
echo "$kills battles of $span ms killed around their end, $banked banked before the kill:" \
    "$lost lost, $mixed mixed; $left temporary files left, $after after the next start"
((lost == 0 && mixed == 0 && after == 0))
