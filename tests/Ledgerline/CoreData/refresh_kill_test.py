#!/usr/bin/env python3
"""Kills a refreshing document writer at random moments and checks the document store after each kill.

Usage: refresh_kill_test.py WRITER [--kills N] [--seconds T] [--seed S] [--folder DIR]

WRITER is the RefreshKillWriter program (build/default/tests/Ledgerline/CoreData/RefreshKillWriter). The
writer is killed with SIGKILL a random time after it printed a line (most kills land inside a refresh,
some inside the opening of the store). After each kill, SQLite's integrity check must answer "ok", no
store may have been set aside as damaged, every stored word count must be one the writer wrote into
that document, and each document's newest count must be the one it held at the last finished refresh
or one written after it (old or new, never garbage). The next start must open the store without
setting it aside. Prints the figures at the end; exits non-zero on the first fault.
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

STORE = "FileWordCount.sqlite"


class Fault(Exception):
    pass


class Journal:
    """What the writer wrote, over all its runs: every count per document, and the counts at the last
    finished refresh."""

    def __init__(self):
        self.written = {}  # document name -> every count written into it
        self.current = {}  # document name -> the count written last
        self.at_refresh = None  # document name -> count, at the last finished refresh
        self.since_refresh = {}  # document name -> counts written after it
        self.refreshes = 0

    def read(self, path, offset):
        with open(path) as f:
            f.seek(offset)
            text = f.read()
        complete = text[: text.rfind("\n") + 1]
        for line in complete.splitlines():
            kind, *values = line.split()
            if kind == "write":
                name, count = f"document-{values[0]}.txt", int(values[1])
                self.written.setdefault(name, set()).add(count)
                self.current[name] = count
                self.since_refresh.setdefault(name, set()).add(count)
            elif kind == "refreshed":
                self.at_refresh = dict(self.current)
                self.since_refresh = {}
                self.refreshes += 1
        return offset + len(complete)


def damaged(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith(STORE + ".damaged-"))


def check_store(folder, journal, documents):
    """Checks the store after a kill; answers how many documents held a count newer than the last
    finished refresh's."""
    aside = damaged(folder)
    if aside:
        raise Fault(f"a store was set aside: {aside}")
    path = os.path.join(folder, STORE)
    if not os.path.exists(path):
        if journal.refreshes:
            raise Fault("the store is gone")
        return 0
    # A copy of the store and its log is read, so that the writer's next start meets the store exactly as
    # the kill left it (reading the store itself would replay and remove the log).
    copy = os.path.join(os.path.dirname(folder), "copy")
    shutil.rmtree(copy, ignore_errors=True)
    os.mkdir(copy)
    for suffix in ("", "-wal"):
        if os.path.exists(path + suffix):
            shutil.copyfile(path + suffix, os.path.join(copy, STORE + suffix))
    connection = sqlite3.connect(os.path.join(copy, STORE), timeout=5)
    try:
        result = connection.execute("PRAGMA integrity_check").fetchall()
        if result != [("ok",)]:
            raise Fault(f"integrity_check answers {result}")
        names = dict(connection.execute("SELECT file_identifier, name FROM monitored_file").fetchall())
        if names and len(names) != documents:
            raise Fault(f"the store monitors {len(names)} documents, not {documents}")
        newest = {}
        rows = connection.execute(
            "SELECT file_id, word_count FROM file_word_count ORDER BY file_id, date, id").fetchall()
    except sqlite3.DatabaseError as error:
        raise Fault(f"the store does not read: {error}")
    finally:
        connection.close()

    for file_id, count in rows:
        name = names.get(file_id)
        if name is None:
            raise Fault(f"a count of {count} belongs to no monitored document ({file_id})")
        if count not in journal.written.get(name, ()):
            raise Fault(f"{name} has a count of {count}, which was never written into it")
        newest[name] = count
    if journal.at_refresh is not None and len(newest) != documents:
        raise Fault(f"{documents - len(newest)} documents have no count after a finished refresh")
    moved_on = 0
    for name, count in newest.items():
        old = journal.at_refresh.get(name) if journal.at_refresh else None
        new = journal.since_refresh.get(name, set())
        if count != old and count not in new:
            raise Fault(f"{name} has a count of {count}: neither its count at the last refresh ({old}) "
                        f"nor one written since ({sorted(new)})")
        moved_on += count != old
    return moved_on


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("writer")
    parser.add_argument("--kills", type=int, default=120)
    parser.add_argument("--seconds", type=float, default=None,
                        help="stop after the kill that ends this long after the start (ctest runs it so)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--documents", type=int, default=200)
    parser.add_argument("--folder", default=None, help="work here instead of a new temporary folder")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    work = args.folder or tempfile.mkdtemp(prefix="penmark-refresh-kill-")
    folder = os.path.join(work, "store")
    journal_path = os.path.join(work, "journal")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    open(journal_path, "w").close()

    journal = Journal()
    offset = 0
    figures = {"kills": 0, "kills during the opening": 0, "integrity ok": 0, "stores set aside": 0,
               "counts old-or-new": 0, "refreshes": 0, "kills with a refresh half stored": 0}
    started = time.monotonic()
    try:
        for kill in range(args.kills):
            if args.seconds is not None and kill > 0 and time.monotonic() - started >= args.seconds:
                break
            writer = subprocess.Popen([args.writer, folder, journal_path, str(args.documents)],
                                      stdout=subprocess.PIPE, text=True)
            if kill > 0 and rng.random() < 0.1:
                time.sleep(rng.uniform(0, 0.05))
                figures["kills during the opening"] += 1
            else:
                line = writer.stdout.readline()
                fields = line.split()
                if len(fields) != 3 or fields[0] != "opened":
                    raise Fault(f"the writer did not open the store: {line!r}")
                if fields[2] != "0":
                    figures["stores set aside"] += 1
                    raise Fault("the opening set the store aside")
                if int(fields[1]) != args.documents:
                    raise Fault(f"the store monitors {fields[1]} documents")
                for _ in range(rng.randint(1, 4)):
                    if not writer.stdout.readline().startswith("refreshed"):
                        raise Fault("the writer stopped refreshing")
                time.sleep(rng.uniform(0, 0.3))
            writer.send_signal(signal.SIGKILL)
            writer.wait()
            writer.stdout.close()
            figures["kills"] += 1

            offset = journal.read(journal_path, offset)
            moved_on = check_store(folder, journal, args.documents)
            figures["integrity ok"] += 1
            figures["counts old-or-new"] += 1
            figures["kills with a refresh half stored"] += 0 < moved_on
        figures["refreshes"] = journal.refreshes
        # The last kill's store must open once more.
        writer = subprocess.Popen([args.writer, folder, journal_path, str(args.documents)],
                                  stdout=subprocess.PIPE, text=True)
        line = writer.stdout.readline()
        writer.send_signal(signal.SIGKILL)
        writer.wait()
        writer.stdout.close()
        if line.split()[:1] != ["opened"] or line.split()[2:] != ["0"] or damaged(folder):
            raise Fault(f"the store did not open after the last kill: {line!r}")
    except Fault as fault:
        print(f"FAULT after {figures['kills']} kills (seed {seed}): {fault}", file=sys.stderr)
        print(f"the folder is kept: {work}", file=sys.stderr)
        return 1

    elapsed = time.monotonic() - started
    kills = figures["kills"]
    print(f"{kills} kills during refreshes: integrity ok {figures['integrity ok']}/{kills}, "
          f"stores set aside {figures['stores set aside']}, "
          f"counts old-or-new {figures['counts old-or-new']}/{kills}")
    print(f"  seed {seed}, {elapsed:.0f} s, {figures['refreshes']} refreshes finished, "
          f"{figures['kills during the opening']} kills during the opening, "
          f"{figures['kills with a refresh half stored']} kills with new counts stored after the last "
          f"finished refresh")
    if not args.folder:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
