#!/usr/bin/env bash
# Takes the screenshots that README.md shows: plays assets/scenarios/screenshots.scn headless (no
# display needed) on a fresh data folder, writing PNGs into docs/images/.
# Usage: scripts/screenshots.sh [path/to/sandline] [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/sandline}
size=${2:-1280x720}
if [ ! -x "$bin" ]; then
  echo "screenshots: $bin not found; build it first (make release)" >&2
  exit 2
fi
data=$(mktemp -d /tmp/sandline-shots.XXXXXX)
trap 'rm -rf "$data"' EXIT
mkdir -p docs/images
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$bin" --headless --script assets/scenarios/screenshots.scn --data-dir "$data" --size "$size"
echo "screenshots: written to docs/images/"
