#!/usr/bin/python3
"""Penmark in a GNOME Shell Wayland session (GNOME 43, or 45 and later), as a user runs it.

gnome-shell --headless --wayland --virtual-monitor on a private session (see desktop_session.py), with
Debian's AppIndicator extension and Penmark's own focus extension enabled the way a user enables them
(gsettings), a native Wayland terminal (foot) with a desktop entry, and the keyboard helper fed a
recording. The pointer is moved and clicked through mutter's RemoteDesktop D-Bus API, as a user's mouse
would. Pictures of the screen (GNOME Shell's screenshot API) are kept in the output folder.

    tests/desktops/gnome_shell_test.py [--build build/default] [--out build/desktops/gnome-shell]

Run as root it installs what it needs first (gnome-shell, gnome-shell-extension-appindicator, xwayland,
foot, python3-dbusmock); the build tree must hold penmark and penmark-inputd.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time
import traceback

import dbus

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import (SOURCE, Checks, Session, check_start_while_typing,  # noqa: E402
                             end_on_sigterm, ensure_x11_socket_folder, install_packages, wait_for)

PACKAGES = ["gnome-shell", "gnome-shell-extension-appindicator", "xwayland", "foot", "python3-dbusmock",
            "dbus-daemon", "dbus-bin", "dconf-service", "dconf-gsettings-backend"]
APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
FOCUS_EXTENSION = "penmark-focus@penmark.org"
# A test-only extension: it lets the test read the Shell's state and take pictures (unsafe mode).
PROBE_EXTENSION = "penmark-test-probe@penmark.org"
TERMINAL_ID = "org.penmark.TestOne"
# A second terminal, which the user adds to the watch list through "Select App…".
SECOND_ID = "org.penmark.TestTwo"
INFORMATION_TITLE = "Penmark cannot see your typing"
DIGEST_TITLE = "Today - Penmark"
CHOOSER_TITLE = "Select Applications to Watch - Penmark"
BTN_LEFT = 272


class EvalRefused(RuntimeError):
    """GNOME Shell refused an Eval: it runs it only in unsafe mode, which the probe extension turns on."""


class Shell:
    """GNOME Shell on the session bus: its state through Eval, pictures, and a virtual pointer."""

    def __init__(self, session, out):
        self.session = session
        self.out = out
        self.bus = session.session_bus
        self.pointer = None

    def eval(self, code):
        shell = self.bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
        ok, result = shell.Eval(code, dbus_interface="org.gnome.Shell")
        if not ok:
            raise EvalRefused("Eval failed: %s" % result)
        return json.loads(result) if result else None

    def extension_state(self, uuid):
        extensions = self.bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
        info = extensions.GetExtensionInfo(uuid, dbus_interface="org.gnome.Shell.Extensions")
        return int(info.get("state", 0)), str(info.get("error", ""))

    def screenshot(self, name):
        path = os.path.join(self.out, name + ".png")
        screenshot = self.bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
        try:
            ok, _ = screenshot.Screenshot(False, False, path, dbus_interface="org.gnome.Shell.Screenshot")
        except dbus.DBusException as error:
            print("no picture %s: %s" % (name, error), flush=True)
            return
        print("picture: %s" % path if ok else "no picture %s" % name, flush=True)

    def windows(self):
        return self.eval(
            "global.get_window_actors().map(a => a.meta_window).map(w => ({title: w.get_title(), "
            "pid: w.get_pid(), wmClass: w.get_wm_class(), focus: w.has_focus(), wayland: w.get_client_type() === 0, "
            "rect: (r => [r.x, r.y, r.width, r.height])(w.get_frame_rect())}))")

    def leave_overview(self):
        """Closes the overview (a session under load may show it late) and waits until it is gone."""
        return wait_for(lambda: self.eval("Main.overview.hide(); !Main.overview.visible"), 10, 0.5)

    def start_pointer(self):
        remote = self.bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
        path = remote.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
        self.pointer = dbus.Interface(self.bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                                      "org.gnome.Mutter.RemoteDesktop.Session")
        self.pointer.Start()

    def move_to(self, x, y):
        for _ in range(5):
            here = self.eval("global.get_pointer()")
            dx, dy = x - here[0], y - here[1]
            if abs(dx) < 1 and abs(dy) < 1:
                return True
            self.pointer.NotifyPointerMotionRelative(dbus.Double(dx), dbus.Double(dy))
            time.sleep(0.15)
        here = self.eval("global.get_pointer()")
        return abs(x - here[0]) < 2 and abs(y - here[1]) < 2

    def click(self, x, y, count=1):
        if not self.move_to(x, y):
            print("the pointer did not reach %d, %d: it is at %s" % (x, y, self.eval("global.get_pointer()")),
                  flush=True)
        time.sleep(0.3)  # as a hand rests before it presses
        for _ in range(count):
            self.pointer.NotifyPointerButton(dbus.Int32(BTN_LEFT), True)
            time.sleep(0.05)
            self.pointer.NotifyPointerButton(dbus.Int32(BTN_LEFT), False)
            time.sleep(0.08)

    def press(self, keysym):
        self.pointer.NotifyKeyboardKeysym(dbus.UInt32(keysym), True)
        self.pointer.NotifyKeyboardKeysym(dbus.UInt32(keysym), False)


# The AppIndicator extension's items in the top bar, with where they are.
INDICATORS_JS = """
Object.entries(Main.panel.statusArea).filter(([k, v]) => k.startsWith('appindicator-') && v).map(([k, v]) => {
    const i = v._indicator || {};
    const [x, y] = v.get_transformed_position();
    const [w, h] = v.get_transformed_size();
    return {key: k, id: i.id || '', title: i.title || '', busName: i.busName || '', visible: v.visible,
            mapped: v.mapped, box: [x, y, w, h], menuOpen: v.menu ? v.menu.isOpen : false,
            items: v.menu ? v.menu._getMenuItems().map(m => {
                const [mx, my] = m.get_transformed_position();
                const [mw, mh] = m.get_transformed_size();
                return {label: m.label ? m.label.get_text() : '', box: [mx, my, mw, mh]};
            }) : []};
})
"""


def penmark_indicator(shell):
    items = shell.eval(INDICATORS_JS) or []
    for item in items:
        if "penmark" in (item["id"] + item["title"]).lower():
            return item
    return items[0] if len(items) == 1 else None


def in_the_bar(indicator):
    """Whether the item is in the bar with its place known: an item just added may be mapped before it is
    allocated (its place then reads as NaN, null in JSON)."""
    return bool(indicator and indicator["visible"] and indicator["mapped"]
                and all(isinstance(v, (int, float)) for v in indicator["box"]) and indicator["box"][2] > 0)


def penmark_windows(shell, penmark):
    return [w for w in shell.windows() or [] if w["pid"] == penmark.pid]


def centre(box):
    return box[0] + box[2] / 2, box[1] + box[3] / 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(SOURCE, "build", "default"))
    parser.add_argument("--out", default=os.path.join(SOURCE, "build", "desktops", "gnome-shell"))
    parser.add_argument("--size", default="1280x800")
    parser.add_argument("--installed-only", action="store_true",
                        help="install nothing: end as skipped (status 77) when a package is missing")
    arguments = parser.parse_args()
    install_packages(PACKAGES, arguments.installed_only)
    end_on_sigterm()
    out = os.path.abspath(arguments.out)
    shutil.rmtree(out, ignore_errors=True)
    session = Session("gnome-shell", arguments.build, out)
    checks = Checks()
    try:
        run(session, out, arguments.size, checks)
    except Exception as error:  # a step that could not be taken ends the run as a failure
        checks.check("the run went through", False, traceback.format_exc())
    finally:
        session.close()
    print("logs and pictures: " + out)
    return checks.finish()


def shell_major():
    said = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True).stdout
    return int(re.search(r"\d+", said).group(0))


def install_extensions(session):
    """The focus extension in the form this Shell loads (GNOME 45 and later load only modules), and the
    probe in the same form."""
    major = shell_major()
    extensions = os.path.join(session.env["XDG_DATA_HOME"], "gnome-shell", "extensions")
    form = "gnome-shell-45" if major >= 45 else "gnome-shell"
    shutil.copytree(os.path.join(SOURCE, "Platform/Workspace/Wayland", form, FOCUS_EXTENSION),
                    os.path.join(extensions, FOCUS_EXTENSION))
    probe = os.path.join(extensions, PROBE_EXTENSION)
    os.makedirs(probe)
    with open(os.path.join(probe, "metadata.json"), "w") as metadata:
        json.dump({"uuid": PROBE_EXTENSION, "name": "Penmark test probe", "description": "tests only",
                   "shell-version": [str(major)]}, metadata)
    with open(os.path.join(probe, "extension.js"), "w") as script:
        if major >= 45:
            script.write("import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';\n"
                         "export default class Probe extends Extension {\n"
                         "    enable() { global.context.unsafe_mode = true; }\n    disable() {}\n}\n")
        else:
            script.write("'use strict';\nfunction init() {\n"
                         "    return {enable() { global.context.unsafe_mode = true; }, disable() {}};\n}\n")
    # Enabled as the user enables them (gnome-extensions enable writes this key).
    enabled = "[%s]" % ", ".join("'%s'" % u for u in (APPINDICATOR, FOCUS_EXTENSION, PROBE_EXTENSION))
    subprocess.run(["gsettings", "set", "org.gnome.shell", "enabled-extensions", enabled], env=session.env,
                   check=True)
    subprocess.run(["gsettings", "set", "org.gnome.shell", "welcome-dialog-last-shown-version", "'99'"],
                   env=session.env, check=False)
    # The pointer travels in steps: one through the top left corner would open the overview.
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "enable-hot-corners", "false"],
                   env=session.env, check=False)
    applications = os.path.join(session.env["XDG_DATA_HOME"], "applications")
    os.makedirs(applications, exist_ok=True)
    for application_id, name in ((TERMINAL_ID, "Test One"), (SECOND_ID, "Quokkapad")):
        with open(os.path.join(applications, application_id + ".desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=%s\nIcon=utilities-terminal\n"
                        "Exec=foot --app-id=%s\nTerminal=false\n" % (name, application_id))


def run(session, out, size, checks):
    ensure_x11_socket_folder()
    session.start_buses()
    install_extensions(session)
    session.env.update({"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome",
                        "DESKTOP_SESSION": "gnome", "GNOME_SHELL_SESSION_MODE": "user"})
    shell_process = session.start("gnome-shell", ["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                                  size, "--wayland-display", "wayland-penmark"])
    shell = Shell(session, out)
    def started():
        # GNOME Shell 45 and later load extensions as modules, after the Shell is on the bus: Eval is
        # refused until the probe has turned unsafe mode on.
        try:
            return shell_process.poll() is None and shell.eval(
                "!Main.layoutManager._startingUp && Main.panel.visible")
        except EvalRefused:
            return None
    ready = wait_for(started, 60, 0.5)
    if not checks.check("GNOME Shell starts headless", bool(ready),
                        "status %s: %s" % (shell_process.poll(), session.log("gnome-shell")[-3000:])):
        return
    # The overview a session starts in, and banners that would hide the windows in the pictures.
    shell.eval("Main.overview.hide(); Main.messageTray.bannerBlocked = true; true")
    time.sleep(1)
    for uuid in (APPINDICATOR, FOCUS_EXTENSION):
        state, error = wait_for(lambda: (lambda s: s if s[0] == 1 else None)(shell.extension_state(uuid)),
                                10) or shell.extension_state(uuid)
        checks.check("the extension %s is enabled and running" % uuid, state == 1,
                     "state %d %s" % (state, error))
    display = shell.eval("imports.gi.GLib.getenv('DISPLAY')")
    environment = {"WAYLAND_DISPLAY": "wayland-penmark"}
    if display:
        environment["DISPLAY"] = display
    session.env.update(environment)
    shell.start_pointer()
    # Mutter adds the remote keyboard at its first key, and that key reaches no client: a Shift, before
    # any key that counts.
    shell.press(0xffe1)
    shell.screenshot("01-desktop")

    # The terminal the user types in, on the watch list.
    session.prepare_penmark({TERMINAL_ID: "Test One"})
    monitor = session.monitor_session_bus("focus-reports", "interface='org.penmark.Penmark.Focus'")
    session.monitor_session_bus("tray-calls", "interface='org.kde.StatusNotifierItem'")
    terminal = session.start("terminal", ["foot", "--app-id=" + TERMINAL_ID])
    terminal_window = wait_for(lambda: [w for w in shell.windows() or [] if w["wmClass"] == TERMINAL_ID], 20)
    if not checks.check("a native Wayland terminal opens", bool(terminal_window), session.log("terminal")):
        return

    # Penmark starts before the keyboard helper is on: the information window says what is missing.
    penmark = session.start_penmark({})
    information = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                                    if w["title"] == INFORMATION_TITLE], 30)
    checks.check("Penmark starts and stays up", penmark.poll() is None, session.log("penmark")[-2000:])
    checks.check("the information window '%s' opens" % INFORMATION_TITLE, bool(information),
                 "Penmark's windows: %s" % penmark_windows(shell, penmark))
    shell.screenshot("02-information-window")
    log = wait_for(lambda: (lambda t: t if "penmark-inputd is not running" in t else None)(
        session.log("penmark") + session.penmark_log()), 10) or session.penmark_log()
    checks.check("it says the keyboard helper penmark-inputd is missing and how to turn it on",
                 "penmark-inputd is not running" in log and "systemctl enable --now penmark-inputd" in log,
                 log[-2000:])
    checks.check("Penmark's window is a Wayland client's", bool(information) and information[0]["wayland"],
                 str(information))

    indicator = wait_for(lambda: (lambda i: i if in_the_bar(i) else None)(
        penmark_indicator(shell)), 20)
    checks.check("Penmark's icon is in the top bar (AppIndicator extension)", bool(indicator),
                 "items: %s" % shell.eval(INDICATORS_JS))
    shell.screenshot("03-top-bar")

    # The user turns the helper on, closes the information window with its OK button, and types in the
    # terminal.
    session.start_helper()
    observed = wait_for(lambda: "typing in other applications is observed" in session.penmark_log(), 20)
    checks.check("Penmark observes typing once the helper is on", bool(observed), session.penmark_log()[-1500:])
    if information:
        window = [w for w in penmark_windows(shell, penmark) if w["title"] == INFORMATION_TITLE]
        if window:
            x, y, w, h = window[0]["rect"]
            shell.click(x + w - 54, y + h - 26)  # OK, at the bottom right
            closed = wait_for(lambda: not [w for w in penmark_windows(shell, penmark)
                                           if w["title"] == INFORMATION_TITLE], 5)
            checks.check("the information window closes with its OK button", bool(closed),
                         str(penmark_windows(shell, penmark)))
    # Out of the overview, should the session have gone there, as a user would be.
    shell.leave_overview()
    x, y, w, h = terminal_window[0]["rect"]
    shell.click(x + w / 2, y + h / 2)
    focused = wait_for(lambda: [w for w in shell.windows() if w["wmClass"] == TERMINAL_ID and w["focus"]], 5)
    checks.check("the terminal has the focus after a click", bool(focused), str(shell.windows()))
    reported = wait_for(lambda: '"%s.desktop"' % TERMINAL_ID in session.log("focus-reports"), 10)
    checks.check("Penmark's Shell extension reports the focused application",
                 bool(reported), session.log("focus-reports")[-1500:])
    shell.screenshot("04-terminal-focused")
    session.type("quiet harbor glow ")  # 3 words in the watched terminal

    # Today's digest, the way a user of this desktop opens it: a single click opens the item's menu.
    shell.leave_overview()
    indicator = penmark_indicator(shell)
    digest_windows = []
    if indicator:
        shell.click(*centre(indicator["box"]))
        menu = wait_for(lambda: (lambda i: i if i and i["menuOpen"] and i["items"] else None)(
            penmark_indicator(shell)), 5)
        checks.check("a click on the icon opens its menu", bool(menu), str(penmark_indicator(shell)))
        shell.screenshot("05-menu-after-one-click")
        labels = [item["label"] for item in (menu or {}).get("items", [])]
        print("the menu's items: %s" % labels, flush=True)
        opener = [item for item in (menu or {}).get("items", [])
                  if any(word in item["label"].lower() for word in ("today", "digest", "show", "open penmark"))]
        if checks.check("the menu has an item that opens today's digest", bool(opener),
                        "its items are %s" % labels):
            shell.click(*centre(opener[0]["box"]))
            digest_windows = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                                               if w["title"] == DIGEST_TITLE], 10)
            checks.check("the menu's item opens today's digest", bool(digest_windows),
                         str(penmark_windows(shell, penmark)))
            # The menu's click asked for it: it takes the keyboard, so that Escape closes it.
            focused = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                                        if w["title"] == DIGEST_TITLE and w["focus"]], 60, 0.05)
            checks.check("the digest the menu opened has the keyboard", bool(focused),
                         "%s; the overview is %s" % (penmark_windows(shell, penmark), "shown" if shell.eval(
                             "Main.overview.visible") else "hidden"))
            time.sleep(1)
            shell.screenshot("06-digest-from-menu")
            shell.press(0xff1b)
            closed = wait_for(lambda: not [w for w in penmark_windows(shell, penmark)
                                           if w["title"] == DIGEST_TITLE and w["rect"][2] > 0], 5)
            checks.check("Escape closes the digest the menu opened", bool(closed),
                         str(penmark_windows(shell, penmark)))
        elif menu:
            shell.press(0xff1b)  # Escape closes the menu
            time.sleep(0.5)
        # A double click activates the item (StatusNotifierItem Activate).
        shell.eval("Main.panel.menuManager.activeMenu && Main.panel.menuManager.activeMenu.close(); true")
        time.sleep(0.5)
        before = {w["title"] for w in penmark_windows(shell, penmark)}
        clicked = time.monotonic()
        shell.click(*centre(indicator["box"]), count=2)
        opened = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                                   if w["title"] != INFORMATION_TITLE and w["rect"][2] > 0], 30)
        shown = time.monotonic()
        checks.check("a double click on the icon opens today's digest", bool(opened),
                     "Penmark's windows: %s (before: %s)" % (penmark_windows(shell, penmark), before))
        if opened:
            # The click asked for it: it takes the keyboard once the Shell shows it (the bound only ends a
            # run that went wrong).
            focused = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                                        if w["title"] != INFORMATION_TITLE and w["focus"]], 60, 0.05)
            print("the digest showed %.1f s after the double click and had the keyboard %s" % (
                shown - clicked, "%.2f s after it showed" % (time.monotonic() - shown) if focused else "not"),
                flush=True)
            checks.check("the digest the double click opened has the keyboard", bool(focused),
                         str(penmark_windows(shell, penmark)))
            shell.screenshot("07-digest-after-double-click")
            shell.press(0xff1b)
            closed = wait_for(lambda: not [w for w in penmark_windows(shell, penmark)
                                           if w["title"] != INFORMATION_TITLE], 5)
            checks.check("Escape closes the digest", bool(closed), str(penmark_windows(shell, penmark)))

    # Back in the terminal, the user goes on typing once its cursor shows; then logs out.
    shell.leave_overview()
    x, y, w, h = terminal_window[0]["rect"]
    shell.click(x + w / 2, y + h / 2)
    focused = wait_for(lambda: [w for w in shell.windows() if w["wmClass"] == TERMINAL_ID and w["focus"]], 10)
    checks.check("the terminal has the focus again after a click", bool(focused), str(shell.windows()))
    time.sleep(0.3)
    session.type("amber willow lantern ")  # 3 more words
    shell.screenshot("08-typing-again")
    status = session.stop(penmark)
    checks.check("Penmark ends on SIGTERM with status 0", status == 0, "status %s" % status)
    total, per_app = session.saved_counts()
    checks.check("today's total holds the 6 words typed", total == 6, "total %d" % total)
    checks.check("the watched terminal holds the 6 words typed in it", per_app.get(TERMINAL_ID) == 6,
                 "per application %s" % per_app)
    start_while_typing(session, checks)
    dialog_under_the_icon(session, shell, checks)
    checks.check("GNOME Shell stayed up", shell_process.poll() is None, session.log("gnome-shell")[-2000:])
    session.stop(monitor)
    session.stop(terminal)


def start_while_typing(session, checks):
    """The next login: Penmark starts while the user writes on in the watched terminal, which stays in front;
    the extension tells the new Penmark which application that is."""
    reports = session.log("focus-reports").count("member=ReportActiveApplication")
    check_start_while_typing(
        session, checks, TERMINAL_ID, lambda: session.start_penmark({}, name="penmark-typing-start"),
        lambda: session.log("focus-reports").count("member=ReportActiveApplication") > reports
        and TERMINAL_ID in session.log("focus-reports").split("member=ReportActiveApplication")[-1])


def dialog_under_the_icon(session, shell, checks):
    """The next login: a second terminal is open; the digest's "+" -> "Select App…" opens the chooser, the
    user double-clicks the icon while the chooser is open, then picks the second terminal in the chooser
    by its name and types on in it: its words count for it from then on."""
    total_before, per_app_before = session.saved_counts()
    second = session.start("second-terminal", ["foot", "--app-id=" + SECOND_ID])
    # In front with the keyboard before Penmark starts, as the user leaves it: a terminal still mapping
    # when the digest shows comes up over it. Mutter may keep the focus where it was for a window that
    # opens by itself; the user clicks it.
    def in_front():
        windows = [w for w in shell.windows() or [] if w["wmClass"] == SECOND_ID and w["rect"][2] > 0]
        if windows and not windows[0]["focus"]:
            x, y, w, h = windows[0]["rect"]
            shell.click(x + w / 2, y + h / 2)
        return [w for w in windows if w["focus"]]
    second_window = wait_for(in_front, 20, 1)
    penmark = session.start_penmark({}, name="penmark-second-login")
    indicator = wait_for(lambda: (lambda i: i if in_the_bar(i) else None)(
        penmark_indicator(shell)), 20)
    wait_for(lambda: "typing in other applications is observed" in session.penmark_log().split(
        "Penmark stopped counting")[-1], 20)
    if not indicator or not second_window:
        checks.check("Penmark's icon is in the top bar again, beside a second terminal", False,
                     "%s %s" % (shell.eval(INDICATORS_JS), session.log("second-terminal")))
        return
    # Out of the overview, should the session have gone there, as a user would be.
    shell.leave_overview()
    clicked = time.monotonic()
    shell.click(*centre(indicator["box"]), count=2)
    shown = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                              if w["title"] == DIGEST_TITLE and w["rect"][2] > 0], 30)
    if not checks.check("a double click opens the digest again", bool(shown),
                        str(penmark_windows(shell, penmark))):
        return
    # The click asked for it: it takes the keyboard once the Shell shows it (the bound only ends a run that
    # went wrong).
    shown_at = time.monotonic()
    digest = wait_for(lambda: [w for w in penmark_windows(shell, penmark)
                               if w["title"] == DIGEST_TITLE and w["focus"] and w["rect"][2] > 0], 60, 0.05)
    print("after another start the digest showed %.1f s after the double click and had the keyboard %s" % (
        shown_at - clicked, "%.2f s after it showed" % (time.monotonic() - shown_at) if digest else "not"),
        flush=True)
    if not checks.check("the digest opened again has the keyboard", bool(digest),
                        str(penmark_windows(shell, penmark))):
        return
    x, y, w, h = digest[0]["rect"]
    plus = (x + 27, y + h - 48)  # "+", at the bottom left
    shell.click(*plus)
    time.sleep(1)
    shell.screenshot("09-add-menu")
    shell.click(plus[0] + 50, plus[1] + 21)  # its first item, "Select App…", opens below it
    chooser = wait_for(lambda: [w for w in penmark_windows(shell, penmark) if w["title"] == CHOOSER_TITLE
                                and w["rect"][2] > 0], 10)
    time.sleep(1)
    shell.screenshot("10-chooser")
    if not checks.check("'+' -> 'Select App…' opens the chooser", bool(chooser),
                        "no window '%s' within 10 s; Penmark's windows: %s" % (
                            CHOOSER_TITLE, penmark_windows(shell, penmark))):
        return
    shell.click(*centre(indicator["box"]), count=2)
    time.sleep(3)
    shell.screenshot("11-icon-clicked-under-the-chooser")
    checks.check("Penmark survives a double click on its icon while the chooser is open", penmark.poll() is None,
                 "status %s: %s" % (penmark.poll(), session.log("penmark-second-login")[-1500:]))
    if penmark.poll() is not None:
        return
    chooser = wait_for(lambda: [w for w in penmark_windows(shell, penmark) if w["title"] == CHOOSER_TITLE
                                and w["focus"]], 5)
    checks.check("the chooser has the keyboard", bool(chooser), str(penmark_windows(shell, penmark)))
    # The search field has the keyboard: "quokka", a name no installed application has, leaves the second
    # terminal alone in the list, and a double click on its row chooses it.
    for keysym in (0x71, 0x75, 0x6f, 0x6b, 0x6b, 0x61):
        shell.press(keysym)
    time.sleep(1)
    chooser = [w for w in penmark_windows(shell, penmark) if w["title"] == CHOOSER_TITLE]
    if chooser:
        cx, cy, cw, ch = chooser[0]["rect"]
        shell.screenshot("12-chooser-searched")
        shell.click(cx + 100, cy + 104, count=2)  # the list's first row
    closed = wait_for(lambda: not [w for w in penmark_windows(shell, penmark) if w["title"] == CHOOSER_TITLE], 5)
    checks.check("a double click on the found application chooses it and closes the chooser", bool(closed),
                 str(penmark_windows(shell, penmark)))
    time.sleep(1)
    shell.screenshot("13-digest-with-the-chosen-application")
    for window in penmark_windows(shell, penmark):
        if window["title"] == DIGEST_TITLE and window["focus"]:
            shell.press(0xff1b)
            time.sleep(1)
    x, y, w, h = second_window[0]["rect"]
    shell.click(x + w / 2, y + h / 2)
    focused = wait_for(lambda: [w for w in shell.windows() if w["wmClass"] == SECOND_ID and w["focus"]], 5)
    checks.check("a click gives the second terminal the keyboard", bool(focused), str(shell.windows()))
    time.sleep(0.3)
    session.type("silver morning ")  # 2 words
    status = session.stop(penmark)
    session.stop(second)
    total, per_app = session.saved_counts()
    checks.check("after the chooser, the words typed on are saved: 2 more in all, for the chosen terminal",
                 status == 0 and total == total_before + 2 and per_app.get(SECOND_ID) == 2
                 and per_app.get(TERMINAL_ID) == per_app_before.get(TERMINAL_ID),
                 "status %s, total %d (before %d), per application %s" % (status, total, total_before, per_app))
    watched = session.watch_list()
    checks.check("the chosen terminal stays on the watch list", SECOND_ID in watched, str(sorted(watched)))


if __name__ == "__main__":
    sys.exit(main())
