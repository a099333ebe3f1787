#!/usr/bin/env bash
# Fails when a text the sources hand to translation is missing from its committed .ts file (or
# one that is gone is still there): lupdate over a copy must leave the copy as it was.
# Arguments: lupdate, the source tree, then PROGRAM=SOURCES... pairs (sources comma-separated).
set -euo pipefail
lupdate="$1"
src="$2"
shift 2
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
for pair in "$@"; do
  program="${pair%%=*}"
  IFS=, read -r -a sources <<<"${pair#*=}"
  for ts in "$src"/translations/"$program"_*.ts; do
    cp "$ts" "$tmp/$(basename "$ts")"
    (cd "$src" && "$lupdate" -silent -locations none -no-obsolete -no-ui-lines "${sources[@]}" \
      -ts "$tmp/$(basename "$ts")")
    if ! diff -u "$ts" "$tmp/$(basename "$ts")"; then
      echo "$ts is not current: cmake --build build --target update_translations" >&2
      status=1
    fi
  done
done
exit $status
