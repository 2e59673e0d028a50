#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lingtide in a Wayland session, on a headless weston: with XWayland the bar runs on X11 and
# shows; with no X server the program starts on Wayland, says in one message which features need
# X11, and keeps running. Usage: wayland-session.sh PROGRAM_FOLDER
set -euo pipefail
source "$(dirname "$0")/../support/wait-until.sh"
staged=$1
for tool in weston Xwayland xdotool; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "== $f"; tail -n 20 "$f"; done; exit 1; }

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run TMPDIR=$work HOME=$work/home
mkdir -p "$HOME"
unset DISPLAY QT_QPA_PLATFORM
socket=lingtide-$$
weston --backend=headless-backend.so --socket="$socket" --xwayland --idle-time=0 \
    > "$work/weston.log" 2>&1 &
pids+=($!)
display=""
weston_ready() {
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
    [[ -n "$display" && -S "$XDG_RUNTIME_DIR/$socket" ]]
}
wait_until 10 weston_ready || fail "weston did not offer XWayland"

# A program folder of its own, so that its settings and lock stay apart.
cp -r "$staged" "$work/prog"
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland

DISPLAY=$display "$work/prog/Lingtide" > "$work/xwayland.log" 2>&1 &
lingtide=$!
pids+=($lingtide)
bar=""
bar_shown() {
    kill -0 "$lingtide" 2> /dev/null || fail "Lingtide ended on XWayland"
    bar=$(DISPLAY=$display xdotool search --onlyvisible --name '^Lingtide 1' 2> /dev/null | head -n1 || true)
    [[ -n "$bar" ]]
}
wait_until 30 bar_shown || fail "the bar did not appear on XWayland"
kill -TERM "$lingtide"
wait "$lingtide" || true
echo "XWayland: the bar appeared as X window $bar on $display"

"$work/prog/Lingtide" > "$work/wayland.log" 2>&1 &
lingtide=$!
pids+=($lingtide)
told() {
    kill -0 "$lingtide" 2> /dev/null || fail "Lingtide ended without an X server"
    grep -q 'No X server was found' "$work/wayland.log"
}
wait_until 10 told || fail "no word about the missing X server"
kill -0 "$lingtide" 2> /dev/null || fail "Lingtide ended after telling about X11"
kill -TERM "$lingtide"
status=0
wait "$lingtide" || status=$?
# Ended by the signal or by its handler, never by a crash.
[[ $status == 0 || $status == 143 ]] || fail "Lingtide ended with status $status"
echo "Wayland without X: told once and kept running"
