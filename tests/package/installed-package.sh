#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: built by CPack from this build tree, unpacked with
# dpkg-deb into a temporary root and started from there on a private X display with its own
# HOME and XDG_DATA_HOME. The bar must appear and step, Exit (SIGTERM saves as Exit does) must
# write config.ini below XDG_DATA_HOME, and nothing may be written into the unpacked root.
# Usage: installed-package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../support/wait-until.sh"
build=$1
for tool in dpkg-deb desktop-file-validate appstreamcli Xvfb openbox xdotool xwd; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$work"/out/lingtide_*_amd64.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
# One version: the package's is the program's ([App] Version of the shipped config.ini), and so
# is the AppStream release.
shipped=$(grep -m1 '^Version=' "$build/Lingtide/data/config.ini" | tr -d '\r' | cut -d= -f2)
[[ "$(dpkg-deb -f "$deb" Version)" == "$shipped" ]] ||
    fail "the package's version $(dpkg-deb -f "$deb" Version) is not the program's $shipped"
# The long description's lines each start with a blank, none with a list separator.
if dpkg-deb -f "$deb" Description | tail -n +2 | grep -qv '^ [^;]'; then
    dpkg-deb -f "$deb" Description
    fail "the description has a continuation line that is not plain text"
fi
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libespeak-ng1 espeak-ng-data qt6-qpa-plugins; do
    [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/Lingtide usr/bin/LingtideUpd usr/bin/qvl usr/share/lingtide/data/config.ini \
    usr/share/lingtide/data/LingtideLevel1.qvl usr/share/lingtide/dict/cedict_ts.u8 \
    usr/share/doc/lingtide/copyright usr/share/lingtide/LICENSE \
    usr/share/lingtide/dict/cfdict.u8 usr/share/lingtide/dict/LICENSE.cfdict \
    "usr/share/lingtide/data/fr/HSK 3.0 Level 1.qvl" usr/share/lingtide/data/fr/lists.tsv \
    usr/share/lingtide/lang/English.lng usr/share/icons/hicolor/scalable/apps/lingtide.svg \
    usr/share/icons/hicolor/16x16/apps/lingtide.png usr/share/icons/hicolor/256x256/apps/lingtide.png; do
    [[ -e "$root/$f" ]] || fail "$f is not in the package"
done
desktop-file-validate "$root/usr/share/applications/lingtide.desktop" || fail "desktop entry"
head -1 "$root/usr/share/doc/lingtide/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.lingtide.Lingtide.metainfo.xml" ||
    fail "AppStream metadata"
grep -q "<release version=\"$shipped\"" "$root/usr/share/metainfo/com.lingtide.Lingtide.metainfo.xml" ||
    fail "the AppStream release is not version $shipped"

# Read-only, as a package's files are for a user: the program must not even try to write there.
chmod -R a-w "$root"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort | md5sum)

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2> "$work/xvfb.log")
pids+=($!)
read -r -t 20 number <&3 || fail "Xvfb did not start"
export DISPLAY=:$number
openbox > /dev/null 2>&1 &
pids+=($!)
export HOME=$work/home XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/home/.config
# A session of its own: a copy of the same version running elsewhere on this machine holds the
# instance lock of the user's session, which would keep this one from starting.
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
mkdir -p "$HOME"
"$root/usr/bin/Lingtide" > "$work/lingtide.log" 2>&1 &
lingtide=$!
pids+=($lingtide)

bar=""
bar_shown() {
    bar=$(xdotool search --onlyvisible --name '^Lingtide 1' 2> /dev/null | head -n1 || true)
    [[ -n "$bar" ]]
}
wait_until 30 bar_shown || { cat "$work/lingtide.log"; fail "the bar never appeared"; }
# A word plays: the bar's picture changes from one step to the next (3 s apart by default).
first=$(xwd -silent -id "$bar" | md5sum)
next_word() { [[ "$(xwd -silent -id "$bar" | md5sum)" != "$first" ]]; }
wait_until 10 next_word || fail "the bar shows no next word"

kill -TERM "$lingtide"
ended() { ! kill -0 "$lingtide" 2> /dev/null; }
wait_until 10 ended || fail "Lingtide did not end on SIGTERM"
config=$XDG_DATA_HOME/lingtide/config.ini
[[ -f "$config" ]] || fail "no config.ini below XDG_DATA_HOME"
grep -q '^DBIndex=[1-9]' "$config" || { cat "$config"; fail "Exit did not store the position"; }
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort | md5sum)
[[ "$before" == "$after" ]] || fail "something was written into the installed files"
echo "the installed package ran: bar shown, a word played, settings kept in $config"
