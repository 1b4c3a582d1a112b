#!/usr/bin/env bash
# Runs a test program on a private X server of its own (no window manager,
# 96 dots per inch), so that it gets real input from the window system.
# Exits 77, which CTest counts as skipped, when Xvfb is not installed.
# XVFB_SCREEN sets the screen's size and depth (1280x1024x24 unless set).
set -euo pipefail

command -v Xvfb >/dev/null || exit 77

work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
"$@"
