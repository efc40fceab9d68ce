#!/usr/bin/env bash
# install-check.sh BUILD_DIR VERSION FIXTURE
# Installs the build into a temporary DESTDIR under an unusual prefix and uses what was installed, as a
# user or a package would: the programs start from there (libraries through their run path), the menu
# entry, the metainfo and the autostart entry the installed Penmark writes pass the desktop's checks.
set -euo pipefail
build=$1 version=$2 fixture=$3

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /opt/pen\ mark >"$work/install.log"
prefix="$work/root/opt/pen mark"
bin="$prefix/bin"
(cd "$work/root" && find . -type f -o -type l | sort) >"$work/files"
echo "installed files:"; sed 's/^/  /' "$work/files"

# The programs run from the install folder alone, without a display.
unset LD_LIBRARY_PATH DISPLAY WAYLAND_DISPLAY
if ldd "$bin/penmark" "$bin/penmark-wc" | grep -q "not found"; then
    ldd "$bin/penmark" "$bin/penmark-wc" >&2
    fail "a library is not found"
fi
[ "$("$bin/penmark" --version)" = "Penmark $version" ] || fail "penmark --version"
"$bin/penmark" --help | grep -q -- "--show" || fail "penmark --help"
status=0; "$bin/penmark" --no-such-option 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q "no-such-option" "$work/err" || fail "an unknown option ends with $status"
counted=$("$bin/penmark-wc" "$fixture") || fail "penmark-wc"
[ "$counted" = "5	$fixture" ] || fail "penmark-wc counted '$counted'"

# What the desktop reads.
desktop-file-validate "$prefix/share/applications/org.penmark.Penmark.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.penmark.Penmark.metainfo.xml" \
    || fail "metainfo"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/org.penmark.Penmark.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $png"
done
for svg in scalable/apps/org.penmark.Penmark.svg symbolic/apps/org.penmark.Penmark-symbolic.svg; do
    [ -s "$prefix/share/icons/hicolor/$svg" ] || fail "icon $svg"
done
for page in penmark penmark-wc; do
    warnings=$(groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
# On Wayland the keyboard helper is the way typing is observed: both texts say so and point to it.
grep -q 'penmark\\-inputd (8)' "$prefix/share/man/man1/penmark.1" || fail "penmark(1) does not refer to penmark-inputd(8)"
grep -q 'penmark-inputd' "$prefix/share/metainfo/org.penmark.Penmark.metainfo.xml" \
    || fail "the metainfo does not describe the Wayland helper"
[ -s "$prefix/share/penmark/translations/penmark_en.qm" ] || fail "translations"
# The GNOME extension (both forms) points at the package's homepage, as the metainfo and debian/control do.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$prefix/share/metainfo/org.penmark.Penmark.metainfo.xml")
[ -n "$homepage" ] || fail "the metainfo names no homepage"
[ "$(sed -n 's/^Homepage: *//p' "$source_dir/debian/control")" = "$homepage" ] \
    || fail "debian/control's Homepage is not the metainfo's $homepage"
for metadata in "$source_dir"/Platform/Workspace/Wayland/gnome-shell*/penmark-focus@penmark.org/metadata.json; do
    url=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["url"])' "$metadata")
    [ "$url" = "$homepage" ] || fail "$metadata points at $url, not at the homepage $homepage"
done

# The installed Penmark, started from the PATH, asked the start-at-login question and told "Start at
# Login": its autostart entry starts it by name and carries its icon.
home="$work/home"
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
export XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" PATH="$bin:$PATH"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
penmark >"$work/penmark.log" 2>&1 &
pids+=($!)
question=$(timeout 20 xdotool search --sync --onlyvisible --name '^Start at Login - Penmark$' | head -n1) \
    || fail "no start-at-login question: $(cat "$work/penmark.log")"
entry="$XDG_CONFIG_HOME/autostart/penmark.desktop"
for _ in $(seq 100); do
    [ -s "$entry" ] && break
    # Space starts "Start at Login", where the keyboard is once the user turns to the question (it has no
    # default button, so a Return typed for another window never answers it).
    xdotool windowactivate --sync "$question" key space 2>/dev/null || true
    sleep 0.2
done
[ -s "$entry" ] || fail "no autostart entry: $(cat "$work/penmark.log")"
echo "the autostart entry Penmark wrote:"; sed 's/^/  /' "$entry"
desktop-file-validate "$entry" || fail "autostart entry"
grep -qx "Exec=penmark" "$entry" || fail "the autostart entry does not start penmark by name"
grep -qx "Icon=org.penmark.Penmark" "$entry" || fail "the autostart entry has no icon"
grep -qx "TryExec=penmark" "$entry" || fail "the autostart entry has no TryExec: it would start a removed program"
echo "install check passed"
