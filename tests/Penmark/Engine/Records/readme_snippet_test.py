#!/usr/bin/env python3
"""readme_snippet_test.py README

Runs the README's snippet for reading today while Penmark runs, taken from the README itself, against a
record file and its journal in a home of its own: the journal's entry of today over the file's, the file's
when there is no journal, zeros when neither holds today, and the data folder of XDG_DATA_HOME (a relative
one ignored). Prints a line per case and ends with status 1 when one fails.
"""
import datetime
import os
import pathlib
import plistlib
import re
import subprocess
import sys
import tempfile


def snippet(readme):
    text = pathlib.Path(readme).read_text(encoding="utf-8")
    blocks = re.findall(r"^```python\n(.*?)^```$", text, re.S | re.M)
    found = [block for block in blocks if "word_count_stats.plist" in block]
    if len(found) != 1:
        sys.exit(f"FAIL: the README holds {len(found)} snippets that read word_count_stats.plist")
    return found[0]


def hours(code, home, data_home=None):
    environment = {key: value for key, value in os.environ.items() if key != "XDG_DATA_HOME"}
    environment["HOME"] = str(home)
    if data_home is not None:
        environment["XDG_DATA_HOME"] = data_home
    run = subprocess.run([sys.executable, "-c", code + "\nprint(repr(hours))\n"], env=environment,
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        return "error: " + run.stderr.strip().splitlines()[-1]
    return run.stdout.strip()


def main():
    code = snippet(sys.argv[1])
    today = datetime.date.today().isoformat()
    yesterday = (datetime.date.today() - datetime.timedelta(days=1)).isoformat()
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        home = pathlib.Path(work)
        folder = home / ".local/share/Penmark"
        folder.mkdir(parents=True)
        saved = [0] * 24
        saved[9] = 40
        newer = list(saved)
        newer[10] = 7
        record = folder / "word_count_stats.plist"
        journal = folder / "word_count_stats.plist.journal"
        record.write_bytes(plistlib.dumps({yesterday: [1] * 24, today: saved}))

        cases = []
        journal.write_bytes(plistlib.dumps({today: newer}))
        cases.append(("the journal's entry over the file's", hours(code, home), repr(newer)))
        cases.append(("a relative XDG_DATA_HOME is ignored", hours(code, home, "relative/data"), repr(newer)))
        journal.unlink()
        cases.append(("the file alone without a journal", hours(code, home), repr(saved)))
        record.write_bytes(plistlib.dumps({yesterday: [1] * 24}))
        cases.append(("zeros when today is not recorded", hours(code, home), repr([0] * 24)))
        other = home / "elsewhere"
        (other / "Penmark").mkdir(parents=True)
        (other / "Penmark/word_count_stats.plist.journal").write_bytes(plistlib.dumps({today: newer}))
        cases.append(("the data folder of XDG_DATA_HOME", hours(code, home, str(other)), repr(newer)))
        record.unlink()
        cases.append(("zeros on the first day, before any file", hours(code, home), repr([0] * 24)))

    for what, got, wanted in cases:
        if got == wanted:
            print(f"PASS {what}")
        else:
            failures += 1
            print(f"FAIL {what}: {got}, wanted {wanted}")
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
