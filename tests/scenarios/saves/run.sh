#!/usr/bin/env bash
# Save safety through the game binary: one game per data folder, a clean quit
# with the quit-time saves on SIGINT/SIGTERM in every mode, a data folder that
# cannot be written, leftover temp files, and a record that cannot be read.
# Usage: run.sh CASE NIMBRA ASSETS WORK
set -uo pipefail
case_name=$1 nimbra=$2 assets=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
clock=(--clock 2026-03-01T10:00:00)
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until FILE exists (the game has booted and saved once).
wait_for() {
    for _ in $(seq 1 200); do [ -e "$1" ] && return 0; sleep 0.05; done
    fail "timed out waiting for $1"
}

no_temps() {
    local left
    left=$(find "$1" -name '*.tmp*' | head -1)
    [ -z "$left" ] || fail "temp file left: $left"
}

case $case_name in
lock)
    "$nimbra" --headless --assets "$assets" --data-dir data "${clock[@]}" 2>first.err &
    first=$!
    wait_for data/Save/user1/Cat
    "$nimbra" --headless --assets "$assets" --data-dir data --frames 5 >second.out 2>second.err
    rc=$?
    kill -TERM $first
    wait $first || fail "first game did not quit cleanly"
    [ $rc -eq 2 ] || fail "second game exited $rc, expected 2"
    [ "$(wc -l <second.err)" -eq 1 ] || fail "expected one line, got: $(cat second.err)"
    grep -q "is in use by another running game" second.err || fail "message: $(cat second.err)"
    # The lock is on the folder: a lock file deleted meanwhile lets nobody in.
    "$nimbra" --headless --assets "$assets" --data-dir data2 "${clock[@]}" 2>third.err &
    third=$!
    wait_for data2/Save/user1/Cat
    rm -f data2/.lock
    "$nimbra" --headless --assets "$assets" --data-dir data2 --frames 5 >/dev/null 2>fourth.err
    rc=$?
    kill -TERM $third
    wait $third || fail "third game did not quit cleanly"
    [ $rc -eq 2 ] || fail "a game got in beside a running one: exit $rc"
    # The lock goes with the process: a later game starts.
    "$nimbra" --headless --assets "$assets" --data-dir data --frames 5 || fail "no start after"
    ;;
signals)
    for mode in headless offscreen; do
        for sig in INT TERM; do
            dir=$mode-$sig
            display=(--headless)
            [ $mode = offscreen ] && display=(--offscreen 270x585)
            "$nimbra" "${display[@]}" --assets "$assets" --data-dir $dir "${clock[@]}" \
                --dump-state $dir.json 2>$dir.err &
            pid=$!
            wait_for $dir/Save/user1/Cat
            sleep 0.3
            kill -$sig $pid
            wait $pid
            rc=$?
            [ $rc -eq 0 ] || fail "$dir: exit $rc"
            # Fish and the time of leaving are written only by the quit-time saves.
            [ -s $dir/Save/user1/Gold ] || fail "$dir: no fish saved"
            [ -s $dir/Save/user1/TimerStorageData ] || fail "$dir: no timer saved"
            [ -s $dir.json ] || fail "$dir: no state dump"
            no_temps $dir
        done
    done
    ;;
unwritable)
    echo "not a folder" >file
    mkdir -p savefile && echo x >savefile/Save
    # The user's own folder is where records go: a file there is as bad.
    mkdir -p userfile/Save && echo x >userfile/Save/user1
    for dir in file savefile userfile missing/../file; do
        "$nimbra" --headless --assets "$assets" --data-dir $dir --frames 5 >out 2>err
        rc=$?
        [ $rc -eq 2 ] || fail "$dir: exit $rc, expected 2"
        [ "$(wc -l <err)" -eq 1 ] || fail "$dir: expected one line, got: $(cat err)"
        grep -q "^nimbra: data folder '.*' cannot be written: " err || fail "$dir: $(cat err)"
    done
    # A player's window run says so and plays on. The display libraries keep
    # allocations to the end, which the leak check would count as ours.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$nimbra" --assets "$assets" --data-dir file --frames 30 --dump-state out.json 2>err ||
        fail "window run failed: $(cat err)"
    grep -q "存档出了点问题，本次进度无法保存" out.json || fail "no tip in the window run"
    ;;
stale)
    mkdir -p data/Save/user1/Cat.tmp
    echo '{"Num":' >data/Save/user1/Gold.tmp.123.4
    "$nimbra" --headless --assets "$assets" --data-dir data "${clock[@]}" --frames 30 \
        --dump-state out.json || fail "run failed"
    [ -f data/Save/user1/Cat ] || fail "the cat record was not saved"
    [ -s data/Save/user1/Gold ] || fail "the fish record was not saved"
    no_temps data
    ;;
unreadable)
    # A folder where the cat record should be reads as an I/O error does.
    mkdir -p data/Save/user1/Cat/kept
    "$nimbra" --offscreen 540x1170 --assets "$assets" --data-dir data "${clock[@]}" \
        --script "$here/unreadable.txt" --dump-state out.json 2>err ||
        fail "run failed: $(cat err)"
    [ -d data/Save/user1/Cat/kept ] || fail "the unreadable record was touched"
    grep -q "存档出了点问题，本次进度无法保存" out.json || fail "no tip in the dump"
    [ "$(grep -c 'key left alone for this run' err)" -eq 1 ] || fail "not logged once: $(cat err)"
    [ -s data/Save/user1/Gold ] || fail "other records stopped saving"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
