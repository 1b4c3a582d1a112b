#!/usr/bin/env bash
# Drives the built program as a user would and saves what the window shows
# into docs/screenshots/. Needs an X server without a window manager at 96
# dots per inch, for example:
#   tests/window/run_under_xvfb.sh docs/take_screenshots.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/docs/screenshots"
mkdir -p "$out"

"${BUILD_DIR:-$here/build}/window/regulator-calculator" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xdotool search --name Uitgangsspanning >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 0.5
position=$(xdotool search --name Uitgangsspanning getwindowgeometry | awk '/Position/ {print $2}')
x=${position%,*}
y=${position#*,}

shot() { sleep 0.4; import -window root -crop "785x214+$x+$y" +repage "$out/$1.png"; }
# Clicks the middle of an option button, given its frame's and its own place in pixels.
option() { xdotool mousemove $((x + $1 + $3 + 24)) $((y + $2 + $4 + 8)) click 1; sleep 0.3; }

shot 01-start
xdotool key --delay 5 --repeat 30 Down key Return                  # Uout 8,0, then Enter
shot 02-r-calculation
xdotool key Tab Tab Tab key --delay 5 --repeat 37 Down key Return  # RR 1000, then Enter
shot 03-uout-calculation
option 392 2 72 24                                                 # 7905
option 528 2 8 80                                                  # 79Lxx
shot 04-7905-79Lxx
option 392 2 8 152                                                 # 7824
xdotool key Tab Tab key --delay 5 --repeat 4 Down key Return       # RR 2200, then Enter
shot 05-limit-text
xdotool key Escape
wait "$app"
trap - EXIT
