#!/usr/bin/env bash
# Soak run: SOAK_RUNS (default 1000) headless sessions of the release build on one data folder, as
# a player who keeps coming back would leave it. Each session is one start of the app and plays,
# with the autopilot, a stunt race, the next timed level, or the next level of the village or of
# the drift races, with random pauses, and ends at random: the race's or level's end (then, now
# and then, Next), a menu exit from the pause panel, an in-app restart or the app quitting
# mid-race (the next session is the app's restart). Before a race the garage buys a car when the
# wallet allows it and chooses it, or chooses another owned car. Seeded (SOAK_SEED), so a failing
# session can be played again alone: its script is kept beside the data folder.
#
# The wallet is checked against a record of its own: the game writes one "Cash" log line for
# every payment into and out of the wallet ("paid 10, balance 1010", "spent 2000, balance 8010";
# the sessions run with --log-always). After every session the store is opened (sqlite3) and:
#   - the wallet equals the start (1000) plus everything paid less everything spent, summed by
#     this script from those lines; every payment is positive, every spending is the price of the
#     car the session bought, and that car is now owned and chosen, and no other car changed;
#   - the timed levels unlocked grow by at most one, only in a session that finished a level, and
#     the next timed level moves on by one only when that session pressed Next after finishing;
#   - a story mode's stored level moves on by one only in a session that won a level (or, once
#     every level is won, to a level of the replay range), and its "all won" flag never clears;
#     which levels a session finished or won is read from the progression events the game sent
#     to analytics (analytics.jsonl in the data folder), not from what the script meant to do;
#   - the stunt mode never locks again;
#   - the peak memory of the last tenth of the sessions stays within 10% (and 4 MB) of the first.
#
# Most story levels wait at their start for the task panel's OK. Before the sessions, each level
# is started once with the autopilot alone: the sessions press OK only in a level whose panel was
# left waiting that way (so an autopilot that presses OK itself gets no second press).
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

start_wallet=1000
# The story modes' levels: the village plays 0..9 and replays 1..9 once all are won; the drift
# races play and replay 4..9 (docs/story.md).
village_last=9 village_replay_floor=1
race_first=4 race_last=9 race_replay_floor=4

# A whole number from $1 to $2.
pick() { echo $(($1 + RANDOM % ($2 - $1 + 1))); }

# The garage's prices, in garage order, as the shipped main menu sets them.
read_prices() {
    printf 'wait-until scene MainMenu within 10\nprint CarSelectionManager.allCarsInfo\n' >"$work/prices.scn"
    "$binary" --headless --script "$work/prices.scn" --data-dir "$work/prices-data" >"$work/prices.out" 2>&1 ||
        { echo "soak: cannot read the garage's prices: $(tail -n 1 "$work/prices.out")" >&2; exit 2; }
    mapfile -t prices < <(grep -oE '"unlockPrice": *-?[0-9]+' "$work/prices.out" | grep -oE -- '-?[0-9]+$')
    ((${#prices[@]} > 1)) || { echo "soak: the garage lists no cars" >&2; exit 2; }
}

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

# The garage, open before a race: buys the first car the wallet affords (half the time there is
# one), or chooses an owned car, browsing to it with the right arrow from the car in view.
garage() {
    local n=${#prices[@]} in_view=$last_car target=-1 c
    [[ "${owned[$in_view]:-0}" == 1 ]] || in_view=0
    if (($(pick 0 1) == 0)); then
        for ((c = 0; c < n; c++)); do
            if [[ "${owned[$c]:-0}" != 1 ]] && ((prices[c] <= wallet)); then
                target=$c
                break
            fi
        done
    fi
    if ((target >= 0)); then
        echo "$target" >"$work/bought"
    else
        target=$in_view
        if (($(pick 0 2) == 0)); then
            target=$(pick 0 $((n - 1)))
            while [[ "${owned[$target]:-0}" != 1 ]]; do target=$(((target + 1) % n)); done
        fi
        echo "$target" >"$work/chosen"
    fi
    for ((c = in_view; c != target; c = (c + 1) % n)); do
        echo "click CarSelectionManager.rightArrow"
        echo "wait 0.3"
    done
    if [[ -s "$work/bought" ]]; then
        echo "click CarSelectionManager.buyCarBtn"
    else
        echo "click CarSelectionManager.selectCarBtn"
    fi
}

# Which story levels wait for the task panel's OK: the panel opens about 7 s into a level and
# waits (the clock stopped) until it is pressed; a level whose panel is not open 20 s in needs no
# press (the auction shows none; an autopilot that presses OK itself leaves none open).
probe_story_levels() {
    local level
    for ((level = 0; level <= village_last; level++)); do
        printf 'pref PrivacyShown "true"\npref CurrentLevel %d\nwait-until scene MainMenu within 10\nclick MainMenu.playButton\nclick @/MenuCanvas/ModeSelection/VillageButton\nwait-until scene Gameplay within 10\nautopilot on\nwait 20\nexpect inactive GameManager.ObjectivePanel\n' \
            "$level" >"$work/probe.scn"
        rm -rf "$work/probe-data"
        if "$binary" --headless --script "$work/probe.scn" --data-dir "$work/probe-data" >/dev/null 2>&1; then
            needs_ok[$level]=0
        else
            needs_ok[$level]=1
        fi
    done
}

# A story level ($1, its index): the task panel's OK where the level waits for it, then an end:
# played out (then, half the time, Next), left from the pause panel once the race is under way,
# or the app quit.
story_level() {
    local level=$1 ok ending
    ok=${needs_ok[$level]:-0}
    echo "wait-until scene Gameplay within 10"
    echo "autopilot on"
    ending=$(pick 0 4)
    ((ending == 3 && ok == 0)) && ending=4 # a level without a task may be over before a pause
    if ((ok == 1 && ending != 4)); then
        echo "wait-until active GameManager.ObjectivePanel within 20"
        echo "click @/StoryModeRoot/StoryUi/LevelTaskPanel/OkButton"
    fi
    case $ending in
    0 | 1 | 2)
        echo "wait-until active GameManager.LevelCompletePanel within 200"
        echo finished >"$work/ending"
        if (($(pick 0 1) == 0)); then
            echo "click @/StoryModeRoot/StoryUi/LevelCompletePanel/NextButton"
            echo "wait 1"
        fi
        ;;
    3)
        echo "wait 0.$(pick 1 9)"
        echo "wait-until active @/StoryModeRoot/StoryUi/StoryHud/PauseButton within 10"
        echo "click @/StoryModeRoot/StoryUi/StoryHud/PauseButton"
        echo "click @/StoryModeRoot/StoryUi/PausePanel/MenuButton"
        echo "wait-until scene MainMenu within 10"
        ;;
    4) echo "wait $(pick 0 20)" ;;
    esac
}

session_script() {
    local first=$1
    if $first; then
        # A player who has long since closed the privacy card and unlocked the stunt races.
        printf 'pref PrivacyShown "true"\npref StuntModeUnlocked "true"\npref StuntIntroDisplayed "true"\npref NewModeArivedDisplayed "true"\npref CashAmount %d\n' "$start_wallet"
    fi
    echo "wait-until scene MainMenu within 10"
    echo "click MainMenu.playButton"
    case $(pick 0 9) in
    0 | 1 | 2)
        echo stunt >"$work/mode"
        echo "click @/MenuCanvas/ModeSelection/StuntButton"
        garage
        echo "wait-until scene Gameplay within 10"
        echo "wait-until value StuntModeManager.startTime true within 40"
        echo "autopilot on"
        race_with_pauses
        race_end @/StuntModeRoot/StuntUi/Hud/PauseButton @/StuntModeRoot/StuntUi/PausePanel/MenuButton \
            "wait-until active StuntModeManager.winLossScreen within 300"
        ;;
    3 | 4 | 5)
        echo timed >"$work/mode"
        echo "click @/MenuCanvas/ModeSelection/TimedButton"
        garage
        echo "wait-until scene Gameplay within 10"
        echo "wait-until active NewModeGameManager.objPanel within 5"
        echo "click @/TimedModeRoot/TimedUi/ObjectivePanel/Card/StartButton"
        echo "autopilot on"
        race_with_pauses
        race_end @/TimedModeRoot/TimedUi/GameplayPanel/PauseButton @/TimedModeRoot/TimedUi/PausePanel/MenuButton \
            "$(printf 'wait-until progression StuntMode complete within 200\nwait 4')"
        if [[ "$(cat "$work/ending")" == finished ]] && (($(pick 0 1) == 0)); then
            echo "click @/TimedModeRoot/TimedUi/CompletePanel/NextButton"
            echo "wait 1"
            echo next >"$work/next"
        fi
        ;;
    6 | 7)
        echo village >"$work/mode"
        echo "click @/MenuCanvas/ModeSelection/VillageButton"
        story_level "$village_level"
        ;;
    8 | 9)
        echo race >"$work/mode"
        echo "click @/MenuCanvas/ModeSelection/DriftRaceButton"
        garage
        story_level "$race_level"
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

# A story mode's stored level after a session: unchanged, or on by one after a won level, or in
# the replay range once every level is won. $1 session, $2 name, $3 before, $4 after, $5 won,
# $6 flag before, $7 flag after, $8 last level, $9 replay floor.
check_story_level() {
    local run=$1 name=$2 before=$3 after=$4 won=$5 flag_before=$6 flag_after=$7 last=$8 floor=$9
    [[ "$flag_before" != true || "$flag_after" == true ]] || fail $run "the $name's \"all won\" flag was cleared"
    if ((won == 0)); then
        ((after == before)) || fail $run "the $name's level went from $before to $after with no level won"
        [[ "$flag_after" == "$flag_before" ]] || fail $run "the $name's \"all won\" flag was set with no level won"
    elif [[ "$flag_after" == true && ("$flag_before" == true || $before -eq $last) ]]; then
        ((after >= floor && after <= last)) ||
            fail $run "the $name's replay level $after is outside $floor..$last"
    else
        ((after == before + 1)) || fail $run "the $name's level went from $before to $after after a won level"
    fi
}

read_prices
needs_ok=()
probe_story_levels
echo "soak: garage prices ${prices[*]}; story levels waiting for OK: ${needs_ok[*]}"
wallet=$start_wallet
paid_total=0
spent_total=0
levels=0
next_level=0
village_level=0 village_all=false
race_level=$race_first race_all=false
owned=(1)
last_car=0
purchases=0
declare -A sessions=()
started=$(date +%s)
for ((run = 1; run <= runs; run++)); do
    first=false
    [[ $run -eq 1 ]] && first=true
    echo none >"$work/ending"
    : >"$work/bought"
    : >"$work/chosen"
    : >"$work/next"
    session_script $first >"$script"
    mode=$(cat "$work/mode")
    events_before=0
    [[ -f "$data/analytics.jsonl" ]] && events_before=$(wc -l <"$data/analytics.jsonl")
    if ! /usr/bin/time -f '%M' -o "$work/rss.now" "$binary" --headless --script "$script" --data-dir "$data" \
        --seed "$run" --log-always >"$out" 2>&1; then
        fail $run "the session did not run to its end ($(grep -A1 -E '^[^ ]+:[0-9]+: ' "$out" | tail -n 2 | tr '\n' ' '))"
    fi
    cat "$work/rss.now" >>"$rss_log"
    # What the session won, as the game reported it to analytics (a level without a task can be
    # won before a session that meant to quit has quit).
    tail -n +$((events_before + 1)) "$data/analytics.jsonl" >"$work/events" 2>/dev/null
    won_timed=$(grep -c '"status":"complete","level":"StuntMode"' "$work/events")
    won_story=$(grep -c '"status":"complete","level":"Level_' "$work/events")
    [[ $mode == timed ]] || won_timed=0
    finished=$((won_timed + won_story))
    [[ $mode == stunt ]] && finished=$(grep -c '"status":"\(complete\|fail\)","level":"StuntMode"' "$work/events")
    ((won_story <= 1 && won_timed <= 1)) || fail $run "one session won $won_story story and $won_timed timed levels"

    # The wallet against the session's own record of payments.
    now_wallet=$(stored CashAmount)
    [[ "$now_wallet" =~ ^-?[0-9]+$ ]] || fail $run "the store does not open or holds no wallet: $now_wallet"
    seen=$(grep -E '^-?[0-9]+$' "$out" | tail -n 1)
    [[ "$seen" == "$now_wallet" ]] || fail $run "the store holds $now_wallet, the session last read $seen"
    paid=0 spent=0 spent_lines=()
    while read -r kind amount; do
        ((amount > 0)) || fail $run "the wallet was $kind $amount"
        if [[ $kind == paid ]]; then
            paid=$((paid + amount))
        else
            spent=$((spent + amount))
            spent_lines+=("$amount")
        fi
    done < <(grep -oE 'Cash: (paid|spent) -?[0-9]+' "$out" | sed -E 's/^Cash: //')
    expected=$((wallet + paid - spent))
    ((now_wallet == expected)) ||
        fail $run "the store holds $now_wallet, but $wallet + $paid paid - $spent spent = $expected"

    # A purchase: its price spent once, the car owned and chosen, no other car changed.
    now_list=$(stored CarsPurchasedData)
    IFS=, read -r -a now_owned <<<"${now_list:-1,0,0,0,0,0,0}"
    now_last=$(stored lastCarSelectedIndex)
    now_last=${now_last:-0}
    bought=$(cat "$work/bought")
    for ((c = 0; c < ${#prices[@]}; c++)); do
        want=${owned[$c]:-0}
        [[ -n "$bought" && $c -eq $bought ]] && want=1
        [[ "${now_owned[$c]:-0}" == "$want" ]] ||
            fail $run "car $c is owned \"${now_owned[$c]:-0}\", expected $want (bought: ${bought:-none})"
    done
    if [[ -n "$bought" ]]; then
        [[ ${#spent_lines[@]} -eq 1 && "${spent_lines[0]}" == "${prices[$bought]}" ]] ||
            fail $run "buying car $bought (price ${prices[$bought]}) spent: ${spent_lines[*]:-nothing}"
        ((now_last == bought)) || fail $run "car $bought was bought, but car $now_last is chosen"
        purchases=$((purchases + 1))
    else
        ((${#spent_lines[@]} == 0)) || fail $run "nothing was bought, but the wallet spent ${spent_lines[*]}"
        chosen=$(cat "$work/chosen")
        if [[ -n "$chosen" ]]; then
            ((now_last == chosen)) || fail $run "car $chosen was chosen, but the store holds $now_last"
        fi
    fi

    # Timed levels: unlocked only by a finished level, the next one only by Next.
    now_levels=$(stored TotalLevelsUnlocked)
    now_levels=${now_levels:-0}
    now_next=$(stored SelectedLevel)
    now_next=${now_next:-0}
    if ((now_levels < levels || now_levels > levels + won_timed)); then
        fail $run "timed levels unlocked went from $levels to $now_levels after $won_timed finished levels"
    fi
    pressed_next=0
    [[ -s "$work/next" ]] && pressed_next=1
    if ((now_next != next_level && !(pressed_next == 1 && now_next == next_level + 1))); then
        fail $run "the next timed level went from $next_level to $now_next (Next pressed: $pressed_next)"
    fi

    # Story levels: each mode moves on only by a won level of its own.
    now_village=$(stored CurrentLevel)
    now_village_all=$(stored DesertLevelsUnlocked)
    now_race=$(stored RaceCurrentLevel)
    now_race_all=$(stored RaceLevelsUnlocked)
    village_won=0 race_won=0
    [[ $mode == village ]] && village_won=$won_story
    [[ $mode == race ]] && race_won=$won_story
    check_story_level $run village "$village_level" "${now_village:-0}" $village_won "$village_all" \
        "${now_village_all:-false}" $village_last $village_replay_floor
    check_story_level $run "drift races" "$race_level" "${now_race:-$race_first}" $race_won "$race_all" \
        "${now_race_all:-false}" $race_last $race_replay_floor

    [[ "$(stored StuntModeUnlocked)" == "true" ]] || fail $run "the stunt mode is locked again"
    wallet=$now_wallet
    paid_total=$((paid_total + paid))
    spent_total=$((spent_total + spent))
    levels=$now_levels
    next_level=$now_next
    village_level=${now_village:-0} village_all=${now_village_all:-false}
    race_level=${now_race:-$race_first} race_all=${now_race_all:-false}
    owned=("${now_owned[@]}")
    last_car=$now_last
    sessions[$mode]=$((${sessions[$mode]:-0} + 1))
    sessions[$mode-finished]=$((${sessions[$mode-finished]:-0} + finished))
    if ((run % 50 == 0)); then
        echo "soak: $run sessions, wallet $wallet ($start_wallet + $paid_total paid - $spent_total spent)," \
            "$purchases cars bought, timed levels $levels unlocked, village level $village_level," \
            "drift race $race_level, $(($(date +%s) - started)) s"
    fi
done

# Flat memory: the sessions' peak resident sizes (KiB), first tenth against last tenth.
read -r early late < <(awk '{ v[NR] = $1 } END {
    n = int(NR / 10); if (n < 1) n = 1
    for (i = 1; i <= n; i++) { if (v[i] > e) e = v[i]; if (v[NR - i + 1] > l) l = v[NR - i + 1] }
    print e, l }' "$rss_log")
echo "soak: $runs sessions in $(($(date +%s) - started)) s (seed $seed): wallet $wallet =" \
    "$start_wallet + $paid_total paid - $spent_total spent; $purchases cars bought;" \
    "timed levels: $levels unlocked, next $next_level; village level $village_level ($village_all)," \
    "drift race $race_level ($race_all); peak memory $((early / 1024)) MB in the first tenth," \
    "$((late / 1024)) MB in the last"
for mode in stunt timed village race; do
    echo "soak: $mode: ${sessions[$mode]:-0} sessions, ${sessions[$mode-finished]:-0} played to the end"
done
if ((late > early + early / 10 && late > early + 4096)); then
    echo "soak: memory grew from $early KiB to $late KiB"
    exit 1
fi
rm -rf "$work"
