#!/usr/bin/env bash
# Measures the figures of docs/performance.md in one run, side by side, on the release build:
# a headless stunt race driven by the autopilot (as a multiple of real time, and its peak memory),
# the engine frame against its bare-loop floor, the Gameplay scene's load, a rendered stunt frame
# in the window's and the software path, and the window's peak memory (under Xvfb when there is no
# display; skipped with a note when neither is there). Prints a Markdown table.
#
# Usage: scripts/perf-report.sh [BUILD_DIR]   (default build/release; `make perf-report` builds it)
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
game=$build/sandline
bench=$build/sandline_bench
for file in "$game" "$bench"; do
    [[ -x "$file" ]] || { echo "perf-report: no $file (make release)" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/sandline-perf.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A display for the window's figures: the real one, else a virtual one.
display=()
if [[ -z "${DISPLAY:-}" ]]; then
    if command -v xvfb-run >/dev/null; then
        display=(xvfb-run -a -s "-screen 0 1920x1080x24")
    else
        display=(none)
    fi
fi

# The headless race: to the start line, then driven to its end. The runner reads the machine's
# clock on the line and again at the win/loss screen (`wall-clock`), so the figure is the race
# alone, without the start-up and the menus and their spread. to-start.scn is the first half
# alone, for the instruction counts of docs/performance.md (race.scn minus to-start.scn);
# PERF_KEEP_SCRIPTS=DIR keeps both there.
cat >"$work/to-start.scn" <<'EOF'
pref PrivacyShown "true"
pref StuntModeUnlocked "true"
pref StuntIntroDisplayed "true"
wait-until scene MainMenu within 10
set ModeManager.currentmode StuntDrift
call @/LoadingScreen.LoadScene "Gameplay"
wait-until scene Gameplay within 10
wait-until value StuntModeManager.startTime true within 40
print Time.frameCount
EOF
{
    cat "$work/to-start.scn"
    echo "wall-clock"
    echo "autopilot on"
    echo "wait-until active StuntModeManager.winLossScreen within 600"
    echo "wall-clock"
    echo "print Time.frameCount"
} >"$work/race.scn"
[[ -n "${PERF_KEEP_SCRIPTS:-}" ]] && cp "$work/to-start.scn" "$work/race.scn" "$PERF_KEEP_SCRIPTS"/

# The best of five: other work on the machine only ever adds time.
best=""
for attempt in 1 2 3 4 5; do
    rm -rf "$work/data"
    /usr/bin/time -f '%M' -o "$work/rss" "$game" --headless --script "$work/race.scn" --data-dir "$work/data" \
        >"$work/out" 2>/dev/null || { echo "perf-report: the race failed" >&2; exit 1; }
    took=$(awk '/^wall-clock /{c[n++]=$2} END{if (n == 2) printf "%.6f", c[1] - c[0]}' "$work/out")
    [[ -n "$took" ]] || { echo "perf-report: the race printed no two wall-clock lines" >&2; exit 1; }
    if [[ -z "$best" ]] || (($(echo "$took < $best" | bc -l))); then
        best=$took
        cp "$work/out" "$work/best.out"
        cp "$work/rss" "$work/best.rss"
    fi
done
frames=$(grep -E '^[0-9]+$' "$work/best.out" | tail -n 2 | tr '\n' ' ')
read -r first last <<<"$frames"
race_frames=$((last - first))
race_wall=$best
race_speed=$(echo "($race_frames / 60) / $race_wall" | bc -l)
headless_rss=$(($(tail -n 1 "$work/best.rss") / 1024))

# The benchmarks, in one process; the window's need a display.
filter='^(FrameWithThousandComponentsAndSequences|BareLoopOfThousandVirtualCalls|GameplaySceneLoad|BM_StuntFrame(Software|Window)/w:1280/h:720(/iterations:[0-9]+)?)$'
runner=()
[[ "${display[0]:-}" != none ]] && runner=("${display[@]}")
"${runner[@]}" "$bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/bench.json" 2>"$work/bench.err" ||
    { cat "$work/bench.err" >&2; exit 1; }
median() { # NAME -> "time unit" of its median, or "skipped: why"
    python3 - "$work/bench.json" "$1" <<'EOF'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
for run in runs:
    # A benchmark with a fixed iteration count carries it in its name ("/iterations:90").
    name = run["run_name"].split("/iterations:")[0]
    if name == sys.argv[2] and (run.get("aggregate_name") == "median" or run.get("error_occurred")):
        if run.get("error_occurred"):
            print("skipped: " + run.get("error_message", "?"))
        else:
            print(f'{run["real_time"]:.3f} {run["time_unit"]}')
        break
else:
    print("skipped: not run")
EOF
}
frame=$(median FrameWithThousandComponentsAndSequences)
bare=$(median BareLoopOfThousandVirtualCalls)
ratio=$(python3 -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.1f}')" "${frame%% *}" "${bare%% *}")
load=$(median GameplaySceneLoad)
software=$(median BM_StuntFrameSoftware/w:1280/h:720)
window=$(median BM_StuntFrameWindow/w:1280/h:720)

# The window's peak memory: ten seconds at the menu, then a close request (SIGTERM).
if [[ "${display[0]:-}" == none ]]; then
    window_rss="skipped: no display and no Xvfb"
else
    "${runner[@]}" /usr/bin/time -f '%M' -o "$work/window.rss" timeout -s TERM 10 "$game" --window \
        >/dev/null 2>&1
    window_rss="$(($(tail -n 1 "$work/window.rss") / 1024)) MB"
fi

cat <<EOF
| figure | measured |
|---|---|
| headless stunt race, autopilot, as a multiple of real time | $(printf '%.0f' "$race_speed")× ($race_frames frames in $(printf '%.3f' "$race_wall") s) |
| engine frame, 1,000 components and 1,000 waiting sequences | $frame |
| bare loop of 1,000 virtual calls | $bare |
| engine frame / bare loop | ${ratio}× |
| Gameplay scene load | $load |
| rendered stunt frame 1280×720, software path | $software |
| rendered stunt frame 1280×720, window's path$([[ -z "${DISPLAY:-}" ]] && echo " (Xvfb)") | $window |
| peak memory, headless stunt race | $headless_rss MB |
| peak memory, window at the menu$([[ -z "${DISPLAY:-}" ]] && echo " (Xvfb)") | $window_rss |
EOF
