#!/usr/bin/env bash
# Starts zuzez under a private Xvfb, waits for its window, and ends it twice: once by asking its window to
# close, once by destroying the window from another client. Both times it must exit cleanly (code 0) within
# ten seconds. With a screen grabber and a file name, the first run also keeps a picture of the menu it
# opened at. With a late-answer program, that runs too: a destroyed window's late X error ends nothing.
set -u
zuzez="$1" close_window="$2" xvfb="$3" grab_screen="${4:-}" menu_picture="${5:-}" late_answer="${6:-}"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$xvfb" -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy ZUZEZ_DATA_DIR="$work/data"
# No desktop bus in the test. The X libraries SDL loads and unloads keep a few bytes the leak checker would
# report under a sanitizer build; our own leaks are checked by the unit tests.
export DBUS_SESSION_BUS_ADDRESS=disabled: DBUS_SYSTEM_BUS_ADDRESS=disabled:
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

run_once() { # $1: how the window ends ("" or --destroy), $2: the line the log must then hold
    : >"$work/out.log"
    "$zuzez" >"$work/out.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 200); do
        grep -q "window open" "$work/out.log" && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$game_pid" 2>/dev/null || { echo "zuzez ended early"; cat "$work/out.log"; exit 1; }
    grep -q "window open" "$work/out.log" || { echo "zuzez opened no window"; cat "$work/out.log"; exit 1; }
    if [ -z "$1" ] && [ -n "$grab_screen" ] && [ -n "$menu_picture" ]; then
        for _ in $(seq 200); do grep -q "First frame after" "$work/out.log" && break; sleep 0.05; done
        sleep 1 # the menu's entrance settles
        "$grab_screen" "$menu_picture" && echo "menu picture: $menu_picture"
    fi
    # shellcheck disable=SC2086
    "$close_window" Zuzez $1 || { echo "could not reach the window"; exit 1; }
    for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$game_pid" 2>/dev/null; then echo "zuzez did not exit (${1:-close request})"; exit 1; fi
    wait "$game_pid"
    code=$?
    game_pid=""
    cat "$work/out.log"
    [ "$code" -eq 0 ] || { echo "zuzez exited with $code (${1:-close request})"; exit 1; }
    grep -q "zuzez: closed" "$work/out.log" || { echo "no clean shutdown"; exit 1; }
    [ -z "$2" ] || grep -q "$2" "$work/out.log" || { echo "missing: $2"; exit 1; }
}

run_once "" ""
run_once --destroy "closed from outside"
if [ -n "$late_answer" ]; then
    "$late_answer" || { echo "a late X error on the destroyed window ended the process"; exit 1; }
fi
echo "zuzez closed cleanly both ways"
