#!/usr/bin/env bash
# Builds the project (scripts/setup.sh) and runs every benchmark, offscreen
# and under Xvfb, printing the figures. ROUNDS and REPETITIONS set how many
# start-ups and voltage-type choices make each median.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"
rounds="${ROUNDS:-40}"
repetitions="${REPETITIONS:-300}"

figures() {
  local bench="$build_dir/bench"
  "$bench/bench_startup" "$bench/bench_ready_calculator" "$bench/bench_ready_bare_dialog" "$rounds"
  "$bench/bench_voltage_choice" "$repetitions"
  "$bench/bench_pictures" "$repetitions"
  # The calculator itself never ends by itself: its peak after two seconds.
  local peak_file="$XDG_RUNTIME_DIR/peak" peak
  /usr/bin/time -f '%M' -o "$peak_file" timeout -s TERM 2 "$build_dir/window/regulator-calculator" >/dev/null 2>&1 || true
  peak="$(tail -n 1 "$peak_file")"
  echo "peak resident memory of regulator-calculator itself after 2 s: $((peak / 1024)) MiB ($peak KiB)"
}

if [ "${1:-}" = "--figures" ]; then
  figures
  exit 0
fi

"$here/scripts/setup.sh" bench >/dev/null

runtime_dir="$(mktemp -d)"
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo unknown)"
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$0" --figures
echo "== Xvfb (-screen 0 1280x1024x24)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --figures
