#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it may not use. Dependencies point down
# only (docs: ARCHITECTURE, "Layers"):
#   engine/   -> engine
#   sdk/      -> engine, sdk
#   game/     -> engine, sdk, game
#   frontend/ -> engine, sdk, frontend
#   app/, tests/, bench/ may use everything and are not checked.
# Usage: scripts/check-layers.sh [SOURCE_ROOT]   (default: this checkout)
# Prints one line per offending include, "file:line: ...", and exits 1 when there is any.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if [[ ! -d "$root" ]]; then
    echo "check-layers: no such folder: $root" >&2
    exit 2
fi
cd "$root"

layers=(engine sdk game frontend app)
declare -A allowed=(
    [engine]="engine"
    [sdk]="engine sdk"
    [game]="engine sdk game"
    [frontend]="engine sdk frontend"
)

status=0
for layer in engine sdk game frontend; do
    [[ -d "$layer" ]] || continue
    for other in "${layers[@]}"; do
        if [[ " ${allowed[$layer]} " == *" $other "* ]]; then
            continue
        fi
        # Quoted and angled includes alike, with any spacing after the '#'.
        while IFS= read -r hit; do
            [[ -n "$hit" ]] || continue
            file="${hit%%:*}"
            rest="${hit#*:}"
            line="${rest%%:*}"
            echo "$file:$line: $layer/ may not include $other/ (it may use: ${allowed[$layer]})"
            status=1
        done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
                     "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$other/" "$layer" || true)
    done
done

if [[ $status -ne 0 ]]; then
    echo "check-layers: layers may only use the layers below them" >&2
fi
exit $status
