#!/usr/bin/env bash
# Runs a test program as a client of a private weston compositor, shown in a
# window of the X server that run_under_xvfb.sh started, so that xdotool's
# input reaches weston and through it the program. Weston gets a runtime
# directory and socket of its own. Exits 77 (skipped) without weston.
set -euo pipefail

command -v weston >/dev/null || exit 77
[ -n "${DISPLAY:-}" ] || { echo "needs the X server of run_under_xvfb.sh" >&2; exit 1; }

runtime="$(mktemp -d)"
chmod 700 "$runtime"
socket="regulator-test-$$"
# No configuration file of the user's; the desktop shell places the window.
# The test knows the output's size.
XDG_RUNTIME_DIR="$runtime" weston --no-config --backend=x11-backend.so --socket="$socket" \
  --width=800 --height=1000 --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; rm -rf "$runtime"' EXIT

for _ in $(seq 400); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi

export XDG_RUNTIME_DIR="$runtime"
export WAYLAND_DISPLAY="$socket"
export QT_QPA_PLATFORM=wayland
"$@"
