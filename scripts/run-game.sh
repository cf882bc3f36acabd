#!/usr/bin/env bash
# Starts the game. In a window when the build has one and a display is present; otherwise it
# says so and plays the demo scenario headless, printing what happens.
set -euo pipefail
bin=${1:-build/release/sandline}
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --help | grep -q -- "--window"; then
  # Exit code 2 means the window could not open (no usable display): fall back to headless.
  status=0
  "$bin" --window || status=$?
  if [ "$status" -ne 2 ]; then
    exit "$status"
  fi
fi

echo "No window available here (no display, or this build has no window yet)."
echo "Playing the demo scenario headless instead: assets/scenarios/demo.scn"
echo "Write your own scenarios as described in docs/scenarios.md, e.g.:"
echo "  $bin --headless --script assets/scenarios/demo.scn --data-dir /tmp/sandline-demo"
echo "Screenshots without a display: scripts/screenshots.sh $bin"
echo
data=$(mktemp -d /tmp/sandline-demo.XXXXXX)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --script assets/scenarios/demo.scn --data-dir "$data"
