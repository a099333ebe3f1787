#!/usr/bin/env bash
# Runs the installed programs on a scratch X server, as the desktop starts them: the window
# system shows each caption exactly as the program gives it, files given on the command line
# open (and a second folvar hands its files to the first), and nothing is written beside the
# programs. Arguments: source directory, build directory.
set -euo pipefail
build="$2"
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
bin="$prefix/bin"
before="$(ls -A "$bin")"

# Xvfb picks a free display and writes its number to fd 3. Without -noreset the server
# resets whenever its last client leaves (every xdotool call below), and a program that
# connects during a reset is refused and aborts.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do grep -q . "$tmp/display" 2>/dev/null && break; sleep 0.1; done
grep -q . "$tmp/display" || { cat "$tmp/xvfb.log" >&2; echo "no X server" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
# The number may come before the server takes connections.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { cat "$tmp/xvfb.log" >&2; echo "X server on $DISPLAY answers nothing" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# The captions checked are the English ones; the German start below asks for its language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# The titles of the program's shown windows, as the X server holds them (one a line).
titles() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" --name '' 2>/dev/null); do
    xdotool getwindowname "$w" 2>/dev/null || true
  done
}
# Waits until the program shows a window titled exactly $2; prints its id.
wait_window() {
  local w
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --pid "$1" --name '' 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "FAIL: no window titled '$2'; shown: $(titles "$1" | tr '\n' '|')" >&2
  return 1
}
press() { xdotool windowfocus --sync "$1" key --clearmodifiers "$2"; }
no_suffix() {
  local t
  while IFS= read -r t; do
    case "$t" in *" — "*) bad "$2: caption with a suffix: '$t'" ;; esac
  done < <(titles "$1")
}

# Starts a program as the desktop does: the Exec line of its installed entry, with %F
# standing for the files given here. The entry names the program alone, found on PATH.
export PATH="$bin:$PATH" XDG_DATA_DIRS="$prefix/share"
launch() {
  local entry="$prefix/share/applications/org.example.$1.desktop" word args=()
  shift
  read -ra words <<<"$(sed -n 's/^Exec=//p' "$entry")"
  for word in "${words[@]}"; do
    if [ "$word" = %F ]; then args+=("$@"); else args+=("$word"); fi
  done
  exec "${args[@]}"
}

# The desktop ties a window to its menu entry (and so to its icon) by the window's class.
same_class() {
  local want got
  want="$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/org.example.$1.desktop")"
  got="$(xprop -id "$2" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')"
  [ -n "$want" ] && [ "$got" = "$want" ] || bad "$1: window class '$got', entry says '$want'"
}

docs="$tmp/docs"
mkdir -p "$docs"
printf '<p>a</p>\r\n' >"$docs/a.htm"
printf '<p>b</p>\r\n' >"$docs/b.htm"

# vanto: its working files in the per-user data directory, set up so start-up asks nothing.
work="$XDG_DATA_HOME/vanto"
mkdir -p "$work"
printf 'me@example.org\r\nrelay.example.org\r\n' >"$work/email.zvn"
: >"$work/sites.zvn"
(cd "$docs" && launch vanto a.htm "$docs/a.htm") &
vanto=$!
pids+=($vanto)
# The second copy of a.htm opens non-editable after a note, so both went through the open path.
if w="$(wait_window $vanto "Vantrel")"; then
  no_suffix $vanto vanto
  same_class vanto "$w"
  for t in temp cache revision overlay; do [ -d "$work/$t" ] || bad "vanto made no $work/$t"; done
  [ -f "$work/addrs.zvn" ] || bad "vanto wrote no addrs.zvn into $work"
else
  bad "vanto's main window"
fi
for _ in $(seq 300); do
  n="$(titles $vanto | grep -cx Vantrel || true)"
  [ "$n" = 2 ] && break
  sleep 0.1
done
[ "$n" = 2 ] || bad "vanto shows $n windows titled Vantrel, not the main window and the note"
no_suffix $vanto vanto
kill $vanto

# folvar: document windows open maximised, so the main caption carries the document's.
mkdir -p "$XDG_CONFIG_HOME/The Dunmere Folvarin"
printf '[Window%%20Options]\nTemplateWindowState=2\n' \
  >"$XDG_CONFIG_HOME/The Dunmere Folvarin/The Dunmere Folvarin.ini"
main="The Dunmere Folvarin 2.4"
(cd "$docs" && launch folvar a.htm) &
folvar=$!
pids+=($folvar)
if w="$(wait_window $folvar "$main - [$docs/a.htm]")"; then
  same_class folvar "$w"
  # Opened from the file manager: a second start ends at once and hands its file to the
  # running copy.
  update-desktop-database "$prefix/share/applications"
  cache="$prefix/share/applications/mimeinfo.cache"
  for type in text/html text/plain; do
    for prog in vanto folvar; do
      grep -q "^$type=.*org.example.$prog.desktop" "$cache" || bad "no $prog for $type: $(cat "$cache")"
    done
  done
  grep -q tolmund "$cache" && bad "tolmund offered for files: $(cat "$cache")"
  xdg-mime default org.example.folvar.desktop text/html
  # xdg-open's own way, not a desktop session's.
  (unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
   timeout 20 xdg-open "$docs/b.htm") || bad "xdg-open b.htm: exit $?"
  wait_window $folvar "$main - [$docs/b.htm]" >/dev/null || bad "folvar lost the handed-over file"
  timeout 20 "$bin/folvar" || bad "second folvar without files: exit $?"
  no_suffix $folvar folvar
else
  bad "folvar did not open the file it was given"
fi
kill $folvar

# tolmund: the opening screen, then Enter (Begin) for the first page.
"$bin/tolmund" &
tolmund=$!
pids+=($tolmund)
if splash="$(wait_window $tolmund "Tolmund")"; then
  same_class tolmund "$splash"
  press "$splash" Return
  wait_window $tolmund "Welcome" >/dev/null || bad "tolmund's first page"
  no_suffix $tolmund tolmund
else
  bad "tolmund's opening screen"
fi
kill $tolmund

# In a German session the installed program finds its translation beside its prefix.
LANG=de_DE.UTF-8 "$bin/tolmund" &
tolmund=$!
pids+=($tolmund)
if splash="$(wait_window $tolmund "Tolmund")"; then
  press "$splash" Return
  wait_window $tolmund "Willkommen" >/dev/null || bad "tolmund's first page in German"
else
  bad "tolmund's opening screen in German"
fi
kill $tolmund

after="$(ls -A "$bin")"
[ "$before" = "$after" ] || bad "files appeared beside the programs: $after"
exit $fail
