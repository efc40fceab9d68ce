#!/usr/bin/env bash
# What Penmark costs while nobody types, with DOCUMENTS unchanged monitored plain-text documents (10 to
# 100 KB each): its CPU time per minute (utime + stime of all its threads, from /proc) and its wake-ups
# per minute (the voluntary and involuntary context switches of its threads), over MINUTES real minutes
# after the first minute's refresh has read every document once. The program has no setting that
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
cpu_before=$(cpu_ms "$pid")
switches_before=$(switches "$pid")
sleep $((minutes * 60))
cpu=$(( $(cpu_ms "$pid") - cpu_before ))
wakeups=$(( $(switches "$pid") - switches_before ))
if [ -n "$perf_pid" ]; then
  kill -INT "$perf_pid"; wait "$perf_pid" || true
  perf report -i "$work/perf.data" --no-children --percent-limit 1 --stdio -g none --sort dso,sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -40
  perf report -i "$work/perf.data" --children --percent-limit 4 --stdio -g none --sort sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -60
fi
echo "idle with $documents unchanged monitored documents, over $minutes minutes:"
echo "  CPU per minute:       now $((cpu / minutes)) ms, target < 10 ms"
echo "  wake-ups per minute:  now $((wakeups / minutes)), target < 30"
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
kill -TERM "$pid"; wait "$pid" || true
