#!/usr/bin/env bash
# Starts PROGRAM on a scratch X server with its own session and accessibility bus and walks
# it with atspi_walk.py. Arguments: the program's path, its name, then the walk's options.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")"
name="$2"
shift 2
tmp="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# -noreset: the server would reset between clients and refuse the program meanwhile.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do grep -q . "$tmp/display" 2>/dev/null && break; sleep 0.1; done
grep -q . "$tmp/display" || { cat "$tmp/xvfb.log" >&2; echo "no X server" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The walk finds entries by their English names unless a language is asked for.
export LANG="${SUITE_WALK_LANG:-C.UTF-8}"
unset LANGUAGE LC_ALL LC_MESSAGES
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/work"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
cd "$tmp/work"

# The session bus starts the accessibility bus when the program asks for it.
dbus-run-session -- bash -c '
  # vanto takes its working directory from the command line.
  if [ "$0" = vanto ]; then "$1" "$3/work"; else "$1"; fi >"$3/program.log" 2>&1 &
  pid=$!
  status=0
  /usr/bin/python3 "$2/atspi_walk.py" "$0" "${@:4}" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$status" = 0 ] || { echo "-- the program said:"; cat "$3/program.log"; } >&2
  exit "$status"
' "$name" "$program" "$here" "$tmp" "$@" 2> >(grep -v "fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" >&2)
