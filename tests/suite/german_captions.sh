#!/usr/bin/env bash
# Starts PROGRAM as a German desktop would (LANG alone names the language) and checks the
# captions of its first window's menu bar, or of its buttons, through the accessibility bus.
# Arguments: the program's path, its name, the expected captions joined by "|".
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(SUITE_WALK_LANG=de_DE.UTF-8 bash "$here/atspi_walk.sh" "$1" "$2" --captions)"
echo "$out"
grep -qxF "captions: $3" <<<"$out" || { echo "FAIL: expected captions: $3" >&2; exit 1; }
