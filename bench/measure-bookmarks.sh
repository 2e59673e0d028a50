#!/usr/bin/env bash
# Measures what a large bookmark file costs the bar's start: time from start to the bar shown,
# CPU time and resident memory 3 s after it is shown, with no bookmark file and with one of
# 100,000 lines, a few starts each. Usage: bench/measure-bookmarks.sh [build/Lingtide] [starts]
set -euo pipefail
stage=$(realpath "${1:-build/Lingtide}")
starts=${2:-3}
work=$(mktemp -d)
lingtide=
trap 'kill $lingtide $openbox $xvfb 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

ticks=$(getconf CLK_TCK)
for lines in 0 100000; do
    folder="$work/$lines"
    cp -r "$stage"/. "$folder"/
    sed -i 's/^Version=.*/Version=measure/' "$folder/data/config.ini"
    if [ "$lines" -gt 0 ]; then
        { printf '\xEF\xBB\xBF'; for ((i = 1; i <= lines; i++)); do printf 'LingtideLevel1/%d-150\r\n' $((i % 150 + 1)); done; } >"$folder/data/lingtide.bm"
    fi
    for ((run = 1; run <= starts; run++)); do
        start=$(date +%s%N)
        "$folder/Lingtide" >/dev/null 2>&1 &
        lingtide=$!
        until xdotool search --onlyvisible --name '^Lingtide measure$' >/dev/null 2>&1; do sleep 0.02; done
        shown=$(date +%s%N)
        sleep 3
        cpu=$(awk '{print $14 + $15}' "/proc/$lingtide/stat")
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$lingtide/status")
        echo "bookmarks $lines, start $run: shown after $(( (shown - start) / 1000000 )) ms (splash included), CPU $(( cpu * 1000 / ticks )) ms, RSS ${rss} kB"
        kill "$lingtide"
        wait "$lingtide" 2>/dev/null || true
        lingtide=
    done
done
