#!/usr/bin/env bash
# Builds and tests each named CMake preset, printing one line per preset, "PRESET: N passed, N
# failed", and the failing tests' output in full; the build's own output only when it fails.
# The closing line, "N passed, N failed", sums every preset (CI reads it).
# Usage: scripts/run-tests.sh [-j JOBS] PRESET...   Exits 1 when a build or a test failed.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
if [[ "${1:-}" == "-j" ]]; then
    jobs=$2
    shift 2
fi
if [[ $# -eq 0 ]]; then
    echo "run-tests: name at least one preset (debug, release, sanitize)" >&2
    exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
total_passed=0
total_failed=0
status=0
for preset in "$@"; do
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs"; } >"$log" 2>&1; then
        cat "$log"
        echo "$preset: the build failed"
        status=1
        total_failed=$((total_failed + 1))
        continue
    fi
    ctest --preset "$preset" -j "$jobs" --output-on-failure >"$log" 2>&1
    code=$?
    # ctest's summary: "100% tests passed, 0 tests failed out of 674".
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [[ -z "$summary" ]]; then
        cat "$log"
        echo "$preset: ctest ran no tests (exit code $code)"
        status=1
        total_failed=$((total_failed + 1))
        continue
    fi
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    count=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((count - failed))
    if [[ $failed -ne 0 || $code -ne 0 ]]; then
        # Everything but the passing tests' progress lines: the failures with their output.
        grep -vE '^ *Start +[0-9]+: | Passed +[0-9.]+ sec$' "$log"
        status=1
    fi
    echo "$preset: $passed passed, $failed failed"
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
done
echo "$total_passed passed, $total_failed failed"
exit $status
