#!/usr/bin/env bash
# Start-up and idle footprint of the penmark program on a year of records and 100 monitored documents.
#
# Under Xvfb with openbox and trayer, over a data folder holding DAYS days of daily totals and
# per-application counts of 20 watched applications, and DOCUMENTS plain-text documents added through the
# file-monitoring window (as a user would: the tray's menu, "Add Documents...", the file names typed): the time from starting penmark to its icon being
# shown in the tray (RUNS starts, each of a fresh process; minimum, median and maximum), then, with the
# last start left alone for IDLE seconds without any typing, its resident memory and how often its
# threads woke up (the voluntary and involuntary context switches of all its threads, from /proc).
#
# Then as many starts after a crash that left today's journals beside the record files (each start folds
# them in).
#
# Usage: bench/Startup/run.sh [BUILD_DIR] [IDLE_SECONDS] [RUNS] [DAYS] [DOCUMENTS] [APPLICATIONS]
#   defaults: build/default, 300, 7, 365, 100, 20; IDLE_SECONDS 0 measures the starts alone
# The targets with ten years of ten applications (3650 days, 10): start to tray icon < 250 ms, resident
# memory idle < 45 MB.
# Needs Xvfb, openbox, trayer, xdotool and sqlite3 (scripts/install-deps.sh installs them). Not run by CI: the
# idle part alone takes IDLE_SECONDS. Run it on a quiet machine; the load average is printed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
idle=${2:-300}
runs=${3:-7}
days=${4:-365}
documents=${5:-100}
applications=${6:-20}
penmark="$build/Penmark/penmark"
writer="$build/bench/Startup/StartupRecordsWriter"
for program in "$penmark" "$writer"; do
  [ -x "$program" ] || { echo "$program not found (build the targets penmark and StartupRecordsWriter)" >&2; exit 1; }
done
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed" >&2; exit 1; }
# The private desktop, home and /proc readings the benchmarks share.
source "$root/bench/desktop-session.sh"
"$writer" "$XDG_DATA_HOME/Penmark" "$days" "$applications"
du -sh "$XDG_DATA_HOME/Penmark" | sed 's/^/records: /'

store="$XDG_DATA_HOME/Penmark/FileWordCount.sqlite"
monitored() { sqlite3 "$store" 'SELECT count(*) FROM monitored_file;' 2>/dev/null || echo 0; }
wait_for_window() {
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
  echo "no window $1" >&2; return 1
}

# The documents, added once through the file-monitoring window of a first run.
if [ "$documents" -gt 0 ]; then
  mkdir -p "$work/documents"
  names=
  for i in $(seq -w 1 "$documents"); do
    printf 'Document %s has a handful of words in it.\n' "$i" > "$work/documents/d$i.txt"
    names+="\"d$i.txt\" "
  done
  "$penmark" >"$work/penmark-documents.log" 2>&1 &
  pid=$!
  until icon=$(xdotool search --onlyvisible --class penmark 2>/dev/null | head -1) && [ -n "$icon" ]; do sleep 0.05; done
  sleep 0.5
  choose_from_menu "$icon" Documents
  monitoring=$(wait_for_window "Documents - Penmark")
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$monitoring")"
  xdotool mousemove --window "$monitoring" 60 $((HEIGHT - 28)) click 1
  panel=$(wait_for_window "Add Documents to Monitor - Penmark")
  sleep 0.5
  xdotool windowactivate --sync "$panel" type --delay 5 "$work/documents/"
  xdotool key Return; sleep 0.5
  xdotool type --delay 2 "$names"
  xdotool key Return
  for _ in $(seq 300); do [ "$(monitored)" -ge "$documents" ] && break; sleep 0.1; done
  sleep 2
  kill -TERM "$pid"; wait "$pid" || true
  echo "documents monitored: $(monitored), counts stored: $(sqlite3 "$store" 'SELECT count(*) FROM file_word_count;')"
fi

now_ms() { date +%s%3N; }
# Starts Penmark with its log in $1 and waits for its tray icon: the milliseconds in $elapsed, the
# process in $pid.
start_until_icon() {
  local start
  start=$(now_ms)
  SPDLOG_LEVEL=debug "$penmark" >"$1" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --class penmark >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "penmark ended:"; cat "$1"; exit 1; }
    sleep 0.005
  done
  elapsed=$(( $(now_ms) - start ))
}
times=()
pid=
for run in $(seq "$runs"); do
  start_until_icon "$work/penmark-$run.log"
  times+=("$elapsed")
  if [ "$run" -lt "$runs" ]; then
    kill -TERM "$pid"; wait "$pid" || true
    sleep 0.3
  fi
done
pids+=("$pid")
echo "the last start's steps:"
grep -E "start-up|is counting|indexed" "$work/penmark-$runs.log" | sed 's/^/  /'
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to tray icon shown (ms), $runs runs: min ${sorted[0]}, median ${sorted[$((runs / 2))]}, max ${sorted[$((runs - 1))]}  (all: ${times[*]}); target < 250 ms"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# The same starts after a crash: the journals of today's counts (as the minute's save leaves them) are
# still beside the record files, and the start folds them in. Each run gets journals of its own.
write_journals() {
  python3 - "$XDG_DATA_HOME/Penmark" "$applications" <<'PY'
import datetime, os, plistlib, sys
folder, applications = sys.argv[1], int(sys.argv[2])
today = datetime.date.today().isoformat()
counts = [[(a * 7 + h * 13) % 50 if 8 <= h <= 12 else 0 for h in range(24)] for a in range(applications)]
entries = [{"id": "org.example.Application%d" % a, "counts": counts[a]} for a in range(applications)]
totals = [sum(c[h] for c in counts) for h in range(24)]
for name, value in (("app_records.plist", entries), ("word_count_stats.plist", totals)):
    path = os.path.join(folder, name + ".journal")
    with open(path, "wb") as journal:
        plistlib.dump({today: value}, journal, fmt=plistlib.FMT_XML)
    os.chmod(path, 0o600)
PY
}
kill -TERM "$pid"; wait "$pid" || true
crash_times=()
for run in $(seq "$runs"); do
  write_journals
  start_until_icon "$work/penmark-crash-$run.log"
  crash_times+=("$elapsed")
  kill -TERM "$pid"; wait "$pid" || true
  sleep 0.3
done
echo "the last start's steps after a crash:"
grep -E "start-up|is counting|indexed|journal|fold" "$work/penmark-crash-$runs.log" | sed 's/^/  /'
sorted=($(printf '%s\n' "${crash_times[@]}" | sort -n))
echo "after a crash left journals: start to tray icon shown (ms), $runs runs: min ${sorted[0]}, median ${sorted[$((runs / 2))]}, max ${sorted[$((runs - 1))]}  (all: ${crash_times[*]}); target < 250 ms"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# Without idle seconds, only the starts are measured.
[ "$idle" -gt 0 ] || exit 0
SPDLOG_LEVEL=debug "$penmark" >"$work/penmark-idle.log" 2>&1 &
pid=$!
pids+=("$pid")
until xdotool search --onlyvisible --class penmark >/dev/null 2>&1; do sleep 0.05; done

switches() {
  local total=0
  for status in /proc/"$pid"/task/*/status; do
    local v n
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
    n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
    total=$((total + ${v:-0} + ${n:-0}))
  done
  echo "$total"
}
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$pid"/status; }
hwm_kb() { awk '/^VmHWM/ {print $2}' /proc/"$pid"/status; }

sleep 5
before=$(switches)
echo "idle for $idle s without typing; threads: $(ls /proc/$pid/task | wc -l); RSS at the start: $(( $(rss_kb) / 1024 )) MB"
# Seconds in which any thread of penmark ran: the moments it woke up.
waking=()
last=$before
start_idle=$SECONDS
while [ $((SECONDS - start_idle)) -lt "$idle" ]; do
  sleep 1
  now=$(switches)
  [ "$now" -gt "$last" ] && waking+=("$((SECONDS - start_idle)):$((now - last))")
  last=$now
done
after=$last
wakeups=$((after - before))
echo "after $idle s idle: RSS $(( $(rss_kb) / 1024 )) MB (peak $(( $(hwm_kb) / 1024 )) MB; target < 45 MB), context switches $wakeups"
echo "moments it woke (seconds into the idle time:context switches): ${waking[*]}"

# Every window opened from the tray's menu and closed again, as a user would; the resident memory after
# they closed and a minute later (targets: < 60 MB, and back to idle + 10 MB within the minute).
icon=$(xdotool search --onlyvisible --class penmark | head -1)
idle_kb=$(rss_kb)
for entry in "History:History" "Statistics:Statistics" "Documents:Documents - Penmark"; do
  item=${entry%%:*}
  title=${entry#*:}
  choose_from_menu "$icon" "$item"
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window $title" >&2; continue; }
  sleep 1
  echo "with $title open: RSS $(( $(rss_kb) / 1024 )) MB"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null || true
  sleep 0.5
done
echo "every window opened and closed: RSS $(( $(rss_kb) / 1024 )) MB (idle $(( idle_kb / 1024 )) MB; target < 60 MB)"
sleep 60
echo "a minute later: RSS $(( $(rss_kb) / 1024 )) MB (target <= idle + 10 MB = $(( idle_kb / 1024 + 10 )) MB)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
kill -TERM "$pid"; wait "$pid" || true
