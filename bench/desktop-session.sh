# Sourced by the benchmarks that run the penmark program: a private X desktop (Xvfb, openbox, trayer), a
# home of its own with the launch-at-login question answered, and readings of the program's own cost from
# /proc. Needs Xvfb, openbox, trayer and xdotool (scripts/install-deps.sh installs them).
# Sets: work (a temporary folder, removed at exit), DISPLAY, HOME and the XDG folders; data=$XDG_DATA_HOME/Penmark.
# Add a background process's id to `pids` to have it ended at exit.

for tool in Xvfb openbox trayer xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
trayer --edge top --align right --widthtype request --height 24 --SetDockType true --transparent false \
  >/dev/null 2>&1 & pids+=($!)
sleep 1

export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_STATE_HOME=$work/home/state XDG_CACHE_HOME=$work/home/cache DBUS_SESSION_BUS_ADDRESS=disabled:
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
data=$XDG_DATA_HOME/Penmark
mkdir -p "$XDG_CONFIG_HOME/Penmark" "$data"
# A user who answered the launch-at-login question before.
printf '[General]\nPMKDidAskForLaunchSettings-v1.4.0=true\n' > "$XDG_CONFIG_HOME/Penmark/Penmark.conf"

# Starts penmark in the background (its log in $work/penmark.log) and waits for its tray icon; sets pid.
start_penmark() {
  "$1" >"$work/penmark.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  until xdotool search --onlyvisible --class penmark >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "penmark ended:" >&2; cat "$work/penmark.log" >&2; exit 1; }
    sleep 0.05
  done
}

# The CPU time the process used so far, all its threads together (utime + stime of /proc/PID/stat), in ms.
cpu_ms() {
  local fields
  fields=$(sed 's/^.*) //' /proc/"$1"/stat)
  set -- $fields
  # After the command name: field 3 is the state, so utime and stime (fields 14 and 15) are $12 and $13.
  echo $(( (${12} + ${13}) * 1000 / $(getconf CLK_TCK) ))
}

# How often the threads of the process were switched out, voluntarily or not: its wake-ups.
switches() {
  local total=0 status v n
  for status in /proc/"$1"/task/*/status; do
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
    n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
    total=$((total + ${v:-0} + ${n:-0}))
  done
  echo "$total"
}

# Chooses the item of the tray's menu named $2 (its English text) on the icon window $1, with the keyboard
# as a user does: the menu opened with a right click, Down until the item, Return. The item's place is
# found by its name in the menu's own list of items, so that an item added or moved changes nothing here.
menu_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/Penmark/Shell/ContextMenu/MainMenu.cpp
choose_from_menu() {
  local place
  place=$(awk -v want="$2" '
    match($0, /addItem\(tr\("[^"]*"\)/) {
      n++
      if (substr($0, RSTART + 12, RLENGTH - 14) == want) { print n; found = 1; exit }
    }
    END { if (!found) exit 1 }' "$menu_source") || { echo "no item $2 in the tray menu" >&2; return 1; }
  xdotool mousemove --window "$1" 10 10 click 3
  sleep 0.4
  local keys=()
  for _ in $(seq "$place"); do keys+=(Down); done
  xdotool key --delay 60 "${keys[@]}" Return
}
