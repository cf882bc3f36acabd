#!/usr/bin/env bash
# Soak run: SOAK_RUNS (default 1000) headless sessions of the release build on one data folder, as
# a player who keeps coming back would leave it. Each session is one start of the app and plays a
# stunt race or a timed level with the autopilot, or opens a story mode ("Coming soon"), with random
# pauses, and ends at random: the race's end, a menu exit from the pause panel, an in-app restart
# or the app quitting mid-race (the next session is the app's restart). Seeded (SOAK_SEED), so a
# failing session can be played again alone: its script is kept beside the data folder.
#
# After every session the store is opened (sqlite3) and checked: the wallet equals the last wallet
# the session itself read back (no cash lost to an exit) and moved only by payouts (never down, in
# steps of the coin's 10), the timed levels unlocked only grow, by at most one a session and only
# in a session that finished a level, and the stunt mode never locks again. The peak memory of every
# session is kept; the last tenth of the sessions must stay within 10% (and 4 MB) of the first.
#
# Usage: scripts/soak.sh [BINARY]   (default build/release/sandline)   Exits 1 on the first fault.
set -uo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/release/sandline}
runs=${SOAK_RUNS:-1000}
seed=${SOAK_SEED:-1}
for tool in sqlite3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "soak: $tool is needed" >&2; exit 2; }
done
[[ -x "$binary" ]] || { echo "soak: no game binary $binary (make release)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/sandline-soak.XXXXXX")
data=$work/data
script=$work/session.scn
out=$work/session.out
rss_log=$work/rss
RANDOM=$seed

# A whole number from $1 to $2.
pick() { echo $(($1 + RANDOM % ($2 - $1 + 1))); }

# Waits, and now and then a pause of the race: Escape pauses it and Escape resumes.
race_with_pauses() {
    local pauses
    pauses=$(pick 0 3)
    for ((p = 0; p < pauses; p++)); do
        echo "wait $(pick 1 8).$(pick 0 9)"
        echo "key escape"
        echo "frames 1"
        echo "wait $(pick 0 4).$(pick 1 9)"
        echo "key escape"
        echo "frames 1"
    done
}

# How a race ends: played out, left from the pause panel, the app restarted, or quit mid-race.
race_end() {
    local pause_button=$1 menu_button=$2 finished=$3
    case $(pick 0 3) in
    0)
        echo "$finished"
        echo finished >"$work/ending"
        ;;
    1) printf 'click %s\nclick %s\nwait-until scene MainMenu within 10\n' "$pause_button" "$menu_button" ;;
    2) printf 'restart\nwait-until scene MainMenu within 10\n' ;;
    3) echo "wait $(pick 0 5)" ;;
    esac
}

session_script() {
    local first=$1
    if $first; then
        # A player who has long since closed the privacy card and unlocked the stunt races.
        printf 'pref PrivacyShown "true"\npref StuntModeUnlocked "true"\npref StuntIntroDisplayed "true"\npref NewModeArivedDisplayed "true"\npref CashAmount 1000\n'
    fi
    echo "wait-until scene MainMenu within 10"
    echo "click MainMenu.playButton"
    case $(pick 0 4) in
    0 | 1)
        echo "click @/MenuCanvas/ModeSelection/StuntButton"
        echo "click CarSelectionManager.selectCarBtn"
        echo "wait-until scene Gameplay within 10"
        echo "wait-until value StuntModeManager.startTime true within 40"
        echo "autopilot on"
        race_with_pauses
        race_end @/StuntModeRoot/StuntUi/Hud/PauseButton @/StuntModeRoot/StuntUi/PausePanel/MenuButton \
            "wait-until active StuntModeManager.winLossScreen within 300"
        ;;
    2 | 3)
        echo "click @/MenuCanvas/ModeSelection/TimedButton"
        echo "click CarSelectionManager.selectCarBtn"
        echo "wait-until scene Gameplay within 10"
        echo "wait-until active NewModeGameManager.objPanel within 5"
        echo "click @/TimedModeRoot/TimedUi/ObjectivePanel/Card/StartButton"
        echo "autopilot on"
        race_with_pauses
        race_end @/TimedModeRoot/TimedUi/GameplayPanel/PauseButton @/TimedModeRoot/TimedUi/PausePanel/MenuButton \
            "$(printf 'wait-until progression StuntMode complete within 200\nwait 4')"
        ;;
    4)
        echo "click @/MenuCanvas/ModeSelection/VillageButton"
        echo "wait-until scene Gameplay within 10"
        echo 'expect text @/StoryModeRoot/Placeholder/Card/ComingSoon "Coming soon"'
        echo "key escape"
        echo "wait-until scene MainMenu within 10"
        ;;
    esac
    # The wallet as the store holds it when the session ends.
    echo "call CashSystem.CashAmount"
    echo "print CashSystem.cashamount"
}

stored() { sqlite3 -readonly "$data/prefs.sqlite" "select value from preferences where key = '$1'" 2>&1; }

fail() {
    echo "soak: session $1 of $runs (seed $seed): $2"
    echo "soak: its script: $work/failed-session-$1.scn, its output: $work/failed-session-$1.out"
    cp "$script" "$work/failed-session-$1.scn"
    cp "$out" "$work/failed-session-$1.out"
    exit 1
}

wallet=1000
levels=0
started=$(date +%s)
for ((run = 1; run <= runs; run++)); do
    first=false
    [[ $run -eq 1 ]] && first=true
    echo none >"$work/ending"
    session_script $first >"$script"
    if ! /usr/bin/time -f '%M' -o "$work/rss.now" "$binary" --headless --script "$script" --data-dir "$data" \
        --seed "$run" >"$out" 2>&1; then
        fail $run "the session did not run to its end ($(tail -n 2 "$out" | tr '\n' ' '))"
    fi
    cat "$work/rss.now" >>"$rss_log"

    now_wallet=$(stored CashAmount)
    now_levels=$(stored TotalLevelsUnlocked)
    now_levels=${now_levels:-0}
    [[ "$now_wallet" =~ ^[0-9]+$ ]] || fail $run "the store does not open or holds no wallet: $now_wallet"
    seen=$(grep -E '^-?[0-9]+$' "$out" | tail -n 1)
    [[ "$seen" == "$now_wallet" ]] || fail $run "the store holds $now_wallet, the session last read $seen"
    gain=$((now_wallet - wallet))
    if ((gain < 0 || gain % 10 != 0)); then
        fail $run "the wallet went from $wallet to $now_wallet, which no payout makes"
    fi
    finished=0
    [[ "$(cat "$work/ending")" == finished && "$(grep -c TimedButton "$script")" -gt 0 ]] && finished=1
    if ((now_levels < levels || now_levels > levels + finished)); then
        fail $run "levels unlocked went from $levels to $now_levels after $finished finished levels"
    fi
    [[ "$(stored StuntModeUnlocked)" == "true" ]] || fail $run "the stunt mode is locked again"
    wallet=$now_wallet
    levels=$now_levels
    if ((run % 50 == 0)); then
        echo "soak: $run sessions, wallet $wallet, $levels levels unlocked, $(($(date +%s) - started)) s"
    fi
done

# Flat memory: the sessions' peak resident sizes (KiB), first tenth against last tenth.
read -r early late < <(awk '{ v[NR] = $1 } END {
    n = int(NR / 10); if (n < 1) n = 1
    for (i = 1; i <= n; i++) { if (v[i] > e) e = v[i]; if (v[NR - i + 1] > l) l = v[NR - i + 1] }
    print e, l }' "$rss_log")
echo "soak: $runs sessions in $(($(date +%s) - started)) s; wallet $wallet; $levels levels unlocked;" \
    "peak memory $((early / 1024)) MB in the first tenth, $((late / 1024)) MB in the last"
if ((late > early + early / 10 && late > early + 4096)); then
    echo "soak: memory grew from $early KiB to $late KiB"
    exit 1
fi
rm -rf "$work"
