"""A user's desktop session for Penmark's desktop tests, built from the real pieces of one.

What a display manager and systemd give a logged-in user, made private to one test run: a home and XDG
folders of its own, a session bus, a system bus with a stand-in for logind (python3-dbusmock's template)
holding one active session of this user on seat0, and the keyboard helper (penmark-inputd) reading the
kernel's records of a keyboard from a FIFO that the test writes. The compositor, the tray and Penmark are
started by the test on top of it. Every process started here is ended by its own id when the run ends.
"""

import os
import plistlib
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

import dbus

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Linux input event codes of the letters and the space (linux/input-event-codes.h).
_ROWS = [("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)]
_KEY_SPACE = 57
_EV_SYN, _EV_KEY = 0, 1


def keyboard_recording(text):
    """The kernel's records of a user typing these lowercase letters and spaces."""
    events = []
    for character in text:
        code = _KEY_SPACE
        for row, first in _ROWS:
            if character in row:
                code = first + row.index(character)
        for value in (1, 0):
            events.append(struct.pack("llHHi", 0, 0, _EV_KEY, code, value))
            events.append(struct.pack("llHHi", 0, 0, _EV_SYN, 0, 0))
    return b"".join(events)


# The exit status of a run skipped because its desktop is not installed (ctest's SKIP_RETURN_CODE).
SKIPPED = 77


def install_packages(packages, installed_only=False):
    """Installs the Debian packages of this list that are missing (as root), else says which they are.
    With installed_only, nothing is installed: a missing one ends the run as skipped."""
    missing = [p for p in packages
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout != "install ok installed"]
    if missing and installed_only:
        print("skipped: not installed: " + " ".join(missing), flush=True)
        sys.exit(SKIPPED)
    if missing and os.getuid() == 0:
        subprocess.run(["apt-get", "install", "-y", "-o", "DPkg::Lock::Timeout=600",
                        "--no-install-recommends"] + missing, check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    elif missing:
        sys.exit("missing packages (install them as root): " + " ".join(missing))


def ensure_x11_socket_folder():
    """/tmp/.X11-unix as systemd-tmpfiles makes it (1777): Xwayland started by a compositor refuses any
    other mode, and an X server run as root may have made it 1755."""
    folder = "/tmp/.X11-unix"
    try:
        mode = os.stat(folder).st_mode & 0o7777
    except FileNotFoundError:
        os.mkdir(folder)
        mode = 0
    if mode != 0o1777 and os.getuid() == 0:
        os.chmod(folder, 0o1777)


def wait_for(predicate, timeout, interval=0.2):
    """The predicate's first true value within the timeout (seconds), else None."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except (dbus.DBusException, OSError):
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


def end_on_sigterm():
    """A SIGTERM (ctest's time-out, a user's kill) ends the run through its clean-up, which ends the
    session's programs."""
    def stop(signum, frame):
        sys.exit(128 + signum)
    signal.signal(signal.SIGTERM, stop)


class SteadyTyping:
    """A user writing on at about ten words a second into the helper's keyboard, from its making until
    stop(), in a thread of its own; words holds how many were typed so far."""

    WORD = keyboard_recording("ab ")

    def __init__(self, keyboard):
        self.keyboard = keyboard
        self.words = 0
        self._stopped = threading.Event()
        self._thread = threading.Thread(target=self._type, daemon=True)
        self._thread.start()

    def _type(self):
        while not self._stopped.is_set():
            os.write(self.keyboard, self.WORD)
            self.words += 1
            self._stopped.wait(0.1)  # the pace of a hand, not a wait for anything

    def wait_for_more(self, words, timeout=60):
        """Waits until this many more words have been typed."""
        target = self.words + words
        return wait_for(lambda: self.words >= target, timeout, 0.05)

    def stop(self):
        self._stopped.set()
        self._thread.join()
        return self.words


def check_start_while_typing(session, checks, watched_id, start, reported):
    """Penmark starts while the user types on in the watched application in front: every word it counts
    goes to that application too, from the first. start() starts Penmark and answers its process;
    reported() is true once the desktop has told the new Penmark which application is in front."""
    total_before, per_app_before = session.saved_counts()
    said = "typing in other applications is observed"
    said_before = session.penmark_log().count(said)
    typing = SteadyTyping(session.keyboard)
    started = time.monotonic()
    penmark = start()
    observed = wait_for(lambda: session.penmark_log().count(said) > said_before, 30)
    heard = wait_for(reported, 30)
    print("through the start: counting %s, the first focus report %s" % (
        "%.1f s after it" % (time.monotonic() - started) if observed else "not within 30 s",
        "came" if heard else "did not come within 30 s"), flush=True)
    typing.wait_for_more(20)
    typed = typing.stop()
    status = session.stop(penmark)
    total, per_app = session.saved_counts()
    counted = total - total_before
    credited = per_app.get(watched_id, 0) - per_app_before.get(watched_id, 0)
    print("typed %d words through the start: %d counted, %d of them for the watched application" % (
        typed, counted, credited), flush=True)
    checks.check("a start while the user types: every word counted goes to the watched application, "
                 "from the first", status == 0 and bool(observed) and counted >= 20 and credited == counted,
                 "status %s, typed %d, counted %d, for %s %d" % (status, typed, counted, watched_id, credited))


class Checks:
    """The run's results, printed as they come and summed up at the end."""

    def __init__(self):
        self.passed = []
        self.failed = []

    def check(self, name, ok, detail=""):
        (self.passed if ok else self.failed).append(name)
        print(("PASS " if ok else "FAIL ") + name + ((": " + detail) if detail and not ok else ""),
              flush=True)
        return ok

    def finish(self):
        print("%d passed, %d failed" % (len(self.passed), len(self.failed)), flush=True)
        return 0 if not self.failed else 1


class Session:
    """A private user session; see the module's comment."""

    def __init__(self, name, build, keep_folder):
        self.build = os.path.abspath(build)
        self.penmark = self._program("Penmark/penmark")
        self.inputd = self._program("InputHelper/penmark-inputd")
        self.work = tempfile.mkdtemp(prefix="penmark-%s-" % name)
        self.keep = keep_folder
        os.makedirs(self.keep, exist_ok=True)
        self.processes = []
        self.logs = {}
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        keep = {k: v for k, v in os.environ.items()
                if k in ("PATH", "LANG", "LC_ALL", "TERM", "USER", "LOGNAME", "SHELL")}
        self.env = dict(keep)
        self.env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_STATE_HOME": os.path.join(home, ".local/state"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
            "XDG_CONFIG_DIRS": "/etc/xdg",
            "XDG_SESSION_TYPE": "wayland",
            "XDG_SESSION_CLASS": "user",
            "XDG_SEAT": "seat0",
            "XDG_SESSION_ID": "c1",
            "LANG": os.environ.get("LANG", "C.UTF-8"),
        })
        for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"):
            os.makedirs(self.env[folder], exist_ok=True)
        self.keyboard = None
        self.helper_socket = os.path.join(self.work, "inputd.socket")

    def _program(self, relative):
        path = os.path.join(self.build, relative)
        if not os.access(path, os.X_OK):
            sys.exit("%s is missing: build the tree first (cmake --build --preset default)" % path)
        return path

    # Processes -------------------------------------------------------------------------------------

    def start(self, name, argv, env=None, **kwargs):
        """Starts a program of the session, its output in <work>/<name>.log."""
        log_path = os.path.join(self.work, name + ".log")
        log = open(log_path, "ab")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        log.close()
        self.processes.append((name, process))
        self.logs[name] = log_path
        return process

    def log(self, name):
        try:
            with open(self.logs[name], "rb") as log:
                return log.read().decode("utf-8", "replace")
        except (KeyError, OSError):
            return ""

    def stop(self, process, timeout=15):
        """Ends one of the session's programs as logout would (SIGTERM), then by force."""
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(5)
        return process.returncode

    def close(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for name, process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        for name, path in self.logs.items():
            shutil.copy(path, os.path.join(self.keep, name + ".log"))
        if self.keyboard is not None:
            os.close(self.keyboard)
        shutil.rmtree(self.work, ignore_errors=True)

    # Buses -----------------------------------------------------------------------------------------

    def _start_bus(self, name):
        address = "unix:path=" + os.path.join(self.work, name + "_bus_socket")
        self.start(name + "-bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--address=" + address])
        if not wait_for(lambda: os.path.exists(address[len("unix:path="):]), 10):
            raise RuntimeError("the %s bus did not start: %s" % (name, self.log(name + "-bus")))
        return address

    def start_buses(self):
        """The session bus and the system bus with logind's stand-in holding session c1."""
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus("session")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus("system")
        self.start("logind", ["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "logind"])
        system = dbus.bus.BusConnection(self.env["DBUS_SYSTEM_BUS_ADDRESS"])
        login1 = wait_for(lambda: system.name_has_owner("org.freedesktop.login1")
                          and system.get_object("org.freedesktop.login1", "/org/freedesktop/login1"), 15)
        if not login1:
            raise RuntimeError("logind's stand-in did not start: " + self.log("logind"))
        login1.AddSession("c1", "seat0", dbus.UInt32(os.getuid()), os.environ.get("USER", "user"), True,
                          dbus_interface="org.freedesktop.DBus.Mock")
        # The template's GetUser adds a number to a string and fails; GNOME Shell 48 asks it for its user.
        login1.AddMethod("org.freedesktop.login1.Manager", "GetUser", "u", "o",
                         'ret = dbus.ObjectPath("/org/freedesktop/login1/user/%d" % args[0])',
                         dbus_interface="org.freedesktop.DBus.Mock")
        self.session_bus = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])

    def monitor_session_bus(self, name, match):
        """Keeps what the match rule selects on the session bus in <name>.log."""
        return self.start(name, ["dbus-monitor", "--address", self.env["DBUS_SESSION_BUS_ADDRESS"], match])

    # The keyboard helper ---------------------------------------------------------------------------

    def start_helper(self):
        """penmark-inputd on a private socket, reading a FIFO held open so that it never sees the end."""
        device = os.path.join(self.work, "keyboard")
        os.mkfifo(device, 0o600)
        self.keyboard = os.open(device, os.O_RDWR | os.O_CLOEXEC)
        helper = self.start("penmark-inputd", [self.inputd, "--socket", self.helper_socket,
                                               "--device", device])
        if not wait_for(lambda: os.path.exists(self.helper_socket), 10):
            raise RuntimeError("penmark-inputd did not start: " + self.log("penmark-inputd"))
        return helper

    def type(self, text):
        os.write(self.keyboard, keyboard_recording(text))
        time.sleep(0.8)

    # Penmark ---------------------------------------------------------------------------------------

    def prepare_penmark(self, watched):
        """A user who answered the start-at-login question before, with these applications
        ({id: name}) on the watch list."""
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "Penmark")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "Penmark.conf"), "w") as settings:
            settings.write("[General]\nPMKDidAskForLaunchSettings-v1.4.0=true\n")
        data = self.data_folder()
        os.makedirs(data, exist_ok=True)
        with open(os.path.join(data, "applications.plist"), "wb") as applications:
            plistlib.dump({i: {"id": i, "name": n} for i, n in watched.items()}, applications)

    def watch_list(self):
        """The ids of the applications on Penmark's watch list, as saved."""
        try:
            with open(os.path.join(self.data_folder(), "applications.plist"), "rb") as applications:
                return set(plistlib.load(applications).keys())
        except (OSError, plistlib.InvalidFileException):
            return set()

    def data_folder(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "Penmark")

    def start_penmark(self, env_changes, name="penmark"):
        env = dict(self.env)
        env.update(env_changes)
        env["PENMARK_INPUTD_SOCKET"] = self.helper_socket
        return self.start(name, [self.penmark], env=env)

    def penmark_log(self):
        """Penmark's own log files of today, joined."""
        folder = os.path.join(self.env["XDG_STATE_HOME"], "Penmark", "logs")
        text = ""
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), "rb") as log:
                    text += log.read().decode("utf-8", "replace")
        return text

    def saved_counts(self):
        """(today's total, {application id: today's words}) from Penmark's record files."""
        today = time.strftime("%Y-%m-%d")

        def read(name):
            try:
                with open(os.path.join(self.data_folder(), name), "rb") as records:
                    return plistlib.load(records)
            except (OSError, plistlib.InvalidFileException):
                return {}

        def total(counts):
            if isinstance(counts, dict):
                return sum(total(v) for v in counts.values())
            if isinstance(counts, list):
                return sum(total(v) for v in counts)
            return counts if isinstance(counts, int) else 0

        day_total = total(read("word_count_stats.plist").get(today, {}))
        per_app = {}
        for record in read("app_records.plist").get(today, []):
            per_app[record.get("id")] = total(record.get("counts", {}))
        return day_total, per_app
