#!/usr/bin/env bash
# zuzez's command line as its users meet it: --help and --version print and exit 0, a wrong option prints
# the usage to stderr and exits 2, no display is said so with exit 1. In a developer build also the
# developer switches and the rgb-to-alpha tool.
# Usage: command_line.sh ZUZEZ [RGB_TO_ALPHA]   (the tool's path only in a developer build)
set -u
zuzez="$1" rgb_to_alpha="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZUZEZ_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy
# SDL's video set-up keeps a few bytes the leak checker would report under a sanitizer build; our own leaks
# are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
failures=0

# expect CODE STDOUT_PATTERN STDERR_PATTERN -- COMMAND...: the exit code, and an extended regular expression
# each output must match ("^$" for an empty one).
expect() {
    local code="$1" out="$2" err="$3"
    shift 4
    local got=0
    timeout 30 "$@" >"$work/out" 2>"$work/err" </dev/null || got=$?
    local problem=""
    [ "$got" -eq "$code" ] || problem="exit $got, not $code"
    grep -Eqz -- "$out" "$work/out" || [ "$out" = "^$" -a ! -s "$work/out" ] || problem="$problem; stdout does not match /$out/"
    grep -Eqz -- "$err" "$work/err" || [ "$err" = "^$" -a ! -s "$work/err" ] || problem="$problem; stderr does not match /$err/"
    if [ -n "$problem" ]; then
        echo "FAIL: ${*#"$zuzez"}: ${problem#; }"
        echo "--- stdout:"; cat "$work/out"; echo "--- stderr:"; cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $(basename "$1") ${*:2} (exit $got)"
    fi
}

usage='Usage: zuzez \[options\].*--window WxH.*--version.*--help'
developer='--bot-game N.*--daily-rewards-playground'
expect 0 "$usage" '^$' -- "$zuzez" --help
expect 0 "$usage" '^$' -- "$zuzez" -h
expect 0 '^zuzez [0-9]+\.[0-9]+\.[0-9]+' '^$' -- "$zuzez" --version
expect 2 '^$' "^zuzez: unknown option --bogus.*$usage" -- "$zuzez" --bogus
expect 2 '^$' "^zuzez: unknown option window.*$usage" -- "$zuzez" window 1920x1080
for size in "" 10x10 1920x 1920x1080px x1080 8000x1080 -1920x1080; do
    expect 2 '^$' "^zuzez: --window takes WIDTHxHEIGHT.*$usage" -- "$zuzez" --window $size
done
# No display: said at once, and the program ends instead of running unseen.
expect 1 '^$' 'zuzez: no display' -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zuzez"
expect 1 '^$' 'zuzez: no display' -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zuzez" --window 1920x1080

if [ -n "$rgb_to_alpha" ]; then
    expect 0 "$developer" '^$' -- "$zuzez" --help
    for bots in "" 0 4 2x; do
        expect 2 '^$' "^zuzez: --bot-game takes the number of bots, 1 to 3.*$usage" -- "$zuzez" --bot-game $bots
    done
    expect 2 '^$' '^zuzez: --bot-game and --daily-rewards-playground open different scenes' -- \
        "$zuzez" --bot-game 2 --daily-rewards-playground
    expect 1 '^$' 'zuzez: no display' -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zuzez" --bot-game 2
    expect 1 '^$' 'zuzez: no display' -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zuzez" \
        --daily-rewards-playground
    # The developers' image tool: its usage, and a picture turned into its grey-as-alpha PNG.
    expect 2 '^$' '^usage: .*rgb-to-alpha <input image> <output.png>' -- "$rgb_to_alpha"
    printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' >"$work/red.png"
    expect 0 '^$' '^$' -- "$rgb_to_alpha" "$work/red.png" "$work/alpha.png"
    if [ "$(head -c 8 "$work/alpha.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        echo "FAIL: rgb-to-alpha wrote no PNG"
        failures=$((failures + 1))
    fi
    expect 1 '^$' '^rgb-to-alpha: ' -- "$rgb_to_alpha" "$work/missing.png" "$work/out.png"
else
    expect 0 "$usage" '^$' -- "$zuzez" --help
    if grep -q -- '--bot-game' "$work/out"; then
        echo "FAIL: the shipped game's usage lists developer options"
        failures=$((failures + 1))
    fi
    expect 2 '^$' '^zuzez: unknown option --bot-game' -- "$zuzez" --bot-game 2
    expect 2 '^$' '^zuzez: unknown option --daily-rewards-playground' -- "$zuzez" --daily-rewards-playground
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "The command line behaves."
