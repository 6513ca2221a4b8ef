#!/usr/bin/env bash
# Kills `gunwake save write` with SIGKILL at random moments of many writes, then checks
# that the save file always holds one whole record that was written (the one before the
# kill or the one it was writing), and that the next start leaves no temporary file.
#
#   tests/tools/save-kill-loop.sh [GUNWAKE] [KILLS]    (default build/dev/gunwake, 200)
#
# The game's own banking at the end of a battle goes through the same atomic write; once
# battles bank, the same loop runs on `gunwake --headless` battles.
set -euo pipefail
cd "$(dirname "$0")/../.."
gunwake=${1:-build/dev/gunwake}
kills=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file=$dir/dat.sm

record() {  # money → a whole record as JSON
    printf '{"money": %d, "talentMoneySpent": 0, "selectedGun": 0, ' "$1"
    printf '"talentLevel": [0,0,0,0,0,0,0,0,0,0], "gunLevel": [2,1,1]}\n'
}

# How long one whole write takes here, start-up included: the kills fall across it.
start=$(date +%s%N)
record 0 | "$gunwake" save write "$file"
span=$((($(date +%s%N) - start) / 1000000 + 1))
last=0 lost=0 mixed=0 killed=0 midwrite=0
for ((i = 1; i <= kills; ++i)); do
    record "$i" >"$dir/in.json"
    "$gunwake" save write "$file" <"$dir/in.json" 2>/dev/null &
    pid=$!
    # Anywhere from before the process starts to after it is done.
    sleep "$(printf '%d.%03d' $((RANDOM % span / 1000)) $((RANDOM % span % 1000)))"
    kill -9 "$pid" 2>/dev/null && killed=$((killed + 1)) || true
    wait "$pid" 2>/dev/null || true
    # A kill inside the write leaves its temporary file for the next writer to remove.
    [[ -n $(find "$dir" -name 'dat.sm.tmp*') ]] && midwrite=$((midwrite + 1))
    if ! shown=$("$gunwake" save show "$file" 2>/dev/null); then
        echo "kill $i: the save file does not read: $("$gunwake" save show "$file" 2>&1)" >&2
        lost=$((lost + 1))
        continue
    fi
    money=$(sed -n 's/.*"money": \([0-9]*\).*/\1/p' <<<"$shown")
    if [[ $money != "$last" && $money != "$i" ]]; then
        echo "kill $i: the file holds money $money, neither the old $last nor the new $i" >&2
        mixed=$((mixed + 1))
    fi
    last=$money
done
left=$(find "$dir" -name 'dat.sm.tmp*' | wc -l)
# The next start of the game: its boot removes the leftovers of killed writes.
"$gunwake" --headless --frames 1 --data-dir "$dir" >/dev/null 2>&1
after=$(find "$dir" -name 'dat.sm.tmp*' | wc -l)
echo "$kills writes ($span ms each), $killed killed while running, $midwrite inside the" \
    "write: $lost lost, $mixed mixed; $left temporary files left, $after after the next start"
((lost == 0 && mixed == 0 && after == 0))
