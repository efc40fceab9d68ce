#!/usr/bin/python3
"""Penmark in a KDE Plasma Wayland session (Plasma 5.27 or 6), as a user runs it.

kwin_wayland --virtual with Xwayland, kded5 or kded6 (its StatusNotifierWatcher), kactivitymanagerd and
plasmashell (the panel with its system tray) on a private session (see desktop_session.py); a native
Wayland terminal (weston-terminal) and an X11 one (xterm, through Xwayland); the keyboard helper fed a recording.
Pictures of the screen come from KWin's ScreenShot2 D-Bus API and are kept in the output folder; KWin offers
it only when it composites with OpenGL, which KWin 6's virtual backend does only on a GPU's render node.

    tests/desktops/kwin_test.py [--build build/default] [--out build/desktops/kwin]

Run as root it installs what it needs first (kwin-wayland, kded5 or kded6, kactivitymanagerd,
plasma-workspace, plasma-desktop, xwayland, weston, xterm, python3-dbusmock); the build tree must hold penmark and
penmark-inputd. kwin_wayland is run from a copy: the installed binary carries a file capability
(cap_sys_nice) that a container may not grant.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import traceback
import zlib

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import (SOURCE, Checks, Session, check_start_while_typing,  # noqa: E402
                             end_on_sigterm, ensure_x11_socket_folder, install_packages, wait_for)



def plasma_major():
    """6 where the system has or offers Plasma 6 (kded6), else 5."""
    for major in (6, 5):
        if shutil.which("kded%d" % major):
            return major
    offered = subprocess.run(["apt-cache", "policy", "kded6"], capture_output=True, text=True).stdout
    return 6 if re.search(r"Candidate: [^(\s]", offered) else 5


PLASMA = plasma_major()
KDED = "kded%d" % PLASMA
PACKAGES = ["kwin-wayland", KDED, "kactivitymanagerd", "plasma-workspace", "plasma-desktop",
            "qt6-wayland" if PLASMA == 6 else "qtwayland5", "xwayland", "weston", "xterm", "plasma-wayland-protocols",
            "libwayland-dev", "gcc", "python3-dbusmock", "dbus-daemon", "dbus-bin"]
# weston-terminal: foot ends with SIGFPE on kwin_wayland --virtual (its output has no physical size).
WAYLAND_ID = "org.freedesktop.weston.wayland-terminal"
SCREEN = (1280, 800)
BTN_MIDDLE = 0x112
X11_CLASS = "PenmarkTestTwo"
INFORMATION_TITLE = "Penmark cannot see your typing"
DIGEST_TITLE = "Today - Penmark"
CHOOSER_TITLE = "Select Applications to Watch - Penmark"


def png(width, height, rows):
    """A PNG file of RGBA rows."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class KWin:
    """KWin on the session bus: scripts, pictures."""

    def __init__(self, session, out):
        self.session = session
        self.bus = session.session_bus
        self.out = out
        self.scripts = 0

    def run_script(self, source):
        """Runs a KWin script once; what it prints goes to KWin's log."""
        self.scripts += 1
        path = os.path.join(self.session.work, "probe%d.js" % self.scripts)
        with open(path, "w") as script:
            script.write(source)
        name = "penmark-probe-%d" % self.scripts
        call = lambda method, signature, arguments: self.bus.call_blocking(  # noqa: E731
            "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method, signature, arguments)
        call("loadScript", "ss", (path, name))
        call("start", "", ())
        time.sleep(0.5)
        call("unloadScript", "s", (name,))

    def windows(self):
        """[(caption, resource class, pid, active, [x, y, width, height])] of KWin's windows, from a probe script's output."""
        marker = "penmark-windows-%d" % (self.scripts + 1)
        # KWin 6 names them windowList() and activeWindow; KWin 5 clientList() and activeClient.
        self.run_script("var six = workspace.windowList !== undefined;"
                        " var all = six ? workspace.windowList() : workspace.clientList();"
                        " var active = six ? workspace.activeWindow : workspace.activeClient;"
                        " for (var i = 0; i < all.length; ++i) {"
                        " var c = all[i]; print('%s|' + c.caption + '|' + c.resourceClass + '|' + c.pid"
                        " + '|' + (active == c) + '|' + c.frameGeometry.x + ',' + c.frameGeometry.y + ','"
                        " + c.frameGeometry.width + ',' + c.frameGeometry.height); }" % marker)
        found = []
        for line in self.session.log("kwin").splitlines():
            if marker + "|" in line:
                caption, resource_class, pid, active, box = line.split(marker + "|", 1)[1].rsplit("|", 4)
                found.append((caption, resource_class, int(pid), active == "true",
                               [float(v) for v in box.split(",")]))
        return found

    def screenshot(self, name):
        """Keeps a picture of the screen and returns it as (width, height, RGBA rows)."""
        read_end, write_end = os.pipe()
        screenshots = self.bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
        try:
            info = screenshots.CaptureWorkspace(dbus.Dictionary({}, signature="sv"), dbus.types.UnixFd(write_end),
                                                dbus_interface="org.kde.KWin.ScreenShot2")
        except dbus.DBusException as error:
            # KWin takes pictures only when it composites with OpenGL: not without a GPU's render node, as
            # KWin 6's virtual backend needs one (KWin 5.27 also composites with llvmpipe).
            os.close(read_end)
            os.close(write_end)
            print("no picture %s: %s" % (name, error), flush=True)
            return None
        os.close(write_end)
        data = b""
        while True:
            part = os.read(read_end, 1 << 20)
            if not part:
                break
            data += part
        os.close(read_end)
        width, height, stride = int(info["width"]), int(info["height"]), int(info["stride"])
        rows = []
        for y in range(height):
            row = bytearray(data[y * stride:y * stride + width * 4])
            # QImage's 32-bit formats on a little-endian machine: B, G, R, A in memory.
            row[0::4], row[2::4] = row[2::4], row[0::4]
            if int(info.get("format", 0)) == 4:  # RGB32: no alpha
                row[3::4] = b"\xff" * width
            rows.append(bytes(row))
        path = os.path.join(self.out, name + ".png")
        with open(path, "wb") as picture:
            picture.write(png(width, height, rows))
        print("picture: " + path, flush=True)
        return width, height, rows


def leftmost_change(before, after, top):
    """The leftmost column at or below row `top` where two pictures differ, or None."""
    if not before or not after or before[:2] != after[:2]:
        return None
    width, height = before[:2]
    columns = [x for y in range(top, height) for x in range(width)
               if before[2][y][x * 4:x * 4 + 3] != after[2][y][x * 4:x * 4 + 3]]
    return min(columns) if columns else None


def find_icon(kwin, pointer_tool, session, plasma, pictures):
    """Where a click reaches Penmark's icon in Plasma's tray, as (x, y). From the pictures of the panel
    before and after Penmark started, where KWin takes pictures; else by middle clicks along the panel from
    its right end (show desktop, the clock, then the tray's items right to left) until Penmark's item hears
    one: a middle click sends SecondaryActivate, which Penmark ignores."""
    desktop, tray = pictures
    if desktop and tray:
        left = leftmost_change(desktop, tray, top=tray[1] - 40)
        return None if left is None else (left + 11, tray[1] - 22)
    panels = [w for w in kwin.windows() if w[2] == plasma.pid and w[4][3] < SCREEN[1] / 4
              and w[4][1] + w[4][3] >= SCREEN[1] - 1]
    y = panels[0][4][1] + panels[0][4][3] / 2 if panels else SCREEN[1] - 22
    for x in range(SCREEN[0] - 4, SCREEN[0] // 2, -8):
        heard = session.log("tray-calls").count("member=SecondaryActivate")
        subprocess.run([pointer_tool, str(x), str(y), "1", str(BTN_MIDDLE)], env=session.env)
        if wait_for(lambda: session.log("tray-calls").count("member=SecondaryActivate") > heard, 0.6, 0.1):
            print("Penmark's icon found by a middle click at %d, %d" % (x, y), flush=True)
            return x, y
    return None


def x_display_of(pid):
    """The X display whose lock file names this process or one of its children (KWin makes the sockets of
    its Xwayland and locks them with its own id), as [":N"]; other X servers on the machine are not its."""
    owners = {str(pid)}
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                if stat.read().rsplit(")", 1)[1].split()[1] == str(pid):
                    owners.add(entry)
        except (OSError, IndexError):
            pass
    for name in os.listdir("/tmp"):
        match = re.fullmatch(r"\.X(\d+)-lock", name)
        try:
            with open(os.path.join("/tmp", name)) as lock:
                if match and lock.read().strip() in owners:
                    return [":" + match.group(1)]
        except OSError:
            pass
    return None


def click_window(kwin, pointer_tool, session, resource_class):
    """Clicks into the middle of the window of this class once it is there; whether it then has the focus."""
    # KWin 5 lowercases an X11 window class, KWin 6 keeps it as the program set it.
    same = lambda w: w[1].lower() == resource_class.lower()  # noqa: E731
    window = wait_for(lambda: [w for w in kwin.windows() if same(w)], 20)
    if not window:
        return False
    x, y, width, height = window[0][4]
    subprocess.run([pointer_tool, str(x + width / 2), str(y + height / 2)], env=session.env)
    return bool(wait_for(lambda: [w for w in kwin.windows() if same(w) and w[3]], 5))


def build_pointer_tool(session):
    """kwin-pointer, built here, with the desktop entry through which KWin grants it fake input."""
    folder = os.path.join(session.work, "pointer")
    os.makedirs(folder)
    protocol = "/usr/share/plasma-wayland-protocols/fake-input.xml"
    subprocess.run(["wayland-scanner", "client-header", protocol,
                    os.path.join(folder, "fake-input-client-protocol.h")], check=True)
    subprocess.run(["wayland-scanner", "private-code", protocol, os.path.join(folder, "fake-input.c")],
                   check=True)
    tool = os.path.join(folder, "kwin-pointer")
    subprocess.run(["cc", "-O1", "-I", folder, "-o", tool, os.path.join(os.path.dirname(__file__), "kwin-pointer.c"),
                    os.path.join(folder, "fake-input.c"), "-lwayland-client"], check=True)
    applications = os.path.join(session.env["XDG_DATA_HOME"], "applications")
    os.makedirs(applications, exist_ok=True)
    with open(os.path.join(applications, "penmark-test-pointer.desktop"), "w") as entry:
        entry.write("[Desktop Entry]\nType=Application\nName=Penmark test pointer\nNoDisplay=true\n"
                    "Exec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n" % tool)
    subprocess.run(["kbuildsycoca%d" % PLASMA], env=session.env, capture_output=True)
    return tool


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(SOURCE, "build", "default"))
    parser.add_argument("--out", default=os.path.join(SOURCE, "build", "desktops", "kwin"))
    parser.add_argument("--installed-only", action="store_true",
                        help="install nothing: end as skipped (status 77) when a package is missing")
    arguments = parser.parse_args()
    install_packages(PACKAGES, arguments.installed_only)
    end_on_sigterm()
    out = os.path.abspath(arguments.out)
    shutil.rmtree(out, ignore_errors=True)
    session = Session("kwin", arguments.build, out)
    checks = Checks()
    try:
        run(session, out, checks)
    except Exception as error:  # a step that could not be taken ends the run as a failure
        checks.check("the run went through", False, traceback.format_exc())
    finally:
        session.close()
    print("logs and pictures: " + out)
    return checks.finish()


def sni_items(session):
    watcher = session.session_bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    return [str(i) for i in watcher.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems",
                                        dbus_interface="org.freedesktop.DBus.Properties")]


def penmark_sni(session, penmark):
    """Penmark's StatusNotifierItem as (service, path), found by the process that owns its name."""
    bus = session.session_bus
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for item in sni_items(session):
        service, _, path = item.partition("/")
        pid = daemon.GetConnectionUnixProcessID(service, dbus_interface="org.freedesktop.DBus")
        if int(pid) == penmark.pid:
            return service, "/" + (path or "StatusNotifierItem")
    return None


def run(session, out, checks):
    ensure_x11_socket_folder()
    session.start_buses()
    session.env.update({"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_DESKTOP": "KDE", "DESKTOP_SESSION": "plasma",
                        "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": str(PLASMA)})
    kwin_binary = os.path.join(session.work, "kwin_wayland")
    shutil.copy("/usr/bin/kwin_wayland", kwin_binary)  # without its file capability
    pointer_tool = build_pointer_tool(session)
    # KWin 6 grants kwin-pointer fake input only where its desktop entry is in the service cache as KWin
    # reads it; this test's KWin skips that check, as it skips the screenshot one.
    kwin_env = dict(session.env, KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                    QT_QPA_PLATFORM="offscreen",
                    QT_LOGGING_RULES="kwin_scripting=true;js=true")  # KWin 6 logs a script's print() as "js"
    kwin_process = session.start("kwin", [kwin_binary, "--virtual", "--no-lockscreen", "--xwayland",
                                          "--width", str(SCREEN[0]), "--height", str(SCREEN[1]), "--socket", "wayland-penmark"],
                                 env=kwin_env)
    socket = os.path.join(session.env["XDG_RUNTIME_DIR"], "wayland-penmark")
    ready = wait_for(lambda: kwin_process.poll() is None and os.path.exists(socket)
                     and session.session_bus.name_has_owner("org.kde.KWin"), 60, 0.5)
    if not checks.check("kwin_wayland starts (virtual, with Xwayland)", bool(ready),
                        "status %s: %s" % (kwin_process.poll(), session.log("kwin")[-3000:])):
        return
    kwin = KWin(session, out)
    # The X display of KWin's Xwayland, by its lock file.
    display = wait_for(lambda: x_display_of(kwin_process.pid), 20)
    session.env.update({"WAYLAND_DISPLAY": "wayland-penmark"})
    if display:
        session.env["DISPLAY"] = display[0]
    kde_env = dict(session.env, QT_QPA_PLATFORM="wayland")
    session.start(KDED, [KDED], env=kde_env)
    session.start("kactivitymanagerd", ["/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd"], env=kde_env)
    watcher = wait_for(lambda: session.session_bus.name_has_owner("org.kde.StatusNotifierWatcher"), 30)
    checks.check("%s offers the StatusNotifierWatcher" % KDED, bool(watcher), session.log(KDED)[-2000:])
    plasma = session.start("plasmashell", ["plasmashell", "--no-respawn"], env=kde_env)
    host = wait_for(lambda: session.session_bus.get_object(
        "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", introspect=False).Get(
        "org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered",
        dbus_interface="org.freedesktop.DBus.Properties"), 60, 0.5)
    checks.check("plasmashell's system tray registers as the tray host", bool(host),
                 session.log("plasmashell")[-2000:])
    time.sleep(3)
    desktop = kwin.screenshot("01-plasma-desktop")
    checks.check("KWin's Xwayland is up", bool(display), session.log("kwin")[-1000:])

    # The X11 terminal is on the watch list as Plasma 5 saved it (KWin 5 lowercased its class): KWin 6
    # reports it in its own case, and its words still count for that entry.
    session.prepare_penmark({WAYLAND_ID: "Test One", X11_CLASS.lower(): "Test Two"})
    monitor = session.monitor_session_bus("focus-reports", "interface='org.penmark.Penmark.Focus'")
    sni_monitor = session.monitor_session_bus("tray-calls", "interface='org.kde.StatusNotifierItem'")

    # Penmark starts before the keyboard helper is on: the information window says what is missing.
    penmark = session.start_penmark({})
    loaded = wait_for(lambda: "KWin reports the focused application through the focus script"
                      in session.penmark_log(), 30)
    checks.check("Penmark starts and stays up", penmark.poll() is None, session.log("penmark")[-2000:])
    checks.check("Penmark's KWin script loads", bool(loaded), session.penmark_log()[-2000:])
    information = wait_for(lambda: [w for w in kwin.windows() if w[2] == penmark.pid
                                    and w[0] == INFORMATION_TITLE], 20)
    checks.check("the information window '%s' opens" % INFORMATION_TITLE, bool(information),
                 "windows: %s" % kwin.windows())
    log = session.log("penmark") + session.penmark_log()
    checks.check("it says the keyboard helper penmark-inputd is missing and how to turn it on",
                 "penmark-inputd is not running" in log and "systemctl enable --now penmark-inputd" in log,
                 log[-2000:])
    item = wait_for(lambda: penmark_sni(session, penmark), 20)
    checks.check("Penmark's StatusNotifierItem is registered with the watcher", bool(item),
                 "items: %s" % sni_items(session))
    time.sleep(3)
    kwin.screenshot("02-information-window")

    # The user turns the helper on and closes the information window with its OK button.
    session.start_helper()
    observed = wait_for(lambda: "typing in other applications is observed" in session.penmark_log(), 20)
    checks.check("Penmark observes typing once the helper is on", bool(observed), session.penmark_log()[-1500:])
    if information:
        x, y, width, height = information[0][4]
        subprocess.run([pointer_tool, str(x + width - 54), str(y + height - 26)], env=session.env)  # OK
        closed = wait_for(lambda: not [w for w in kwin.windows() if w[0] == INFORMATION_TITLE], 5)
        checks.check("the information window closes with its OK button", bool(closed), str(kwin.windows()))
    tray = kwin.screenshot("03-tray")
    # Before the terminals open: a middle click on the panel's buttons must find no window to act on.
    icon = find_icon(kwin, pointer_tool, session, plasma, (desktop, tray))

    # A native Wayland terminal, then an X11 one through Xwayland: each takes the focus as it opens.
    wayland_terminal = session.start("weston-terminal", ["weston-terminal"])
    click_window(kwin, pointer_tool, session, WAYLAND_ID)
    reported = wait_for(lambda: '"%s"' % WAYLAND_ID in session.log("focus-reports"), 20)
    checks.check("the KWin script reports a native Wayland client (%s)" % WAYLAND_ID, bool(reported),
                 session.log("focus-reports")[-1500:] + session.log("weston-terminal")[-500:])
    kwin.screenshot("04-wayland-terminal")
    session.type("quiet harbor glow ")  # 3 words in the Wayland terminal
    x11_env = dict(session.env)
    x11_env.pop("WAYLAND_DISPLAY", None)
    x11_terminal = session.start("xterm", ["xterm", "-class", X11_CLASS, "-geometry", "80x20+600+300"],
                                 env=x11_env)
    click_window(kwin, pointer_tool, session, X11_CLASS.lower())
    reported = wait_for(lambda: X11_CLASS.lower() in session.log("focus-reports").lower(), 20)
    checks.check("the KWin script reports an Xwayland client (xterm -class %s)" % X11_CLASS, bool(reported),
                 session.log("focus-reports")[-1500:] + session.log("xterm")[-500:])
    kwin.screenshot("05-x11-terminal")
    session.type("amber willow ")  # 2 words in the X11 terminal

    # Today's digest, the way a Plasma user opens it: a left click on the icon in the system tray (the
    # leftmost one: an application's status item comes first).
    if checks.check("Penmark's icon shows in Plasma's system tray", icon is not None,
                    "no change in the panel after Penmark started, and no middle click along the panel reached it"):
        before = {w[0] for w in kwin.windows() if w[2] == penmark.pid}
        subprocess.run([pointer_tool, str(icon[0]), str(icon[1])], env=session.env)
        activated = wait_for(lambda: "member=Activate" in session.log("tray-calls"), 5)
        checks.check("a click on the icon activates Penmark's item", bool(activated),
                     session.log("tray-calls")[-1000:])
        digest = wait_for(lambda: [w for w in kwin.windows() if w[2] == penmark.pid and w[0] not in before
                                   and w[0] != INFORMATION_TITLE], 5)
        checks.check("the click opens today's digest", bool(digest) and penmark.poll() is None,
                     "Penmark's windows: %s" % [w for w in kwin.windows() if w[2] == penmark.pid])
        time.sleep(1)
        kwin.screenshot("06-digest")
        subprocess.run([pointer_tool, str(icon[0]), str(icon[1])], env=session.env)
        time.sleep(1)
        kwin.screenshot("07-digest-closed")

    checks.check("a click gives the X11 terminal the focus again",
                 click_window(kwin, pointer_tool, session, X11_CLASS.lower()), str(kwin.windows()))
    session.type("lantern ")  # 1 more word in the X11 terminal
    status = session.stop(penmark)
    checks.check("Penmark ends on SIGTERM with status 0", status == 0, "status %s" % status)
    total, per_app = session.saved_counts()
    checks.check("today's total holds the 6 words typed", total == 6, "total %d" % total)
    checks.check("the Wayland terminal holds its 3 words", per_app.get(WAYLAND_ID) == 3,
                 "per application %s" % per_app)
    checks.check("the X11 terminal holds its 3 words", per_app.get(X11_CLASS.lower()) == 3,
                 "per application %s" % per_app)
    # The next login: Penmark starts while the user writes on in the X11 terminal, which stays in front; the
    # script, loaded again, tells the new Penmark which window that is.
    reports = session.log("focus-reports").count("member=ReportActiveApplication")
    check_start_while_typing(
        session, checks, X11_CLASS.lower(), lambda: session.start_penmark({}, name="penmark-typing-start"),
        lambda: session.log("focus-reports").count("member=ReportActiveApplication") > reports
        and X11_CLASS.lower() in session.log("focus-reports").split("member=ReportActiveApplication")[-1].lower())
    if icon is not None:
        dialog_under_the_icon(session, kwin, pointer_tool, checks, icon)
    checks.check("KWin and plasmashell stayed up", kwin_process.poll() is None and plasma.poll() is None,
                 session.log("kwin")[-1000:] + session.log("plasmashell")[-1000:])
    for process in (monitor, sni_monitor, wayland_terminal, x11_terminal):
        session.stop(process)


def dialog_under_the_icon(session, kwin, pointer_tool, checks, icon):
    """The next login: the digest's "+" -> "Select App…" opens the chooser, the user clicks the icon in the
    tray while the chooser is open, closes the chooser (Escape) and types on in the X11 terminal."""
    total_before, per_app_before = session.saved_counts()
    reports_before = session.log("focus-reports").count("member=ReportActiveApplication")
    penmark = session.start_penmark({}, name="penmark-second-login")
    # The script, loaded again, tells the new Penmark which window is in front without a change of focus.
    reported = wait_for(lambda: session.log("focus-reports").count("member=ReportActiveApplication") > reports_before
                        and X11_CLASS.lower() in session.log("focus-reports").split("member=ReportActiveApplication")[-1].lower(), 20)
    checks.check("on a second start the script reports the window in front as it loads (the X11 terminal)",
                 bool(reported), session.log("focus-reports")[-1500:] + session.penmark_log()[-1000:])
    wait_for(lambda: penmark_sni(session, penmark), 20)
    time.sleep(3)
    click = lambda x, y: subprocess.run([pointer_tool, str(x), str(y)], env=session.env)  # noqa: E731
    click(*icon)
    digest = wait_for(lambda: [w for w in kwin.windows() if w[2] == penmark.pid and w[0] == DIGEST_TITLE
                               and w[3]], 10)
    if not checks.check("a click on the icon opens the digest again", bool(digest), str(kwin.windows())):
        return
    x, y, width, height = digest[0][4]
    plus = (x + 27, y + height - 48)  # "+", at the bottom left
    click(*plus)
    time.sleep(1)
    kwin.screenshot("08-add-menu")
    click(plus[0] + 50, plus[1] + 21)  # its first item, "Select App…", opens below it
    chooser = wait_for(lambda: [w for w in kwin.windows() if w[2] == penmark.pid and w[0] == CHOOSER_TITLE], 10)
    kwin.screenshot("09-chooser")
    if not checks.check("'+' -> 'Select App…' opens the chooser", bool(chooser),
                        "no window '%s' within 10 s; Penmark's windows: %s" % (
                            CHOOSER_TITLE, [w for w in kwin.windows() if w[2] == penmark.pid])):
        session.stop(penmark)
        return
    click(*icon)
    time.sleep(3)
    kwin.screenshot("10-icon-clicked-under-the-chooser")
    checks.check("Penmark survives a click on its icon while the chooser is open", penmark.poll() is None,
                 "status %s: %s" % (penmark.poll(), session.log("penmark-second-login")[-1500:]))
    if penmark.poll() is not None:
        return
    chooser = [w for w in kwin.windows() if w[2] == penmark.pid and w[0] == CHOOSER_TITLE]
    if chooser:
        cx, cy, cwidth, cheight = chooser[0][4]
        click(cx + cwidth / 2, cy + 12)  # its title bar
        subprocess.run([pointer_tool, "key", "1"], env=session.env)  # KEY_ESC
        time.sleep(1)
    click_window(kwin, pointer_tool, session, X11_CLASS.lower())
    time.sleep(0.3)
    session.type("silver morning ")  # 2 words
    status = session.stop(penmark)
    total, per_app = session.saved_counts()
    x11_before = per_app_before.get(X11_CLASS.lower(), 0)
    checks.check("after the chooser, the words typed on are saved (2 more in all, in the X11 terminal)",
                 status == 0 and total == total_before + 2 and per_app.get(X11_CLASS.lower()) == x11_before + 2,
                 "status %s, total %d (before %d), per application %s" % (status, total, total_before, per_app))

if __name__ == "__main__":
    sys.exit(main())
