#!/usr/bin/env bash
# Installs the built programs into a scratch prefix and checks that the desktop finds them
# there; then builds the Debian package, unpacks it into a scratch root and starts each
# program from it. Arguments: source directory, build directory.
set -euo pipefail
src="$1"
build="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

check_tree() {
  local root="$1"
  for prog in vanto folvar tolmund; do
    local id="org.example.$prog"
    [ -x "$root/bin/$prog" ] || bad "$root/bin/$prog missing"
    local desktop="$root/share/applications/$id.desktop"
    if [ -f "$desktop" ]; then
      desktop-file-validate "$desktop" || bad "desktop-file-validate $desktop"
      grep -qx "Icon=$id" "$desktop" || bad "$desktop: icon is not $id"
      local exec
      exec="$(sed -n 's/^Exec=//p' "$desktop")"
      [ "${exec%% *}" = "$prog" ] || bad "$desktop: Exec starts another program: $exec"
      case "$prog" in
        tolmund)
          grep -q '^MimeType=' "$desktop" && bad "$desktop declares types it cannot open"
          case "$exec" in *%[FfUu]*) bad "$desktop: Exec takes files: $exec" ;; esac ;;
        *)
          grep -qx 'MimeType=text/html;text/plain;' "$desktop" || bad "$desktop: MimeType"
          case "$exec" in *" %F") ;; *) bad "$desktop: Exec does not end in %F: $exec" ;; esac ;;
      esac
    else
      bad "$desktop missing"
    fi
    local meta="$root/share/metainfo/$id.metainfo.xml"
    if [ -f "$meta" ]; then
      appstreamcli validate --no-net "$meta" >"$tmp/validate.log" 2>&1 ||
        { cat "$tmp/validate.log" >&2; bad "appstreamcli validate $meta"; }
      grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
        bad "$meta: launchable"
    else
      bad "$meta missing"
    fi
    [ -s "$root/share/icons/hicolor/scalable/apps/$id.svg" ] || bad "scalable icon of $prog"
    [ -s "$root/share/webpage-suite/translations/${prog}_de.qm" ] || bad "German translation of $prog"
    for size in 16 22 24 32 48 64 128 256; do
      local png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
      if [ -f "$png" ]; then
        [ "$(png_size "$png")" = "${size}x${size}" ] || bad "$png is $(png_size "$png")"
      else
        bad "$png missing"
      fi
    done
  done
}

check_tree "$prefix"

# The package, with the dependencies dpkg-shlibdeps found in the programs' libraries. The
# tree is packed as built: a build here would relink what other tests are running.
deb="$("$src/scripts/package" --no-build "$build" "$tmp/package")"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
           libqt6printsupport6 libcurl4 libsodium23; do
  case "$depends" in *"$lib"*) ;; *) bad "Depends lacks $lib: $depends" ;; esac
done
# The editor component is built into the programs (with its long-line layout); the system's
# copy would not have it.
case "$depends" in *libqscintilla*) bad "Depends names the system's editor component: $depends" ;; esac
[ "$(dpkg-deb -f "$deb" Package)" = webpage-suite ] || bad "package name"

root="$tmp/root"
dpkg -x "$deb" "$root"
check_tree "$root/usr"
# Nothing but the programs and their desktop files.
extra="$(cd "$root" && find . -type f | grep -v -E '^\./usr/(bin/(vanto|folvar|tolmund)|share/(applications|metainfo|icons/hicolor)/|share/man/man1/(vanto|folvar|tolmund)\.1\.gz$|share/webpage-suite/translations/(vanto|folvar|tolmund)_[a-z_]+\.qm$|share/doc/webpage-suite/(copyright|changelog\.gz)$)' || true)"
case "$depends" in *ca-certificates*) ;; *) bad "Depends lacks ca-certificates: $depends" ;; esac
for prog in vanto folvar tolmund; do
  [ -s "$root/usr/share/man/man1/$prog.1.gz" ] || bad "manual page of $prog missing"
done
[ -z "$extra" ] || bad "unexpected files in the package: $extra"
# The desktop's own check of the unpacked tree: metainfo, desktop files and icons together.
appstreamcli validate-tree --no-net "$root" >"$tmp/tree.log" 2>&1 ||
  { cat "$tmp/tree.log" >&2; bad "appstreamcli validate-tree"; }

# --version and --help answer without a display, so the unpacked programs run anywhere.
declare -A version=([vanto]="vanto 1.0" [folvar]="folvar 2.4" [tolmund]="Tolmund 1.1")
for prog in vanto folvar tolmund; do
  out="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$prog" --version 2>&1)" || bad "$prog --version failed"
  [ "$(head -n1 <<<"$out")" = "${version[$prog]}" ] || bad "$prog --version says: $out"
  grep -q '^License GPL-3.0-or-later' <<<"$out" || bad "$prog --version has no licence line: $out"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$prog" --version 2>&1)" ||
    bad "$prog --version needs a display: $out"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$prog" --help 2>&1)" ||
    bad "$prog --help needs a display: $out"
  case "$out" in "Usage: $prog "*"--version"*) ;; *) bad "$prog --help says: $out" ;; esac
done

exit $fail
