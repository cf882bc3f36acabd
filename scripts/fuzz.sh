#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (the `fuzz` preset: clang, ASan, UBSan) and runs each one
# for FUZZ_SECONDS on a corpus seeded from the shipped files, kept under build/fuzz/corpus/ so that
# later runs start where earlier ones stopped.
#
# Usage: scripts/fuzz.sh [--ci] [TARGET...]     (TARGET: scene_reader, scenario_script, ...)
#   FUZZ_SECONDS  seconds per target (default 300; 20 with --ci)
#   FUZZ_JOBS     build jobs (default 4)
#
# Inputs under fuzz/known/TARGET/ are faults already on record, awaiting their fix: each is
# replayed first, and a crash the fuzzer finds again with the same signature (the sanitizer's
# verdict and the first frame in the game's own code; a stack overflow by its verdict alone)
# counts as known, not as a failure. Once a
# known input passes, its signature no longer excuses anything. Timeouts are listed (a script may
# legitimately wait for hours of game time) but fail nothing. Exits 1 on any other crash, leak or
# out-of-memory, naming the saved input.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

ci=false
if [[ "${1:-}" == "--ci" ]]; then
    ci=true
    shift
fi
seconds=${FUZZ_SECONDS:-$($ci && echo 20 || echo 300)}
jobs=${FUZZ_JOBS:-4}
build=build/fuzz
work=$build/run

scripts/install-deps.sh fuzz || exit $?
# The default llvm-symbolizer may be older than the compiler; without one, no frame has a name.
symbolizer=$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)
[[ -n "$symbolizer" ]] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs"; } >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: the build failed"
    exit 1
fi

all_targets=()
for binary in "$build"/fuzz/fuzz_*; do
    [[ -x "$binary" ]] && all_targets+=("$(basename "$binary" | sed 's/^fuzz_//')")
done
targets=("${@:-${all_targets[@]}}")

# Seeds: the shipped files each reader meets in a real run, copied afresh at every run.
seed() {
    local target=$1 dir=$2
    case "$target" in
    scene_reader) find assets/scenes assets/prefabs -name '*.json' -exec cp --backup=numbered -t "$dir" {} + ;;
    scenario_script)
        # The openings of the shipped scripts: their later lines play whole races, which would
        # leave the fuzzer a handful of inputs a minute.
        for file in tests/scenarios/*.scn assets/scenarios/*.scn; do
            head -n 12 "$file" >"$dir/$(basename "$file")"
        done
        ;;
    sdk_config | links_config | window_settings) cp -t "$dir" assets/config/*.json ;;
    preference_store)
        # A store as the game leaves it: made by a short run, so its schema is today's.
        local data
        data=$(mktemp -d)
        printf 'pref CashAmount 1500\npref PrivacyShown "true"\nframes 2\n' |
            build/fuzz/sandline --headless --script - --data-dir "$data" >/dev/null 2>&1
        [[ -f "$data/prefs.sqlite" ]] && cp "$data/prefs.sqlite" "$dir/prefs.sqlite"
        rm -rf "$data"
        : >"$dir/empty"
        ;;
    esac
}

# What a crash is: the sanitizer's kind of fault and the first frame in the game's own code.
signature() {
    local binary=$1 input=$2 output kind frame
    output=$("$binary" -timeout=30 -rss_limit_mb=2048 "$input" 2>&1)
    [[ $? -eq 0 ]] && return 0
    kind=$(grep -oE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-z-]+|runtime error: [a-z ]+|throwing an instance of .[^ ]+' <<<"$output" | head -n 1)
    frame=$(grep -E '^ *#[0-9]+ 0x[0-9a-f]+ in .* '"$root"'/(engine|sdk|game|frontend|app)/' <<<"$output" |
        head -n 1 | sed -E 's/^ *#[0-9]+ 0x[0-9a-f]+ in //; s/ \/.*$//; s/\(.*$//' | awk '{print $NF}')
    # A stack overflow's first frame is wherever the recursion happened to run out.
    [[ "$kind" == *stack-overflow ]] && frame="any frame"
    echo "${kind:-crash} @ ${frame:-?}"
}

status=0
for target in "${targets[@]}"; do
    binary=$build/fuzz/fuzz_$target
    if [[ ! -x "$binary" ]]; then
        echo "fuzz: no target \"$target\" (known: ${all_targets[*]})" >&2
        exit 2
    fi
    seeds=$work/$target/seeds
    artifacts=$work/$target/artifacts
    corpus=$build/corpus/$target
    rm -rf "$seeds" "$artifacts"
    mkdir -p "$seeds" "$artifacts" "$corpus"
    seed "$target" "$seeds"

    known=()
    for input in fuzz/known/"$target"/*; do
        [[ -f "$input" ]] || continue
        sig=$(signature "$binary" "$input")
        if [[ -n "$sig" ]]; then
            known+=("$sig")
            echo "fuzz: $target: known, still failing: $input ($sig)"
        else
            echo "fuzz: $target: known input passes now: $input"
        fi
    done

    max_len=()
    [[ $target == scenario_script ]] && max_len=(-max_len=1024)
    "$binary" "${max_len[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 \
        -max_total_time="$seconds" -artifact_prefix="$artifacts/" -close_fd_mask=3 \
        "$corpus" "$seeds" >"$log" 2>&1
    runs=$(grep -oE '#[0-9]+' "$log" | tail -n 1)

    found_new=0 found_known=0 timeouts=0
    for input in "$artifacts"/*; do
        [[ -f "$input" ]] || continue
        case "$(basename "$input")" in
        timeout-* | slow-unit-*)
            timeouts=$((timeouts + 1))
            echo "fuzz: $target: slow input (not a failure): $input"
            continue
            ;;
        esac
        sig=$(signature "$binary" "$input")
        [[ -z "$sig" ]] && continue # did not reproduce alone
        matched=false
        for k in "${known[@]}"; do
            [[ "$k" == "$sig" ]] && matched=true
        done
        if $matched; then
            found_known=$((found_known + 1))
        else
            found_new=$((found_new + 1))
            echo "fuzz: $target: NEW fault: $sig"
            echo "fuzz: $target:   input: $input   replay: $binary $input"
        fi
    done
    echo "fuzz: $target: ${seconds} s, ${runs:-#0} runs, $found_new new faults, $found_known known, $timeouts slow"
    [[ $found_new -gt 0 ]] && status=1
done
exit $status
