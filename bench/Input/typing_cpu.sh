#!/usr/bin/env bash
# The CPU time Penmark spends per typed key (its press and release), from the X server's event to the
# counted word, in the real program: KEYS keys (words of five letters and a space) typed through XTest
# (xdotool) into a watched xterm on Xvfb, and the program's CPU time over the typing (utime + stime of all
# its threads, from /proc), less what it used idle over as long a time after. In the same run an idle XI2
# client (IdleXI2Client: it listens to the same raw events and only reads them) is measured the same way:
# the target is Penmark <= 1.1 times that client. The machine's load is printed beside the figures.
# FocusOwnerBenchmark measures the focus question alone, in process.
# The split by thread says how much of it is the input reader and how much the main thread.
# With PERF=1, perf records the program during the typing and prints where the time went.
#
# Usage: bench/Input/typing_cpu.sh [BUILD_DIR] [KEYS] [DELAY_MS]    defaults: build/default, 6000, 2
# DELAY_MS is the pause between keys: 2 types at about 200 keys a second, 60 at a person's pace (about 16).
# Needs xterm besides the desktop programs. Not run by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
keys=${2:-6000}
delay=${3:-2}
penmark="$build/Penmark/penmark"
floor="$build/bench/Input/IdleXI2Client"
[ -x "$penmark" ] || { echo "$penmark not found (build the target penmark)" >&2; exit 1; }
[ -x "$floor" ] || { echo "$floor not found (build the target IdleXI2Client)" >&2; exit 1; }
command -v xterm >/dev/null || { echo "xterm is needed" >&2; exit 1; }
source "$root/bench/desktop-session.sh"

# The watch list: the xterm typed into (its Debian desktop file's id).
cat > "$data/applications.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>debian-xterm</key>
	<dict>
		<key>id</key>
		<string>debian-xterm</string>
		<key>name</key>
		<string>XTerm</string>
	</dict>
</dict>
</plist>
PLIST
start_penmark "$penmark"
"$floor" >"$work/floor.log" 2>&1 & floor_pid=$!; pids+=("$floor_pid")
until grep -q listening "$work/floor.log" 2>/dev/null; do sleep 0.05; done
xterm -e cat >/dev/null 2>&1 & pids+=($!)
terminal=
for _ in $(seq 100); do
  terminal=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -1) && [ -n "$terminal" ] && break
  sleep 0.1
done
[ -n "$terminal" ] || { echo "no xterm window" >&2; exit 1; }
xdotool windowactivate --sync "$terminal"
sleep 2

text=
while [ ${#text} -lt "$keys" ]; do text+="abcde "; done
text=${text:0:$keys}
words=$(( $(wc -w <<<"$text") ))

perf_pid=
if [ "${PERF:-0}" = 1 ] && command -v perf >/dev/null; then
  perf record -F 20000 -g -o "$work/perf.data" -p "$pid" >/dev/null 2>&1 & perf_pid=$!
  sleep 0.5
fi
# The CPU time of each thread of the program so far, in ms, one "tid name ms" a line.
thread_ms() {
  local task fields
  for task in /proc/"$1"/task/*; do
    fields=$(sed 's/^.*) //' "$task/stat") || continue
    set -- $fields
    echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(( (${12} + ${13}) * 1000 / $(getconf CLK_TCK) ))"
  done
}
echo "load average before: $(cat /proc/loadavg)"
thread_ms "$pid" >"$work/threads.before"
before=$(cpu_ms "$pid")
floor_before=$(cpu_ms "$floor_pid")
start=$(date +%s%N)
xdotool type --delay "$delay" "$text"
sleep 1
used=$(( $(cpu_ms "$pid") - before ))
thread_ms "$pid" >"$work/threads.after"
floor_used=$(( $(cpu_ms "$floor_pid") - floor_before ))
seconds=$(awk -v ns="$(( $(date +%s%N) - start ))" 'BEGIN { printf "%.3f", ns / 1e9 }')
if [ -n "$perf_pid" ]; then
  kill -INT "$perf_pid"; wait "$perf_pid" || true
  perf report -i "$work/perf.data" --no-children --percent-limit 1 --stdio -g none --sort dso,sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -40
  perf report -i "$work/perf.data" --children --percent-limit 3 --stdio -g none --sort sym 2>/dev/null \
    | grep -E '^ +[0-9]' | head -80
fi
# What the program uses idle over as long.
idle_before=$(cpu_ms "$pid")
floor_idle_before=$(cpu_ms "$floor_pid")
sleep "$seconds"
idle=$(( $(cpu_ms "$pid") - idle_before ))
floor_idle=$(( $(cpu_ms "$floor_pid") - floor_idle_before ))
per_key=$(awk -v u="$used" -v i="$idle" -v k="$keys" 'BEGIN { v = (u - i) / k; if (v < 0) v = 0; printf "%.4f", v }')
floor_per_key=$(awk -v u="$floor_used" -v i="$floor_idle" -v k="$keys" 'BEGIN { v = (u - i) / k; if (v < 0) v = 0; printf "%.4f", v }')
ratio=$(awk -v p="$per_key" -v f="$floor_per_key" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "n/a" }')
echo "typed $keys keys ($words words) into a watched xterm in $seconds s: Penmark used $used ms (idle over as long: $idle ms), the idle XI2 client $floor_used ms (idle: $floor_idle ms)"
echo "by thread over the typing (ms): $(awk 'NR == FNR { was[$1] = $3; next } { printf "%s %d  ", $2, $3 - was[$1] }' \
  "$work/threads.before" "$work/threads.after")"
echo "CPU per typed key: Penmark $per_key ms, idle XI2 client $floor_per_key ms: ratio $ratio (target <= 1.1)"
echo "load average after: $(cat /proc/loadavg)"
kill -TERM "$pid"; wait "$pid" || true
# The words the records hold for the xterm, as a check that the typing was counted.
python3 - "$data/app_records.plist" <<'PY' || true
import plistlib, sys
with open(sys.argv[1], "rb") as records:
    days = plistlib.load(records)
words = sum(sum(entry.get("counts", [])) for day in days.values() for entry in day
            if entry.get("id") == "debian-xterm")
print("words the records hold for the xterm:", words)
PY
