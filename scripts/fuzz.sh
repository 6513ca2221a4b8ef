#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang) and runs each on its seed corpus.
#
#   scripts/fuzz.sh                      every target for 2000 runs past its seeds (CI)
#   scripts/fuzz.sh --runs N [TARGET...]
#   scripts/fuzz.sh --time SECONDS [TARGET...]   for a longer hunt; the corpus grows in
#                                                build/fuzz/corpus/TARGET and is kept
#
# Seeds: tests/fuzz/corpus/TARGET, and for content_fuzz every file of content/ (the first
# line of an input names the file). A crash leaves its input in build/fuzz/artifacts/ and
# fails the run; add it to the seeds with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-runs=2000)
targets=()
while (($#)); do
    case $1 in
        --runs) limit=(-runs="$2"); shift 2 ;;
        --time) limit=(-max_total_time="$2"); shift 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(save_file_fuzz preferences_fuzz content_fuzz save_json_fuzz command_line_fuzz replay_fuzz)

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"

out=build/fuzz
mkdir -p "$out/artifacts"
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    corpus=$out/corpus/$name
    mkdir -p "$corpus"
    if [[ -d tests/fuzz/corpus/$name ]]; then
        cp -n tests/fuzz/corpus/"$name"/* "$corpus"/
    fi
    if [[ $name == content ]]; then
        (cd content && find . -name '*.json' | sed 's|^\./||') | while read -r relative; do
            { printf '%s\n' "$relative"; cat "content/$relative"; } >"$corpus/seed-${relative//\//-}"
        done
    fi
    echo "== fuzz $target (${limit[*]}) =="
    # Leaks are checked by the asan tests; here a slow input is what matters.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$out/fuzz/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$name-" "$corpus" 2>"$out/$name.log" ||
        { tail -40 "$out/$name.log"; echo "fuzz: $target failed; its input is in $out/artifacts/" >&2; exit 1; }
    grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units)' "$out/$name.log" | tail -2
done
