#!/usr/bin/env bash
# Starts the real program under Xvfb as a user would and checks what shows.
#   smoke.sh <Tabulet> <close_window> <build dir>
# Every wait is bounded; a step that does not come in time fails the test.
set -uo pipefail

program=$1
close_window=$2
failures=0
passes=0
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  [ -n "${bus_mark:-}" ] && for p in $(marked "$bus_mark"); do kill "$p" 2>/dev/null; done' EXIT

check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

# The id of a visible window whose name matches the pattern, waiting at most 10 s.
window_named() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The id of a visible window titled exactly so, waiting at most 10 s. A message
# box sets only the newer title property, which `search --name` does not see.
window_titled() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Gives the window the keyboard focus, waiting at most 10 s until it has it.
focus() {
  for _ in $(seq 100); do
    xdotool windowfocus "$1" 2>/dev/null
    sleep 0.1
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then return 0; fi
  done
  return 1
}

# The program's exit code, waiting at most 10 s; 124 when it did not end.
exit_code() {
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.1
  done
  return 124
}

# Closes the main window, if there is one, and checks that the program ends
# with exit code 0 ($1 says what was under way).
closes_cleanly() {
  if [ -n "$main" ]; then "$close_window" "$main"; fi
  exit_code
  local code=$?
  [ "$code" -eq 124 ] && kill "$pid" 2>/dev/null
  check "$1 with exit code 0 (got $code)" test "$code" -eq 0
  pid=
}

# The processes that carry this mark in their environment.
marked() {
  local p
  for p in /proc/[0-9]*; do
    if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "$1"; then echo "${p#/proc/}"; fi
  done
}
# Every run of the program carries this mark in its environment, and so does
# whatever it starts: a process that has it after the last run has ended was
# left running by the program.
mark="TABULET_SMOKE_RUN=$work"
left_running() {
  local p
  for p in $(marked "$mark"); do
    tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline"
    echo
  done
}
# What the test starts for a session bus of its own carries this one instead.
bus_mark="TABULET_SMOKE_BUS=$work"

# A home, a runtime folder and a working folder of the test's own, to see
# every file the program writes. No session bus, as on a server or over ssh:
# with dbus-x11 installed the toolkit would launch one that outlives the program.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$work/cwd"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$work/cwd" || exit 1

first="$work/my data ü ‘quoted’.csv"
# Typed into the dialog: ASCII, since xdotool remaps the keyboard for other characters.
second="$work/second file.tab"
printf 'name,city\nAda,Zürich\nBob,Lyon\n' >"$first"
printf 'x\ty\n1\t2\n' >"$second"

# 1. A document on the command line (blanks, non-ASCII): it loads, then the
#    start-up dialog opens; a path typed into it replaces the table.
env "$mark" "$program" "$first" &
pid=$!
main=$(window_named "^my data ü ‘quoted’\.csv$")
check "the document named on the command line titles the main window" test -n "$main"
dialog=$(window_named "^Open$")
check "the open-file dialog shows at start" test -n "$dialog"
# The picture the build embeds is the icon of every window, 256 x 256 pixels.
icon_size() { xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0x$1\n' _NET_WM_ICON 2>/dev/null; }
check "the main window carries the program's icon" test "$(icon_size "$main")" = "_NET_WM_ICON=256x256"
check "the dialog carries the program's icon" test "$(icon_size "$dialog")" = "_NET_WM_ICON=256x256"
if [ -n "$dialog" ]; then
  check "the dialog takes the keyboard focus" focus "$dialog"
  xdotool type --delay 5 "$second"
  xdotool key Return
fi
check "the file chosen in the dialog titles the main window" window_named "^second file\.tab$"

# 2. The same dialog through Ctrl+O and through File > Open... (Alt+F opens the
#    File menu with "Open..." as its first item).
open_through() {  # open_through <what> <keys...> ; loads $3 through the dialog
  local what=$1 keys=$2 file=$3 title=$4
  local dialog=
  if [ -n "$main" ] && focus "$main"; then
    for k in $keys; do xdotool key "$k"; sleep 0.2; done
    dialog=$(window_named "^Open$")
  fi
  check "$what shows the open-file dialog" test -n "$dialog"
  if [ -n "$dialog" ] && focus "$dialog"; then
    xdotool type --delay 5 "$file"
    xdotool key Return
  fi
  check "the file chosen after $what titles the main window" window_named "$title"
}
third="$work/third.csv"
fourth="$work/fourth.txt"
printf 'a;b\n1;2\n' >"$third"
printf 'only\nline\n' >"$fourth"
open_through "Ctrl+O" "ctrl+o" "$third" "^third\.csv$"
open_through "File > Open..." "alt+f Return" "$fourth" "^fourth\.txt$"

closes_cleanly "closing the main window ends the program"

# 3. Arguments that the toolkit would take as its own options are documents
#    too: "-platform" once aborted the program before any window showed.
env "$mark" "$program" -platform "$third" &
pid=$!
message=$(window_titled "Tabulet")
check "an argument that names no file is reported" test -n "$message"
if [ -n "$message" ] && focus "$message"; then xdotool key Return; fi
main=$(window_named "^third\.csv$")
check "the document after it loads" test -n "$main"
dialog=$(window_named "^Open$")
if [ -n "$dialog" ] && focus "$dialog"; then xdotool key Escape; fi
closes_cleanly "the program ends normally"

# Whether the program holds a connection to the bus at that address, waiting at most 10 s.
connected_to() {
  local name
  for _ in $(seq 100); do
    for name in $(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | grep -o '":[0-9.]*"' |
      tr -d '"'); do
      if [ "$(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
        awk '/uint32/ { print $2 }')" = "$pid" ]; then return 0; fi
    done
    sleep 0.1
  done
  return 1
}

# uses_bus <address> <which bus> <with what>: the program, started, connects
# to the bus at <address>, and ends when its dialog and window close.
uses_bus() {
  env "$mark" "$program" &
  pid=$!
  main=$(window_named "^Untitled$")
  check "the program connects to $2" connected_to "$1"
  dialog=$(window_named "^Open$")
  if [ -n "$dialog" ] && focus "$dialog"; then xdotool key Escape; fi
  closes_cleanly "the program with $3 ends"
}

# 4. Where an earlier program of the X session registered its bus on the
#    display (dbus-launch --autolaunch, as libdbus does where it finds no
#    address and no bus in the runtime folder), the program connects to it.
#    dbus-launch writes the address under $HOME too: a home of its own keeps
#    that apart from what the program writes.
mkdir -p "$work/bus-home"
registered=$(env "$bus_mark" HOME="$work/bus-home" \
  dbus-launch --autolaunch="$(dbus-uuidgen --get)" --sh-syntax 2>/dev/null |
  sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';\$/\1/p")
check "a session bus of the test's own is registered on the display" test -n "$registered"
uses_bus "$registered" "the bus registered on the display" "a bus registered on the display"
# dbus-launch stays to hold the registration; it and its dbus-daemon go now.
for p in $(marked "$bus_mark"); do kill "$p" 2>/dev/null; done
gone() {
  for _ in $(seq 100); do
    [ -z "$(marked "$bus_mark")" ] && return 0
    sleep 0.1
  done
  return 1
}
check "the test's own bus on the display is gone" gone

# 5. Where the user has a session bus, at $XDG_RUNTIME_DIR/bus, the program
#    connects to it (for accessibility, say).
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 \
  --address="unix:path=$XDG_RUNTIME_DIR/bus")
bus_address=$(echo "$bus" | head -n1)
bus_pid=$(echo "$bus" | sed -n 2p)
check "a session bus of the test's own starts" test -n "$bus_pid"
uses_bus "$bus_address" "the user's session bus" "a session bus"
[ -n "$bus_pid" ] && kill "$bus_pid"
bus_pid=

# 6. The program leaves nothing running, and the one file it writes is the
#    open-file dialog's memory.
running=$(left_running | tr '\n' ';')
check "the program left nothing running (left: ${running:-nothing})" test -z "$running"
written=$(cd "$work" && find home runtime cwd -type f | sort | tr '\n' ' ')
check "the program wrote only home/.config/QtProject.conf (wrote: $written)" \
  test "$written" = "home/.config/QtProject.conf "

echo "smoke: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
