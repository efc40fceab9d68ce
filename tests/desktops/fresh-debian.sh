#!/usr/bin/env bash
# fresh-debian.sh [--release RELEASE] [--deb FILE | --from-build DIR] [--root DIR] [--out DIR]
# Installs Penmark's package, as a user installs it (apt, with what it recommends), into a fresh minimal
# Debian system (debootstrap --variant=minbase into a folder, used by chroot) and starts it there as the new
# user's session would: once in an X11 session (Xvfb and openbox), once in a Wayland session (weston's
# headless backend, XDG_SESSION_TYPE=wayland) and once under the release's GNOME Shell (headless), each with
# a session bus of its own. Penmark passes when it starts, is still running after a while, and shows a
# window; pictures of the X11 and weston screens are kept in the output folder. GNOME Shell must load the
# package's focus extension once its user enables it (ENABLED or ACTIVE, not OUT OF DATE). The keyboard helper's service, turned on by its user, is restarted by an upgrade of the
# package and stopped by its removal (systemctl is a recording stand-in there: no systemd runs in a chroot).
#   --release RELEASE  bookworm (Debian 12, the default) or trixie (Debian 13); the package must be built
#               on that release (scripts/package there)
#   --deb FILE  the package (default: build/package/penmark_*.deb, built by scripts/package when missing)
#   --from-build DIR  a stand-in for the package when there is no time for scripts/package (a whole build of
#               its own): the install of that build tree, with debian/control's fixed dependencies and those
#               dpkg-shlibdeps finds, packed by dpkg-deb
#   --root DIR  the Debian tree: made when missing, reused when it holds one (default: a temporary one)
#   --out DIR   logs and pictures (default: build/desktops/fresh-debian)
# Runs as root (debootstrap, chroot, mounts); needs debootstrap and Debian's mirror.
set -euo pipefail
source=$(realpath "$(dirname "$0")/../..")

# Paths given relative to where the script was started from.
deb="" from_build="" root="" out="$source/build/desktops/fresh-debian" release=bookworm
while [ $# -gt 0 ]; do
    case "$1" in
        --release) release=$2; shift 2 ;;
        --deb) deb=$(realpath "$2"); shift 2 ;;
        --from-build) from_build=$(realpath "$2"); shift 2 ;;
        --root) root=$(realpath -m "$2"); shift 2 ;;
        --out) out=$(realpath -m "$2"); shift 2 ;;
        *) echo "usage: $0 [--release RELEASE] [--deb FILE | --from-build DIR] [--root DIR] [--out DIR]" >&2; exit 64 ;;
    esac
done
cd "$source"
[ "$(id -u)" = 0 ] || { echo "run as root (debootstrap and chroot)" >&2; exit 64; }
command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap

rm -rf "$out" && mkdir -p "$out"
if [ -n "$from_build" ]; then
    stage="$out/stand-in"
    DESTDIR="$stage" cmake --install "$from_build" --prefix /usr >"$out/stand-in-install.log"
    mkdir -p "$stage/DEBIAN" "$out/shlibs/debian"
    printf 'Source: penmark\n\nPackage: penmark\nArchitecture: any\n' >"$out/shlibs/debian/control"
    libraries=$(find "$stage" -name '*.so' -printf '%h\n' | sort -u | sed 's/^/-l/')
    found=$(cd "$out/shlibs" && dpkg-shlibdeps -O $libraries $(find "$stage" -type f \( -perm -u+x -o -name "*.so*" \)) 2>/dev/null \
        | sed 's/^shlibs:Depends=//')
    version=$(dpkg-parsechangelog -S Version)
    {
        printf 'Package: penmark\nVersion: %s~standin\nArchitecture: %s\n' "$version" "$(dpkg --print-architecture)"
        printf 'Maintainer: Penmark tests <tests@example.org>\n'
        sed -n '/^Package: penmark$/,/^Description/p' debian/control | grep '^Depends\|^Recommends\|^Suggests' \
            | sed "s/\${shlibs:Depends}, \${misc:Depends}/$found/"
        printf 'Description: stand-in of the package, built from %s\n for the fresh-system check\n' "$from_build"
    } >"$stage/DEBIAN/control"
    deb="$out/penmark_${version}~standin.deb"
    dpkg-deb --root-owner-group -b "$stage" "$deb" >/dev/null
    rm -rf "$stage" "$out/shlibs"
fi
if [ -z "$deb" ]; then
    deb=$(ls "$source"/build/package/penmark_*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -n1 || true)
    if [ -z "$deb" ]; then
        scripts/package
        deb=$(ls "$source"/build/package/penmark_*_"$(dpkg --print-architecture)".deb | head -n1)
    fi
fi
passed=0 failed=0
pass() { echo "PASS $*"; passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

temporary_root=false
if [ -z "$root" ]; then
    root=$(mktemp -d /var/tmp/penmark-debian.XXXXXX)
    chmod 755 "$root"  # the session's user enters it
    temporary_root=true
fi
mounts=()
cleanup() {
    # The session's programs run in the tree: end them by their ids before unmounting.
    for pidfile in "$root"/run/penmark-check/*.pid; do
        [ -e "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
    sleep 1
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    if $temporary_root; then rm -rf "$root"; fi
}
trap cleanup EXIT

mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian}
if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "debootstrap $release from $mirror into $root"
    debootstrap --variant=minbase "$release" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 \
        || { tail -n 20 "$out/debootstrap.log"; exit 1; }
fi
for folder in proc sys dev dev/pts; do
    mkdir -p "$root/$folder"
    case $folder in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --bind /dev "$root/dev" ;;
        dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
    esac
    mounts+=("$root/$folder")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

# The package as a user installs it: apt, with what it recommends.
cp "$deb" "$root/tmp/penmark.deb"
if in_root sh -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y /tmp/penmark.deb' \
    >"$out/install.log" 2>&1; then
    pass "the package installs with apt into a fresh $release ($(basename "$deb"))"
else
    tail -n 20 "$out/install.log"
    fail "the package installs with apt into a fresh $release"
    exit 1
fi
in_root penmark --version >"$out/version.txt" 2>&1 && pass "penmark --version: $(cat "$out/version.txt")" \
    || fail "penmark --version: $(cat "$out/version.txt")"
# The session around it, not Penmark's own dependencies: display servers, a session bus, a window manager
# and what the check reads the screens with.
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xvfb openbox \
    weston dbus-daemon dbus-bin x11-utils procps' >"$out/session-install.log" 2>&1 \
    || { tail -n 20 "$out/session-install.log"; fail "the session's packages install"; exit 1; }

# A new user's session: home, runtime folder, session bus.
in_root sh -c 'id penmark-user >/dev/null 2>&1 || useradd -m -s /bin/sh penmark-user'
uid=$(in_root id -u penmark-user)
mkdir -p "$root/run/penmark-check" && chmod 1777 "$root/run/penmark-check"
as_user() {
    chroot --userspec=penmark-user:penmark-user "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME=/home/penmark-user USER=penmark-user LANG=C.UTF-8 XDG_RUNTIME_DIR="/run/user/$uid" "$@"
}

# session NAME: starts penmark in the prepared session and checks it.
start_penmark() {
    local name=$1; shift
    as_user "$@" sh -c 'penmark >/tmp/penmark-'"$name"'.log 2>&1 & echo $! >/run/penmark-check/penmark.pid' \
        </dev/null >/dev/null 2>&1
    sleep 8
    local pid; pid=$(cat "$root/run/penmark-check/penmark.pid")
    if kill -0 "$pid" 2>/dev/null; then
        pass "$name: penmark starts and is still running after 8 s"
    else
        fail "$name: penmark ended at once: $(cat "$root/tmp/penmark-$name.log")"
    fi
    cp "$root/tmp/penmark-$name.log" "$out/penmark-$name.log"
    cat "$root"/home/penmark-user/.local/state/Penmark/logs/*.log >"$out/penmark-$name-own.log" 2>/dev/null || true
}
stop_all() {
    for pidfile in "$root"/run/penmark-check/*.pid; do
        [ -e "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
    done
    sleep 2
    # What those started in turn (a Shell's Xwayland, services the session bus started): every process of
    # the session's user whose root is the tree.
    local process
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] \
            && [ "$(stat -c %u "$process" 2>/dev/null)" = "$uid" ]; then
            kill "${process#/proc/}" 2>/dev/null || true
        fi
    done
}
new_session() {
    stop_all
    rm -rf "$root/run/user/$uid" "$root/home/penmark-user/.config" "$root/home/penmark-user/.local"
    mkdir -p "$root/run/user/$uid"
    chown "$uid:$uid" "$root/run/user/$uid" && chmod 700 "$root/run/user/$uid"
    as_user sh -c 'dbus-daemon --session --fork --print-pid=1 --print-address=3 \
        --address=unix:path=$XDG_RUNTIME_DIR/bus 3>/dev/null' >"$root/run/penmark-check/bus.pid"
}
bus="DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/$uid/bus"

# X11: Xvfb on :71 with openbox, no tray.
new_session
# The screen's memory is kept in a file (-fbdir): the picture is what a monitor would show. Read back from
# the root window (xwd -root), the first-start question came out black although it was drawn.
as_user sh -c 'rm -rf /tmp/xvfb-screen && mkdir /tmp/xvfb-screen && Xvfb :71 -screen 0 1024x768x24 \
    -fbdir /tmp/xvfb-screen -nolisten tcp >/tmp/xvfb.log 2>&1 & echo $! >/run/penmark-check/xvfb.pid'
sleep 2
as_user DISPLAY=:71 "$bus" sh -c 'openbox >/dev/null 2>&1 & echo $! >/run/penmark-check/openbox.pid'
start_penmark x11 DISPLAY=:71 XDG_SESSION_TYPE=x11 "$bus"
windows=$(as_user DISPLAY=:71 xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*Penmark[^"]*"' | sort -u | tr '\n' ' ' || true)
[ -n "$windows" ] && pass "x11: Penmark shows its windows: $windows" || fail "x11: no window of Penmark"
convert "xwd:$root/tmp/xvfb-screen/Xvfb_screen0" "$out/x11.png" 2>/dev/null && echo "picture: $out/x11.png"

# Wayland: weston's headless backend, XDG_SESSION_TYPE=wayland, Xwayland not there.
new_session
as_user "$bus" sh -c 'weston --backend=headless-backend.so --use-pixman --socket=wayland-1 --width=1024 \
    --height=768 --debug >/tmp/weston.log 2>&1 & echo $! >/run/penmark-check/weston.pid'
sleep 3
start_penmark wayland WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland "$bus"
if grep -q "could not connect to display\|Could not find the Qt platform plugin" "$out/penmark-wayland.log"; then
    fail "wayland: $(grep -m1 "Qt platform plugin\|display" "$out/penmark-wayland.log")"
fi
as_user WAYLAND_DISPLAY=wayland-1 sh -c 'cd /tmp && timeout 20 weston-screenshooter' >/dev/null 2>&1 || true
shot=$(ls "$root"/tmp/wayland-screenshot-*.png 2>/dev/null | tail -n1 || true)
[ -n "$shot" ] && cp "$shot" "$out/wayland.png" && echo "picture: $out/wayland.png"
stop_all

# GNOME: the release's own Shell (headless, on Wayland) finds the focus extension the package installed,
# and its user enables it as the README says (gnome-extensions asks the Shell through a service run by gjs). A Shell the extension's form does not fit marks it "OUT OF
# DATE" (or ERROR) and reports no focus; the form that fits is "ENABLED" (GNOME 43) or "ACTIVE" (later).
extension=penmark-focus@penmark.org
if in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends gnome-shell \
    gjs dconf-service dconf-gsettings-backend libgl1-mesa-dri xwayland python3-dbusmock' >"$out/gnome-install.log" 2>&1; then
    new_session
    mkdir -p "$root/tmp/.X11-unix" && chmod 1777 "$root/tmp/.X11-unix"
    # The Shell asks logind about its session on the system bus: a bus of the session's own with logind's
    # stand-in (python3-dbusmock) holding session c1, as a display manager would leave it.
    system="DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/user/$uid/system_bus"
    as_user sh -c 'dbus-daemon --session --fork --print-pid=1 --address=unix:path=$XDG_RUNTIME_DIR/system_bus' \
        >"$root/run/penmark-check/system-bus.pid"
    as_user "$system" sh -c 'python3 -m dbusmock --system --template logind >/tmp/logind.log 2>&1 & \
        echo $! >/run/penmark-check/logind.pid'
    for _ in $(seq 80); do
        as_user "$system" dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 \
            org.freedesktop.DBus.Mock.AddSession string:c1 string:seat0 "uint32:$uid" string:penmark-user \
            boolean:true >/dev/null 2>&1 && break
        sleep 0.25
    done
    gnome_env=("$bus" "$system" XDG_SESSION_ID=c1 XDG_SEAT=seat0 XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME)
    as_user "${gnome_env[@]}" sh -c 'gnome-shell --headless --wayland --virtual-monitor 1024x768 \
        --wayland-display wayland-gnome >/tmp/gnome-shell.log 2>&1 & echo $! >/run/penmark-check/gnome-shell.pid'
    shell_pid=$(cat "$root/run/penmark-check/gnome-shell.pid")
    # What the session bus starts (the Shell's extensions service among them) finds the Shell's display,
    # as a session manager would tell it.
    as_user "${gnome_env[@]}" dbus-update-activation-environment WAYLAND_DISPLAY=wayland-gnome XDG_SESSION_TYPE=wayland
    # The Shell answers on the session bus once it has started (a minute at most on a loaded machine).
    info="" state=""
    for _ in $(seq 240); do
        kill -0 "$shell_pid" 2>/dev/null || break
        info=$(as_user "${gnome_env[@]}" gnome-extensions info "$extension" 2>&1) && break
        info="" && sleep 0.25
    done
    if [ -n "$info" ]; then
        pass "gnome: GNOME Shell $(in_root gnome-shell --version | grep -o '[0-9.]*$') starts and finds $extension"
        as_user "${gnome_env[@]}" gnome-extensions enable "$extension" >"$out/gnome-enable.log" 2>&1 || true
        for _ in $(seq 80); do
            info=$(as_user "${gnome_env[@]}" gnome-extensions info "$extension" 2>&1 || true)
            state=$(echo "$info" | sed -n 's/^ *State: *//p')
            case "$state" in ENABLED | ACTIVE | ERROR | "OUT OF DATE") break ;; esac
            sleep 0.25
        done
        echo "$info" >"$out/gnome-extension.txt"
        case "$state" in
            ENABLED | ACTIVE) pass "gnome: the focus extension is enabled (State: $state)" ;;
            *) fail "gnome: the focus extension is not enabled (State: ${state:-none}): $(cat "$out/gnome-enable.log")" ;;
        esac
        start_penmark gnome WAYLAND_DISPLAY=wayland-gnome "${gnome_env[@]}"
    else
        fail "gnome: GNOME Shell does not start: $(tail -n 5 "$root/tmp/gnome-shell.log")"
    fi
    cp "$root/tmp/gnome-shell.log" "$out/gnome-shell.log" 2>/dev/null || true
    stop_all
else
    tail -n 20 "$out/gnome-install.log"
    fail "gnome: GNOME Shell installs"
fi

if [ -n "$from_build" ]; then
    # A stand-in is packed without maintainer scripts: an upgrade or a removal of it shows nothing.
    echo "SKIP the helper across an upgrade and a removal: the stand-in has no maintainer scripts"
    echo "$passed passed, $failed failed"
    exit $((failed > 0))
fi

# The keyboard helper's service across an upgrade and a removal. No systemd runs in the tree: a recording
# systemctl stands in for it (the maintainer scripts ask it whether the unit is enabled and running, and
# start, restart or stop it), and /run/systemd/system says that systemd is the init system.
in_root sh -c 'dpkg-divert --quiet --local --rename --add /usr/bin/systemctl; mkdir -p /run/systemd/system'
cat >"$root/usr/bin/systemctl" <<'STANDIN'
#!/bin/sh
echo "systemctl $*" >>/var/log/penmark-systemctl.log
verb="" unit=""
for word; do
    case "$word" in
        -*) ;;
        *) if [ -z "$verb" ]; then verb=$word; else unit=$word; fi ;;
    esac
done
running=/var/lib/penmark-check/running
case "$verb" in
    is-enabled)
        if [ -e "/etc/systemd/system/multi-user.target.wants/$unit" ]; then echo enabled; exit 0; fi
        echo disabled; exit 1 ;;
    is-active) if [ -e "$running" ]; then echo active; exit 0; fi; echo inactive; exit 3 ;;
    start | restart) mkdir -p "${running%/*}" && echo "$verb" >>"$running" ;;
    stop) rm -f "$running" ;;
    enable)
        mkdir -p /etc/systemd/system/multi-user.target.wants
        for folder in /usr/lib/systemd/system /lib/systemd/system; do
            if [ -e "$folder/$unit" ]; then
                ln -sf "$folder/$unit" "/etc/systemd/system/multi-user.target.wants/$unit"
                break
            fi
        done ;;
esac
exit 0
STANDIN
chmod 755 "$root/usr/bin/systemctl"
calls="$root/var/log/penmark-systemctl.log"
helper=penmark-inputd.service
# A fresh install leaves the helper off.
if [ -e "$root/etc/systemd/system/multi-user.target.wants/$helper" ]; then
    fail "the helper is off after a fresh install"
else
    pass "the helper is off after a fresh install"
fi
# Its user turns it on (systemctl enable --now), then the package is upgraded to a newer version.
in_root systemctl enable "$helper" && in_root systemctl start "$helper"
: >"$calls"
next="$out/next"
rm -rf "$next" && dpkg-deb -R "$deb" "$next"
sed -i 's/^Version: .*/&+next1/' "$next/DEBIAN/control"
dpkg-deb --root-owner-group -b "$next" "$root/tmp/penmark-next.deb" >/dev/null && rm -rf "$next"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y /tmp/penmark-next.deb' >"$out/upgrade.log" 2>&1 \
    || { tail -n 20 "$out/upgrade.log"; fail "the package upgrades"; }
cp "$calls" "$out/systemctl-upgrade.log"
if grep -q "restart $helper\|start $helper" "$calls" && [ -e "$root/var/lib/penmark-check/running" ]; then
    pass "an upgrade restarts the running helper: $(grep "$helper" "$calls" | grep -v is- | tr '\n' ';')"
else
    fail "an upgrade leaves the helper stopped: $(tr '\n' ';' <"$calls")"
fi
: >"$calls"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get remove -y penmark' >"$out/remove.log" 2>&1 \
    || { tail -n 20 "$out/remove.log"; fail "the package is removed"; }
cp "$calls" "$out/systemctl-remove.log"
if grep -q "stop $helper" "$calls" && [ ! -e "$root/var/lib/penmark-check/running" ]; then
    pass "a removal stops the helper"
else
    fail "a removal leaves the helper running: $(tr '\n' ';' <"$calls")"
fi
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get purge -y penmark' >"$out/purge.log" 2>&1 || true
if [ -e "$root/etc/systemd/system/multi-user.target.wants/$helper" ] \
    || [ -L "$root/etc/systemd/system/multi-user.target.wants/$helper" ]; then
    fail "a purge leaves the helper's enable link"
else
    pass "a purge removes the helper's enable link"
fi
in_root sh -c 'rm -f /usr/bin/systemctl; dpkg-divert --quiet --local --rename --remove /usr/bin/systemctl; rm -rf /run/systemd/system'

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
