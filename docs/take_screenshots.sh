#!/usr/bin/env bash
# Drives the built program as a user would and saves what the window shows
# into docs/screenshots/, and the README's picture into docs/screenshot.png.
# Needs an X server without a window manager at 96 dots per inch, wide
# enough for the window at twice its size, for example:
#   XVFB_SCREEN=1920x1080x24 tests/window/run_under_xvfb.sh docs/take_screenshots.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/docs/screenshots"
program="${BUILD_DIR:-$here/build}/window/regulator-calculator"
mkdir -p "$out"

width=$(xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1]}')
if [ "$width" -lt 1600 ]; then
  echo "the screen is $width pixels wide; the window at twice its size needs 1600 (set XVFB_SCREEN=1920x1080x24)" >&2
  exit 1
fi

app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null || true' EXIT

# Starts the program with these variables set, and finds its window.
start() {
  env "$@" "$program" &
  app=$!
  for _ in $(seq 100); do
    xdotool search --name Uitgangsspanning >/dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 0.5
  eval "$(xdotool search --name Uitgangsspanning getwindowgeometry --shell | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
}
stop() {
  xdotool key Escape
  wait "$app"
  app=
}
shot() { sleep 0.4; import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/$1.png"; }
# Clicks the middle of an option button, given its frame's and its own place in pixels.
option() { xdotool mousemove $((X + $1 + $3 + 24)) $((Y + $2 + $4 + 8)) click 1; sleep 0.3; }
# The two calculations of the first screenshots: Uout 8,0, then RR 1000.
r_calculation() { xdotool key --delay 5 --repeat 30 Down key Return; }
uout_calculation() { xdotool key Tab Tab Tab key --delay 5 --repeat 37 Down key Return; }

start
shot 01-start
r_calculation
shot 02-r-calculation
uout_calculation
shot 03-uout-calculation
option 392 2 72 24                                                 # 7905
option 528 2 8 80                                                  # 79Lxx
shot 04-7905-79Lxx
option 392 2 8 152                                                 # 7824
xdotool key Tab Tab key --delay 5 --repeat 4 Down key Return       # RR 2200, then Enter
shot 05-limit-text
stop
cp "$out/03-uout-calculation.png" "$here/docs/screenshot.png"

# A dark desktop colour scheme: KDE's Breeze Dark, as the tests use it.
start XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$here/tests/window/dark-desktop"
r_calculation
uout_calculation
shot 06-dark-desktop
stop

# Twice the size, as on a screen of 192 dots per inch.
start QT_SCALE_FACTOR=2
r_calculation
uout_calculation
shot 07-scale-factor-2
stop
trap - EXIT
