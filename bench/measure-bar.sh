#!/usr/bin/env bash
# Measures the running bar: time from start to the bar shown, CPU time over a minute of play at
# a 1500 ms interval, and resident memory. Usage: bench/measure-bar.sh [build/Lingtide] [seconds]
# [play mode: 0 bar (default), 1 Desktop display]
set -euo pipefail
stage=$(realpath "${1:-build/Lingtide}")
seconds=${2:-60}
mode=${3:-0}
case "$mode" in
0 | 1) ;;
*) echo "play mode must be 0 (bar) or 1 (Desktop display), not \"$mode\"" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'kill $lingtide $openbox $xvfb 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$stage"/. "$work"/
# Double quotes: the play mode is part of the sed program.
sed -i "s/^PlaySpeed=.*/PlaySpeed=1500/; s/^PlayMode=.*/PlayMode=$mode/; s/^Version=.*/Version=measure/" "$work/data/config.ini"
grep -q "^PlayMode=$mode" "$work/data/config.ini" || { echo "config.ini has no PlayMode line" >&2; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

start=$(date +%s%N)
"$work/Lingtide" >/dev/null 2>&1 &
lingtide=$!
if [ "$mode" = 0 ]; then
    until xdotool search --onlyvisible --name '^Lingtide measure$' >/dev/null 2>&1; do sleep 0.02; done
    shown=$(date +%s%N)
    echo "start to bar shown: $(( (shown - start) / 1000000 )) ms (splash 2000 ms included)"
else
    sleep 3 # the splash; the bar stays hidden in Desktop display
fi

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$lingtide/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
cpu_ms=$(( (after - before) * 1000 / ticks ))
echo "CPU time over ${seconds} s of play: ${cpu_ms} ms ($(awk "BEGIN {printf \"%.2f\", $cpu_ms / ($seconds * 10)}")% of one core)"
echo "CPU per step (one word every 1.5 s, play mode $mode): $(( cpu_ms * 1500 / (seconds * 1000) )) ms"
echo "resident memory: $(awk '/VmRSS/ {print $2 " " $3}' "/proc/$lingtide/status") (peak $(awk '/VmHWM/ {print $2 " " $3}' "/proc/$lingtide/status"))"
