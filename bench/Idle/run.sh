#!/usr/bin/env bash
# What Penmark costs while nobody types, with DOCUMENTS unchanged monitored plain-text documents (10 to
# 100 KB each): its CPU time per minute (utime + stime of all its threads, from /proc) and its wake-ups
# per minute (the voluntary and involuntary context switches of its threads), over MINUTES real minutes
# after the first minute's refresh has read every document once, and the CPU time of each of its threads
# to the microsecond (the scheduler's own account, /proc/PID/task/TID/schedstat; the figure from /proc/PID/stat
# counts whole clock ticks of 10 ms). The program has no setting that
# shortens its minute, so this takes MINUTES + 2 minutes: not run by CI. With PERF=1, perf records the
# program over those minutes and prints where its time went.
#
# Usage: bench/Idle/run.sh [BUILD_DIR] [MINUTES] [DOCUMENTS]    defaults: build/default, 3, 1000
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
minutes=${2:-3}
documents=${3:-1000}
penmark="$build/Penmark/penmark"
writer="$build/bench/Idle/IdleDocumentsWriter"
for program in "$penmark" "$writer"; do
  [ -x "$program" ] || { echo "$program not found (build the targets penmark and IdleDocumentsWriter)" >&2; exit 1; }
done
source "$root/bench/desktop-session.sh"

if [ "$documents" -gt 0 ]; then
  "$writer" "$data" "$work/documents" "$documents"
fi
start_penmark "$penmark"
# The first save, a minute after the start, refreshes the documents' counts: every document is read once.
sleep 75
perf_pid=
if [ "${PERF:-0}" = 1 ] && command -v perf >/dev/null; then
  perf record -F 20000 -g -o "$work/perf.data" -p "$pid" >/dev/null 2>&1 & perf_pid=$!
fi
# One line per thread: its id, the nanoseconds it ran so far, and its name.
thread_cpu() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0) $(cat "$task/comm" 2>/dev/null)"
  done
}
threads_before=$(thread_cpu "$pid")
cpu_before=$(cpu_ms "$pid")
switches_before=$(switches "$pid")
sleep $((minutes * 60))
cpu=$(( $(cpu_ms "$pid") - cpu_before ))
wakeups=$(( $(switches "$pid") - switches_before ))
threads_after=$(thread_cpu "$pid")
if [ -n "$perf_pid" ]; then
  kill -INT "$perf_pid"; wait "$perf_pid" || true
  perf report -i "$work/perf.data" --no-children --percent-limit 1 --stdio -g none --sort dso,sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -40
  perf report -i "$work/perf.data" --children --percent-limit 4 --stdio -g none --sort sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -60
fi
echo "idle with $documents unchanged monitored documents, over $minutes minutes:"
echo "  CPU per minute:       now $((cpu / minutes)) ms, target < 10 ms (whole clock ticks)"
# Threads that ended during the minutes are missing here; the whole figure above counts them.
awk -v minutes="$minutes" '
  NR == FNR { before[$1] = $2; next }
  { ran = $2 - ($1 in before ? before[$1] : 0); total += ran; name = $3
    for (i = 4; i <= NF; i++) name = name " " $i
    printf "    thread %-7s %-18s %8.2f ms per minute\n", $1, name, ran / 1e6 / minutes }
  END { printf "  CPU per minute, by thread: %.2f ms\n", total / 1e6 / minutes }
' <(echo "$threads_before") <(echo "$threads_after")
echo "  wake-ups per minute:  now $((wakeups / minutes)), target < 30"
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
kill -TERM "$pid"; wait "$pid" || true
