#!/usr/bin/env python3
"""Kills a saving record writer at random moments and checks every record file after each kill.

Usage: record_kill_test.py WRITER [--kills N] [--seconds T] [--seed S] [--folder DIR]

WRITER is the RecordKillWriter program (build/default/tests/Penmark/Engine/Records/RecordKillWriter). After each
kill, every record file must read as a property list, today's counts must be the last or the one but
last that a save set out to write (old or new data only, never a mixture or a step back), no hour of
today's total may hold fewer words than the watched application's hour, and the past days must be as
written at first, but for an application each run removes from every past day or puts back into every
one (a change written on another thread while the run saves): in all of them or in none. A day record file is read as Penmark reads it: with the entries of its journal
("<name>.journal", the latest saves of today) over its own. The writer folds the journals into their files
after every other save, a byte per system call; a kill in the middle of a fold may leave a file's end cut,
with its journal beside it: that file is checked after the next start, which must have made the fold again.
On a folder in memory (--folder under /dev/shm), where flushing costs nothing, many kills land in folds. At the next start no
temporary file may be left, the journals are folded into their files and every file reads. Prints the
figures at the end; exits non-zero on the first fault.
"""

import argparse
import os
import plistlib
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FILES = ("word_count_stats.plist", "app_records.plist", "applications.plist")
WATCHED = "org.example.Writer"
REMOVED = "org.example.Removed"  # in every past day at first; runs remove it from all, or put it back


def history_counts(days_back):
    return [(days_back * 7 + slot) % 97 for slot in range(24)]


class Fault(Exception):
    pass


def read_plist(path):
    try:
        with open(path, "rb") as f:
            value = plistlib.load(f)
    except Exception as error:  # any failure to read is the fault we look for
        raise Fault(f"{os.path.basename(path)} does not read: {error}")
    if not isinstance(value, dict):
        raise Fault(f"{os.path.basename(path)} is not a dictionary")
    return value


def read_records(folder, name):
    """The file with its journal's entries over it, as Penmark reads it."""
    value = read_plist(os.path.join(folder, name))
    journal = os.path.join(folder, name + ".journal")
    if os.path.exists(journal):
        value.update(read_plist(journal))
    return value


def cut_by_a_fold(folder):
    """Whether a day record file does not read while its journal, which holds its day, is beside it."""
    for name in FILES[:2]:
        path = os.path.join(folder, name)
        if os.path.exists(path + ".journal"):
            try:
                read_plist(path)
            except Fault:
                read_plist(path + ".journal")
                return True
    return False


def journals(folder):
    return [name for name in os.listdir(folder) if name.endswith(".journal")]


def leftovers(folder):
    return [name for name in os.listdir(folder) if ".tmp-" in name]


def check_files(folder, journal, previous, history_keys):
    """Checks the folder after a kill; answers today's (total, application) counts on disk."""
    damaged = [name for name in os.listdir(folder) if ".damaged-" in name]
    if damaged:
        raise Fault(f"a record file was set aside as damaged: {damaged}")
    present = [name for name in FILES if os.path.exists(os.path.join(folder, name))]
    if len(present) < len(FILES):
        raise Fault(f"record files missing: {sorted(set(FILES) - set(present))}")
    totals = read_records(folder, FILES[0])
    apps = read_records(folder, FILES[1])
    applications = read_plist(os.path.join(folder, FILES[2]))
    if WATCHED not in applications:
        raise Fault("the watch list lost its application")

    removed = set()
    for key, days_back in history_keys.items():
        expected = history_counts(days_back)
        if totals.get(key) != expected:
            raise Fault(f"the total of the past day {key} changed")
        watched_only = [{"id": WATCHED, "counts": expected}]
        if apps.get(key) == watched_only:
            removed.add(True)
        elif apps.get(key) == watched_only + [{"id": REMOVED, "counts": expected}]:
            removed.add(False)
        else:
            raise Fault(f"the application counts of the past day {key} changed")
    if len(removed) > 1:
        raise Fault("the removed application is gone from some past days only")

    today_keys = sorted(set(totals) - set(history_keys)) + sorted(set(apps) - set(history_keys))
    today_key = today_keys[-1] if today_keys else None
    total_hours = totals.get(today_key, [0] * 24)
    app_elements = apps.get(today_key, [])
    app_hours = app_elements[0]["counts"] if app_elements else [0] * 24
    for hour in range(24):
        if app_hours[hour] > total_hours[hour]:
            raise Fault(f"hour {hour}: the application has {app_hours[hour]} words, the total {total_hours[hour]}")
    total, app = sum(total_hours), sum(app_hours)

    saves = [tuple(map(int, line.split()[1:])) for line in journal if line.startswith("save ")]
    allowed_totals = {previous[0]} if len(saves) < 2 else set()
    allowed_apps = {previous[1]} if len(saves) < 2 else set()
    for attempt in saves[-2:]:
        allowed_totals.add(attempt[0])
        allowed_apps.add(attempt[1])
    if total not in allowed_totals:
        raise Fault(f"today's total {total} is none of {sorted(allowed_totals)}")
    if app not in allowed_apps:
        raise Fault(f"today's application count {app} is none of {sorted(allowed_apps)}")
    return total, app, removed == {True}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("writer")
    parser.add_argument("--kills", type=int, default=250)
    parser.add_argument("--seconds", type=float, default=None,
                        help="stop after the kill that ends this long after the start (ctest runs it so)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--folder", default=None, help="work here instead of a new temporary folder")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    work = args.folder or tempfile.mkdtemp(prefix="penmark-kill-")
    folder = os.path.join(work, "Penmark")
    journal_path = os.path.join(work, "journal")
    os.makedirs(folder, mode=0o700, exist_ok=True)

    figures = {"kills": 0, "kills during start": 0, "kills with leftovers": 0, "leftover files": 0,
               "largest leftover bytes": 0, "leftovers removed at start": 0, "saves": 0,
               "kills between the two files": 0, "changes of every past day": 0, "kills leaving a journal": 0,
               "kills during a fold": 0, "kills cutting a fold short": 0}
    previous = (0, 0, False)  # today's total and application count on disk, and whether the removal is in
    history_keys = None
    deferred = None  # the writer's journal of a run whose kill cut a fold short, checked after the next start
    started = time.monotonic()
    try:
        for kill in range(args.kills):
            if args.seconds is not None and kill > 0 and time.monotonic() - started >= args.seconds:
                break
            open(journal_path, "w").close()
            writer = subprocess.Popen([args.writer, folder, journal_path], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
            during_start = kill > 0 and rng.random() < 0.1
            if during_start:
                time.sleep(rng.uniform(0, 0.05))
                figures["kills during start"] += 1
            else:
                line = writer.stdout.readline()
                if not line.startswith("started"):
                    raise Fault(f"the writer did not start: {line!r}")
                figures["leftovers removed at start"] += int(line.split()[1])
                left = leftovers(folder)
                if left:
                    raise Fault(f"temporary files left after the start: {left}")
                if journals(folder):
                    raise Fault(f"journals not folded at the start: {journals(folder)}")
                if deferred is not None:
                    previous = check_files(folder, deferred, previous, history_keys)
                    deferred = None
                if history_keys is None:
                    history_keys = {}
                    totals = read_plist(os.path.join(folder, FILES[0]))
                    for key, counts in totals.items():
                        for back in range(1, 1001):
                            if counts == history_counts(back):
                                history_keys[key] = back
                                break
                    if len(history_keys) < 1000:
                        raise Fault("the writer wrote no history")
                writer.stdin.write("go\n")
                writer.stdin.flush()
                time.sleep(rng.uniform(0.005, 0.25))
            writer.send_signal(signal.SIGKILL)
            writer.wait()
            figures["kills"] += 1
            if journals(folder):
                figures["kills leaving a journal"] += 1

            left = leftovers(folder)
            if left:
                figures["kills with leftovers"] += 1
                figures["leftover files"] += len(left)
                largest = max(os.path.getsize(os.path.join(folder, name)) for name in left)
                figures["largest leftover bytes"] = max(figures["largest leftover bytes"], largest)
            with open(journal_path) as f:
                journal = f.read().splitlines()
            figures["saves"] += sum(1 for line in journal if line.startswith("save "))
            if history_keys is None:
                continue  # killed before the first start finished: nothing to compare yet
            if journal and journal[-1] == "fold":
                figures["kills during a fold"] += 1
            if deferred is not None or cut_by_a_fold(folder):
                if deferred is None:
                    figures["kills cutting a fold short"] += 1
                    deferred = journal
                else:
                    deferred += journal  # killed during the start that makes the fold again
                continue
            current = check_files(folder, journal, previous, history_keys)
            saves = [tuple(map(int, line.split()[1:])) for line in journal if line.startswith("save ")]
            if saves and current[0] == saves[-1][0] and current[1] != saves[-1][1]:
                figures["kills between the two files"] += 1
            if current[2] != previous[2]:
                figures["changes of every past day"] += 1
            previous = current
    except Fault as fault:
        print(f"FAULT after {figures['kills']} kills (seed {seed}): {fault}", file=sys.stderr)
        print(f"the folder is kept: {work}", file=sys.stderr)
        return 1

    elapsed = time.monotonic() - started
    print(f"record kill test: seed {seed}, {elapsed:.0f} s")
    for name, value in figures.items():
        print(f"  {name}: {value}")
    print(f"  every file read after every kill (a fold cut short: after the next start); counts old or new only; no hour of an application above "
          f"the total; past days unchanged but for the application removed from all of them or none; no temporary file after any start")
    if not args.folder:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
