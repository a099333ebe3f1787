#!/usr/bin/env bash
# The Debian package as the distribution's own checker sees it: no error and no warning.
# Arguments: source directory, build directory.
set -euo pipefail
src="$1"
build="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
deb="$("$src/scripts/package" --no-build "$build" "$tmp/package")"
lintian --fail-on error,warning --no-tag-display-limit "$deb"
