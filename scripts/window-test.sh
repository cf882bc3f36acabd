#!/usr/bin/env bash
# Plays the real game window on a virtual X screen as a player would: the main menu, the mode
# selection, the garage and back, the stunt race through the garage's select button, the race
# driven with the keyboard, the pause panel, and the window manager's close. Each screen is checked
# against the same screen rendered headless at the same size; the game's log, its analytics, its
# exit code and the preference store are checked after the close.
# Usage: scripts/window-test.sh [path/to/sandline]
# Environment: WINDOW_TEST_TIMEOUT (seconds for the whole run, 300 by default), WINDOW_TEST_KEEP=1
# keeps the working folder after a pass. Exits 0 on a pass, 1 on a failure, 2 when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/sandline}
if [ ! -x "$bin" ]; then
  echo "window-test: $bin not found; build it first (make game)" >&2
  exit 2
fi
bin=$(realpath "$bin")
scripts/install-deps.sh window

readonly width=1280 height=720
readonly limit=${WINDOW_TEST_TIMEOUT:-300}
readonly deadline=$((SECONDS + limit))
# A screen counts as shown when every checked region's mean colour is within this many levels
# (of 255, per channel) of the headless picture; the screens of the walk differ by far more.
readonly tolerance=10
# python3-xlib installs for the system's Python, whatever python3 comes first on PATH.
readonly python=/usr/bin/python3

work=$(mktemp -d "${TMPDIR:-/tmp}/sandline-window-test.XXXXXX")
shots=$work/screenshots
reference=$work/reference
data=$work/data
mkdir -p "$shots" "$reference" "$data" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

xvfb=""
game=""
passed=false
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  if [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  if $passed && [ "${WINDOW_TEST_KEEP:-0}" != 1 ]; then
    rm -rf "$work"
  fi
}
trap finish EXIT

fail() {
  echo "window-test: FAILED: $*" >&2
  if [ -s "$work/game.out" ]; then
    echo "window-test: the game's last output lines:" >&2
    tail -n 15 "$work/game.out" | sed 's/^/  /' >&2
  fi
  echo "window-test: screenshots in $shots, the headless pictures in $reference, the game's data" \
    "folder in $data" >&2
  exit 1
}

# Every wait checks this, so no step can outlast the run's limit.
check_deadline() {
  [ "$SECONDS" -lt "$deadline" ] || fail "the run took longer than ${limit} s (WINDOW_TEST_TIMEOUT)"
}

# At most $1 seconds, and never past the run's deadline (at least one, so a wait still looks once).
bounded() {
  local left=$((deadline - SECONDS))
  [ "$left" -ge 1 ] || left=1
  [ "$1" -lt "$left" ] && echo "$1" || echo "$left"
}

# The player sees nothing of a game that has gone: every wait stops at once then.
game_alive() {
  check_deadline
  if ! kill -0 "$game" 2>/dev/null; then
    local code=0
    wait "$game" || code=$?
    game=""
    fail "the game exited early (exit code $code)"
  fi
}

# ---- The layout and the pictures, asked of the game itself -------------------------------------
# A headless run at the window's size walks the same screens, prints each control's screen
# rectangle (RectTransform.screenRect: x, y, width, height in pixels from the top left) and renders
# each screen. Clicks go to those rectangles' centres; the window's screens are compared with those
# pictures. The four prefs make a returning player: the stunt mode open, its intro seen, so its
# button leads through the garage.
returning_player=(
  'pref StuntModeUnlocked "true"'
  'pref NewModeArivedDisplayed "true"'
  'pref StuntIntroDisplayed "true"'
  'pref PrivacyShown "true"'
)
scenario=("${returning_player[@]}")
rect_names=()
step() { scenario+=("$*"); }
rect() {
  rect_names+=("$1")
  scenario+=("print $2.screenRect")
}

step "wait-until scene MainMenu within 20"
# The start-up's app-open ad covers the menu until the stand-in's player closes it (3 s): the
# reference pictures show each screen once its ads are gone, as the window's checks wait for.
step "wait 4"
rect play MainMenu.playButton
rect garage @/MenuCanvas/MainPanel/GarageButton
step "screenshot $reference/menu.png"
step "click MainMenu.playButton"
step "wait 0.5"
rect stunt @/MenuCanvas/ModeSelection/StuntButton
rect modes_back @/MenuCanvas/ModeSelection/BackButton
step "screenshot $reference/modes.png"
step "click @/MenuCanvas/ModeSelection/BackButton"
step "click @/MenuCanvas/MainPanel/GarageButton"
step "wait 0.5"
rect select CarSelectionManager.selectCarBtn
rect garage_back CarSelectionManager.backBtn
step "screenshot $reference/garage.png"
step "click CarSelectionManager.backBtn"
step "click MainMenu.playButton"
step "click @/MenuCanvas/ModeSelection/StuntButton"
step "wait 0.5"
step "click CarSelectionManager.selectCarBtn"
step "wait-until scene Gameplay within 20"
step "wait-until value StuntModeManager.startTime true within 30"
rect pause_button @/StuntModeRoot/StuntUi/Hud/PauseButton
rect steer_left @/StuntModeRoot/StuntUi/DrivingControlsCanvas/Left
rect countdown @/StuntModeRoot/StuntUi/Screen321/Plate
step "screenshot $reference/race.png"
step "key escape"
step "wait 4"
rect resume @/StuntModeRoot/StuntUi/PausePanel/ResumeButton
rect pause_menu @/StuntModeRoot/StuntUi/PausePanel/MenuButton
step "screenshot $reference/pause.png"

headless() { # DATA_DIR OUTPUT, the script on standard input
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "$(bounded 120)" \
    "$bin" --headless --script - --data-dir "$1" --size "${width}x${height}" >"$2" 2>"$2.log"
}

printf '%s\n' "${scenario[@]}" >"$reference/walk.scn"
headless "$work/reference-data" "$reference/walk.out" <"$reference/walk.scn" ||
  fail "the headless walk through the same screens failed; see $reference/walk.out.log"
mapfile -t printed <"$reference/walk.out"
[ "${#printed[@]}" -eq "${#rect_names[@]}" ] ||
  fail "the headless walk printed ${#printed[@]} rectangles, ${#rect_names[@]} expected"
declare -A center region
for i in "${!rect_names[@]}"; do
  read -r x y w h <<<"$(tr -d '[]' <<<"${printed[$i]}" | tr ',' ' ')"
  center[${rect_names[$i]}]=$(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
    'BEGIN { printf "%d %d", x + w / 2, y + h / 2 }')
  # The inner part of a control: its face and label, not its rim, shadow or focus ring.
  region[${rect_names[$i]}]=$(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
    'BEGIN { printf "%dx%d+%d+%d", w * 0.6, h * 0.5, x + w * 0.2, y + h * 0.25 }')
done

# The window's data folder holds the returning player's store, and nothing else of that run.
printf '%s\n' "${returning_player[@]}" "frames 1" |
  headless "$work/seed-data" "$work/seed.out" || fail "preparing the store failed; see $work/seed.out.log"
cp "$work/seed-data/prefs.sqlite" "$data/prefs.sqlite"

# ---- The X screen and the window ---------------------------------------------------------------
# Nothing of the real user's is read or written: the window keeps window.json under this HOME.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy # no sound card on a CI machine; the mix still runs

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start; see $work/xvfb.log"
  check_deadline
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

xdo() { timeout 20 xdotool "$@" || fail "xdotool $* failed"; }

# --log-always: the ad manager switches the log off on its first frame; the checks read it.
"$bin" --window --log-always --data-dir "$data" >"$work/game.out" 2>&1 &
game=$!
window=$(timeout "$(bounded 60)" xdotool search --sync --onlyvisible --pid "$game" --name '^Sandline$' |
  head -n 1) || true
[ -n "$window" ] || { game_alive; fail "no window of the game appeared within 60 s"; }
geometry=$(xdo getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
[ "$geometry" = "${width}x${height}" ] ||
  fail "the window is $geometry, not ${width}x${height}: the headless layout would not apply"

# ---- What a player does and sees ---------------------------------------------------------------
# No window manager gives the focus here; the keys go to the window that holds it.
xdo windowfocus "$window"

shoot() { # NAME: the whole X screen
  timeout 20 import -window root "$shots/$1.png" || fail "cannot take a screenshot of the X screen"
}

mean_colour() { # FILE GEOMETRY: "R G B", 0..255
  convert "$1" -crop "$2" +repage -scale '1x1!' -depth 8 \
    -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# Empty when every named control's region looks as in the headless picture, else what differs.
mismatch() { # SCREEN CONTROL...
  local screen=$1 name seen want
  shift
  for name in "$@"; do
    seen=$(mean_colour "$shots/$screen.png" "${region[$name]}")
    want=$(mean_colour "$reference/$screen.png" "${region[$name]}")
    if ! awk -v a="$seen" -v b="$want" -v t="$tolerance" 'BEGIN {
        split(a, p, " "); split(b, q, " ");
        for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d > t || -d > t) exit 1 } }'; then
      echo "$name at ${region[$name]} is $seen, headless $want"
      return
    fi
  done
}

# Waits until the window shows SCREEN (its controls' regions as headless), within SECONDS.
expect_screen() { # SCREEN SECONDS CONTROL...
  local screen=$1 until=$((SECONDS + $(bounded "$2"))) differs
  shift 2
  # The pointer rests where no control is, so no hover tint shows in the pictures.
  xdo mousemove --window "$window" 2 $((height - 2))
  while :; do
    game_alive
    shoot "$screen"
    differs=$(mismatch "$screen" "$@")
    [ -z "$differs" ] && return
    [ "$SECONDS" -lt "$until" ] || fail "the $screen screen did not show: $differs"
    sleep 0.25
  done
}

click() { # CONTROL: pressed and released at its centre, with a beat between, as a hand does
  local x y
  read -r x y <<<"${center[$1]}"
  xdo mousemove --window "$window" "$x" "$y"
  sleep 0.15
  xdo mousedown 1
  sleep 0.1
  xdo mouseup 1
}

log_since_start() { # the log of this start only: from the last start mark on
  awk '/^--- sandline .* started / { n = 0; delete lines } { lines[n++] = $0 }
       END { for (i = 0; i < n; i++) print lines[i] }' "$data/sandline.log" 2>/dev/null
}

expect_log() { # TEXT SECONDS
  local until=$((SECONDS + $(bounded "$2")))
  until log_since_start | grep -qF "$1"; do
    game_alive
    [ "$SECONDS" -lt "$until" ] || fail "the log has no \"$1\" after $2 s"
    sleep 0.2
  done
}

expect_log "opened scene MainMenu" 60
expect_screen menu 30 play garage

click play
expect_screen modes 15 stunt modes_back
click modes_back
expect_screen menu 15 play garage

click garage
expect_screen garage 15 select garage_back
click garage_back
expect_screen menu 15 play garage

click play
expect_screen modes 15 stunt modes_back
click stunt
expect_screen garage 15 select garage_back
click select
expect_log "opened scene Gameplay" 60
expect_screen race 60 pause_button steer_left

# The countdown's plate leaves the middle of the picture when the race starts: then it looks as
# the headless race at its start, both cars still on the line.
cp "$reference/race.png" "$reference/race-started.png"
expect_screen race-started 60 countdown
shoot standing

# How much of the picture changed: pixels off by more than 10 %, in ten-thousandths of the picture.
moved() { # FILE_A FILE_B
  local changed
  changed=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  awk -v n="$changed" -v all=$((width * height)) 'BEGIN { printf "%d", 10000 * (n + 0) / all }'
}
# Standing, only the other car driving off, the clock and the speed readout change the picture
# (about 30 of 10000); under a car that drives, the sand and the road scroll as the camera follows
# it (twice that after half a second, and growing).
sleep 1
shoot still
standing_share=$(moved "$shots/standing.png" "$shots/still.png")
driven_share=$((2 * standing_share > 50 ? 2 * standing_share : 50))

xdo keydown Up
until=$((SECONDS + $(bounded 15)))
while :; do
  game_alive
  shoot driving
  share=$(moved "$shots/still.png" "$shots/driving.png")
  [ "$share" -gt "$driven_share" ] && break
  [ "$SECONDS" -lt "$until" ] ||
    fail "with Up held the picture changed by $share of 10000 (standing $standing_share): the car did not drive"
  sleep 0.25
done
xdo keydown Left space
sleep 0.6
xdo keyup Left space
xdo keydown Right
sleep 0.6
xdo keyup Right Up
shoot race-driven
share=$(moved "$shots/driving.png" "$shots/race-driven.png")
[ "$share" -gt "$driven_share" ] ||
  fail "while the car was steered the picture changed by $share of 10000 (standing $standing_share)"

xdo key Escape
expect_screen pause 15 resume pause_menu

# A window manager's close button: WM_DELETE_WINDOW in a WM_PROTOCOLS message, which SDL turns
# into its quit event. (xdotool's windowclose and windowkill destroy the window or the client.)
"$python" - "$window" <<'EOF' || fail "cannot send the close request to the window"
import sys
from Xlib import X, display, protocol
x = display.Display()
window = x.create_resource_object("window", int(sys.argv[1]))
delete = x.intern_atom("WM_DELETE_WINDOW")
if delete not in (window.get_wm_protocols() or []):
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = protocol.event.ClientMessage(window=window, client_type=x.intern_atom("WM_PROTOCOLS"),
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
x.flush()
EOF
until=$((SECONDS + 10))
while kill -0 "$game" 2>/dev/null; do
  [ "$SECONDS" -lt "$until" ] || fail "the game was still running 10 s after the window's close"
  sleep 0.1
done
code=0
wait "$game" || code=$?
game=""
[ "$code" -eq 0 ] || fail "the game exited with code $code after the window's close"

# ---- After the close ---------------------------------------------------------------------------
log=$(log_since_start)
scenes=$(grep -oE 'opened scene [A-Za-z]+' <<<"$log" | awk '{ print $3 }' | paste -sd ' ')
[ "$scenes" = "Splash MainMenu Gameplay" ] ||
  fail "the log shows the scenes \"$scenes\", not \"Splash MainMenu Gameplay\""
# The game's standard error holds every log line, also those written before the log file opens.
if grep -q '\[error\]' "$work/game.out"; then
  fail "the game logged errors: $(grep '\[error\]' "$work/game.out" | head -n 3 | paste -sd '|')"
fi
for event in '"name":"CarSelectBackToMainMenu"' '"name":"CarSelectBtnPress"' \
  '"status":"start","level":"StuntMode"' '"name":"StuntMode_Paused"'; do
  grep -qF "$event" "$data/analytics.jsonl" 2>/dev/null ||
    fail "the analytics have no $event: a click or key did not reach the game"
done
for leftover in prefs.sqlite-wal prefs.sqlite-shm prefs.sqlite-journal; do
  [ ! -e "$data/$leftover" ] || fail "the store was not closed cleanly: $data/$leftover is left"
done
[ -s "$XDG_CONFIG_HOME/sandline/window.json" ] ||
  fail "the window did not save its settings in $XDG_CONFIG_HOME/sandline/window.json"

# A glyph atlas that fills drops characters from the HUD for a frame: a player sees it.
if grep -q 'glyph texture' "$work/game.out"; then
  fail "the glyph texture filled up during the walk: $(grep 'glyph texture' "$work/game.out" | head -n 1)"
fi
renderer="accelerated"
grep -q "no accelerated drawing" "$work/game.out" && renderer="software" # no GL: expected
# Warnings do not fail the run, but a reader of CI's output should see them.
warnings=$(grep '\[warning\]' "$work/game.out" | grep -v "no accelerated drawing" || true)
if [ -n "$warnings" ]; then
  echo "window-test: the game warned:"
  awk '{ print "  " $0 }' <<<"$warnings"
fi
passed=true
echo "window-test: ok (menu, modes, garage, race, pause, close; $renderer renderer, $((SECONDS)) s)"
