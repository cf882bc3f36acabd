#!/usr/bin/env bash
# Installs the Debian packages that Sandline needs and that are not yet on this machine.
# Idempotent and quiet: prints nothing when everything is present.
# Usage: scripts/install-deps.sh [window|fuzz]   "window" adds what scripts/window-test.sh needs,
# "fuzz" the clang and libFuzzer that scripts/fuzz.sh builds with.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libglm-dev libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)
case "${1:-}" in
  "") ;;
  # A virtual X screen, input, screenshots and comparisons, and a window manager's close request.
  window) packages+=(xvfb xdotool imagemagick python3-xlib) ;;
  # clang 19: the scene reader's lambdas capture structured bindings, which clang 14 cannot.
  fuzz) packages+=(clang-19 libclang-rt-19-dev) ;;
  *)
    echo "install-deps: unknown group \"$1\" (known: window, fuzz)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 3
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  sudo=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: not root and no usable sudo; run: sudo apt-get install ${missing[*]}" >&2
  exit 4
fi

echo "install-deps: installing ${missing[*]}" >&2
log=$(mktemp)
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  echo "install-deps: apt-get failed; its output follows" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 5
fi
rm -f "$log"
