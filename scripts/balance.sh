#!/usr/bin/env bash
# The balance table: seeded bot runs per gun at three progress levels (a fresh save, a middle
# one, everything bought), as win rate, median level time, kills and character level.
#
#   scripts/balance.sh [BUILD_DIR] [RUNS_PER_CELL] [JOBS]
#   scripts/balance.sh build/release 20 6
#
# Each run plays from its own copy of the progress level's save, so the cells never mix;
# the raw lines are kept in $BALANCE_OUT (default: a temporary folder) for a closer look.
set -euo pipefail

build="${1:-build/release}"
runs="${2:-20}"
jobs="${3:-6}"
game="$build/gunwake"
[[ -x "$game" ]] || { echo "balance: no $game; build it first (cmake --build --preset release)" >&2; exit 2; }
out="${BALANCE_OUT:-$(mktemp -d -t gunwake-balance-XXXXXX)}"
mkdir -p "$out"

# The three progress levels as save records; the bank starts empty at each.
declare -A saves=(
    [fresh]='{"money":0,"talentMoneySpent":0,"selectedGun":0,"talentLevel":[0,0,0,0,0,0,0,0,0,0],"gunLevel":[2,1,1]}'
    [middle]='{"money":0,"talentMoneySpent":0,"selectedGun":0,"talentLevel":[2,2,2,2,2,2,2,2,2,2],"gunLevel":[14,14,14]}'
    [all]='{"money":0,"talentMoneySpent":0,"selectedGun":0,"talentLevel":[5,5,5,5,5,5,5,5,5,5],"gunLevel":[51,51,51]}'
)
levels=(fresh middle all)
guns=(pistol shotgun crossbow)

export out game

tasks=()
for level in "${levels[@]}"; do
    for gun in "${guns[@]}"; do
        for seed in $(seq 1 "$runs"); do
            tasks+=("$level $gun $seed")
        done
    done
done
# Bash cannot export an associative array: each job gets the save text on its line instead.
printf '%s\n' "${tasks[@]}" | while read -r level gun seed; do
    printf '%s\t%s\t%s\t%s\n' "$level" "$gun" "$seed" "${saves[$level]}"
done | xargs -P "$jobs" -d '\n' -n 1 bash -c '
    IFS=$'"'"'\t'"'"' read -r level gun seed save <<<"$0"
    dir="$out/$level-$gun-$seed"
    rm -rf "$dir" && mkdir -p "$dir"
    "$game" save write "$dir/dat.sm" >/dev/null 2>&1 <<<"$save"
    "$game" --headless --autoplay --seed "$seed" --gun "$gun" --data-dir "$dir" 2>/dev/null |
        sed "s/^{/{\"progress\":\"$level\",/" >"$dir.json"
    rm -rf "$dir"'

cat "$out"/*.json >"$out/all.jsonl"
python3 - "$out/all.jsonl" <<'EOF'
import json, statistics, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
print(f"{'progress':8} {'gun':9} {'runs':>4} {'win %':>6} {'median s':>9} {'kills':>6} {'level':>6} {'1st up s':>8}")
for level in ("fresh", "middle", "all"):
    for gun in ("pistol", "shotgun", "crossbow"):
        cell = [r for r in rows if r["progress"] == level and r["gun"] == gun]
        if not cell:
            continue
        wins = sum(r["result"] == "complete" for r in cell)
        med = lambda k: statistics.median(r[k] for r in cell)
        print(f"{level:8} {gun:9} {len(cell):4d} {100.0 * wins / len(cell):6.1f} "
              f"{med('levelTime'):9.1f} {med('kills'):6.0f} {med('characterLevel'):6.0f} {med('firstLevelUp'):8.1f}")
EOF
echo "balance: lines in $out/all.jsonl"
