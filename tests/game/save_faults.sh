#!/usr/bin/env bash
# save_faults.sh: the `wordwheel` program started on a data folder whose save files were left
# damaged (an old-format progress file, temporary files of killed saves, a FIFO, documents of
# the wrong shape, numbers out of range), or killed right after a level; then started again on
# the same folder. Each case checks what the player gets and what the folder holds afterwards.
#
#   save_faults.sh CASE WORDWHEEL SCRIPTS_DIR DATA_FILES_DIR WORK_DIR
#
# Runs are offscreen with fixed frames, so every run of a case plays the same frames; the only
# wait on the clock is for the killed run to reach its marker (bounded, and a miss fails).
set -u

case_name=$1
ww=$2
scripts=$3
files=$4
work=$5/$case_name
data=$work/data

fail() {
    echo "save_faults $case_name: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$data" "$work/shots"

# run NAME SCRIPT: one start of the program to its end; the log goes to $work/NAME.log.
run() {
    timeout -k 5 120 "$ww" --backend sdl --offscreen --seed 1 --data-dir "$data" --script "$2" \
        --screenshot-dir "$work/shots" >"$work/$1.log" 2>&1
}

# expect_run NAME SCRIPT: a run whose script must pass.
expect_run() {
    local status=0
    run "$1" "$2" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/$1.log" >&2
        fail "run '$1' failed (status $status)"
    fi
}

# A script that starts the game, presses the home screen's play button and checks the level
# and the coins the player has.
start_script() {
    local file=$work/start_$1_$2.txt
    printf 'wait 10 frames\ncheck screen main\ntap 540 1180\nwait 0.6 s\ncheck screen game\ncheck level %s\ncheck coins %s\nquit\n' "$1" "$2" >"$file"
    echo "$file"
}

has() { grep -qF -- "$2" "$1"; }
aside_files() { find "$data" -maxdepth 1 -name 'save.json.unreadable-*' | sort; }

# A fresh player's progress (the shipped starting coins) written by an older version.
legacy='{"version":2,"levels":[],"coins":500,"game_points":0,"num_levels_till_ad_shown":5,"last_completed_level_number":0}'

# play level 1, then killed (SIGKILL: no quit hooks run) after the level-complete screenshot.
play_and_kill() {
    local script=$work/play_then_wait.txt
    sed '/^quit$/d' "$scripts/play_level1.txt" >"$script"
    echo 'wait 3600 s' >>"$script"
    "$ww" --backend sdl --offscreen --seed 1 --data-dir "$data" --script "$script" \
        --screenshot-dir "$work/shots" >"$work/killed.log" 2>&1 &
    local pid=$! waited=0
    until has "$work/killed.log" "Screenshot saved: $work/shots/level1_complete.png"; do
        kill -0 "$pid" 2>/dev/null || {
            cat "$work/killed.log" >&2
            fail "the run ended before level 1 was complete"
        }
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 1200 ] || {
            kill -KILL "$pid"
            fail "level 1 was not complete after 120 s"
        }
    done
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    has "$work/killed.log" "[GameController] Level 1 complete" || fail "level 1 was not logged complete"
}

# damaged FILE_CONTENT_SOURCE: the save file holds a document that is not the game's progress
# object; it is set aside byte for byte and a new player starts, then resumes on the next start.
damaged() {
    cp "$1" "$data/save.json"
    expect_run first "$(start_script 1 500)"
    mapfile -t aside < <(aside_files)
    [ "${#aside[@]}" -eq 1 ] || fail "expected one file set aside, found ${#aside[@]}"
    cmp -s "$1" "${aside[0]}" || fail "the set-aside file differs from the damaged one"
    has "$work/first.log" "[SaveManager] The save file $data/save.json is unreadable (" ||
        fail "no log line for the unreadable file"
    has "$data/save.json" '"coins":500' || fail "the new player's progress was not written"
    expect_run second "$(start_script 1 500)"
    [ "$(aside_files | wc -l)" -eq 1 ] || fail "the second start set another file aside"
}

damaged_text() {
    printf '%s' "$1" >"$work/damaged.json"
    damaged "$work/damaged.json"
}

# out_of_range NUMBER: a last completed level far past any level; the game starts (the
# sanitizer stops the program on an overflow) and the number is kept clamped.
out_of_range() {
    printf '{"game":{"version":2,"levels":[],"coins":77,"game_points":5,"num_levels_till_ad_shown":3,"last_completed_level_number":%s}}' \
        "$1" >"$data/save.json"
    local script=$work/coins.txt
    printf 'wait 10 frames\ncheck coins 77\nquit\n' >"$script"
    expect_run first "$script"
    has "$data/save.json" '"last_completed_level_number":2147483646' ||
        fail "the level number was not clamped: $(cat "$data/save.json")"
    [ -z "$(aside_files)" ] || fail "a readable file was set aside"
    expect_run second "$script"
}

case $case_name in
legacy_quit)
    # start -> play level 1 -> quit -> start: the old file is gone, level 2 follows.
    printf '%s' "$legacy" >"$data/game.json"
    expect_run play "$scripts/play_level1.txt"
    [ ! -e "$data/game.json" ] || fail "game.json is still there after the run"
    has "$data/save.json" '"last_completed_level_number":1' || fail "level 1 was not saved"
    expect_run resume "$scripts/resume_level2.txt"
    ;;
legacy_quit_mid_level)
    # A run that ends before any level is complete still retires the old file.
    printf '%s' "$legacy" >"$data/game.json"
    expect_run start "$(start_script 1 500)"
    [ ! -e "$data/game.json" ] || fail "game.json is still there after the run"
    has "$data/save.json" '"coins":500' || fail "the progress was not saved"
    expect_run play "$scripts/play_level1.txt"
    expect_run resume "$scripts/resume_level2.txt"
    ;;
legacy_killed)
    printf '%s' "$legacy" >"$data/game.json"
    play_and_kill
    [ ! -e "$data/game.json" ] || fail "game.json is still there after the level"
    expect_run resume "$scripts/resume_level2.txt"
    ;;
killed_after_level)
    # start -> play level 1 -> killed -> start: level 1 and its coin are kept.
    play_and_kill
    has "$data/save.json" '"last_completed_level_number":1' || fail "level 1 was not saved"
    expect_run resume "$scripts/resume_level2.txt"
    ;;
stale_temporaries)
    # Files a kill between write and rename leaves (4194304 and up: no process has that id).
    printf '{"game":{"coins":1' >"$data/save.json.tmp-4194304-0"
    printf '{"game":{"coins":2' >"$data/save.json.tmp-4194305-0"
    printf '{"game":{"coins":3' >"$data/save.json.tmp-4194306-1"
    printf 'not ours' >"$data/save.json.tmp-notes"
    expect_run start "$(start_script 1 500)"
    left=$(find "$data" -maxdepth 1 -name 'save.json.tmp-*' -printf '%f\n' | sort | tr '\n' ' ')
    [ "$left" = "save.json.tmp-notes " ] || fail "temporary files left: $left"
    has "$work/start.log" "[SaveManager] Removed $data/save.json.tmp-4194305-0, left behind by an interrupted save." ||
        fail "no log line for a removed file"
    ;;
fifo)
    # A FIFO in the save file's place: no hang in open; it is set aside and a new player starts.
    mkfifo "$data/save.json"
    expect_run first "$(start_script 1 500)"
    [ -f "$data/save.json" ] || fail "save.json is not a regular file after the run"
    mapfile -t aside < <(aside_files)
    [ "${#aside[@]}" -eq 1 ] && [ -p "${aside[0]}" ] || fail "the FIFO was not set aside"
    expect_run second "$(start_script 1 500)"
    ;;
legacy_fifo)
    mkfifo "$data/game.json"
    expect_run first "$(start_script 1 500)"
    [ -p "$data/game.json" ] || fail "the FIFO in game.json's place was touched"
    ;;
damaged_game_number) damaged_text '{"game":5}' ;;
damaged_number) damaged_text '42' ;;
damaged_null) damaged_text 'null' ;;
damaged_list) damaged_text '[1,2,3]' ;;
damaged_word) damaged_text 'progress' ;;
damaged_random_bytes) damaged "$files/random_4k.bin" ;;
out_of_range_int_max) out_of_range 2147483647 ;;
out_of_range_1e300) out_of_range 1e300 ;;
*) fail "unknown case" ;;
esac
echo "save_faults $case_name: ok"
