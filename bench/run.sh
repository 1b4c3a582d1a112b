#!/usr/bin/env bash
# Builds the project (scripts/setup.sh bench, which also installs valgrind)
# and runs every benchmark, offscreen and under Xvfb, printing the
# figures. ROUNDS sets how many timed start-ups of each program make a
# median, COUNTED_ROUNDS how many start-ups of each run under callgrind,
# REPETITIONS how many timed voltage-type choices, COUNTED_CHOICES how many
# choices one callgrind run counts.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"
rounds="${ROUNDS:-40}"
counted_rounds="${COUNTED_ROUNDS:-3}"
repetitions="${REPETITIONS:-300}"
counted_choices="${COUNTED_CHOICES:-10}"
bench="$build_dir/bench"
ready_programs=(bench_ready_calculator bench_ready_floor bench_ready_bare_dialog)

# "median M, min-max A-B" of the numbers on standard input, one a line.
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.4g, min-max %.4g-%.4g", m, v[1], v[NR] }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.10g", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Instructions that callgrind counted in one run of a program; the profile
# stays in build/bench/callgrind/ for callgrind_annotate, named by the
# platform and the first argument.
profiles="$bench/callgrind"
counted() {
  local out="$profiles/${QT_QPA_PLATFORM:-default}-$1.out"
  shift
  mkdir -p "$profiles"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  sed -n 's/^summary: //p' "$out"
}

# The inclusive instructions of a function in the profile named by the first argument.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$profiles/${QT_QPA_PLATFORM:-default}-$1.out" 2>/dev/null \
    | awk -v name="$2" '!found && index($0, ":" name " [") { gsub(",", "", $1); print $1; found = 1 }'
}

same_pixels() {
  local calculator="$XDG_RUNTIME_DIR/calculator.png" floor="$XDG_RUNTIME_DIR/floor.png"
  "$bench/bench_ready_calculator" "$calculator"
  "$bench/bench_ready_floor" "$floor"
  echo -n "the floor against the calculator, as shown when ready: "
  if ! "$bench/bench_same_pixels" "$calculator" "$floor"; then
    echo "the floor no longer draws what the calculator draws (bench/floor_window.cpp): its figures would not be fair" >&2
    exit 1
  fi
}

instructions_to_ready() {
  echo "instructions to ready (callgrind), $counted_rounds runs each"
  local program round
  declare -A medians
  for program in "${ready_programs[@]}"; do
    local values=()
    for ((round = 0; round < counted_rounds; ++round)); do
      values+=("$(counted "$program" "$bench/$program")")
    done
    medians[$program]="$(printf '%s\n' "${values[@]}" | median)"
    echo "  $program: $(printf '%s\n' "${values[@]}" | awk '{ print $1 / 1e6 }' | spread) M"
  done
  for program in bench_ready_floor bench_ready_bare_dialog; do
    echo "  bench_ready_calculator / $program: $(awk -v a="${medians[bench_ready_calculator]}" \
      -v b="${medians[$program]}" 'BEGIN { printf "%.3f", a / b }')"
  done
}

instructions_per_choice() {
  local entries=351
  echo "instructions of a voltage-type choice (callgrind), $counted_choices choices each, per choice and per entry"
  local step total repaint
  declare -A per_entry
  for step in measuredCalculatorChoice measuredFloorChoice measuredRefillWithPendingEvents measuredPlainRefill; do
    total="$(counted "$step" --collect-atstart=no "--toggle-collect=*$step*" \
      "$bench/bench_voltage_choice" "$counted_choices")"
    repaint="$(inclusive "$step" 'QWidgetRepaintManager::sync()')"
    per_entry[$step]="$(awk -v t="$total" -v n="$counted_choices" -v e="$entries" 'BEGIN { print t / n / e }')"
    awk -v s="$step" -v t="$total" -v r="${repaint:-0}" -v n="$counted_choices" -v e="$entries" 'BEGIN {
      printf "  %s: %.3f M a choice, %.2f k an entry, of which repainting %.2f k\n", s, t / n / 1e6, t / n / e / 1e3, r / n / e / 1e3 }'
  done
  awk -v c="${per_entry[measuredCalculatorChoice]}" -v f="${per_entry[measuredFloorChoice]}" \
    -v w="${per_entry[measuredRefillWithPendingEvents]}" -v p="${per_entry[measuredPlainRefill]}" 'BEGIN {
    printf "  calculator / refill with pending events %.3f (target 1.5), / floor %.3f, / plain refill %.3f\n", c / w, c / f, c / p }'
}

figures() {
  same_pixels
  "$bench/bench_startup" "$rounds" "${ready_programs[@]/#/$bench/}"
  instructions_to_ready
  "$bench/bench_voltage_choice" "$repetitions"
  instructions_per_choice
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

# The "bench" use installs valgrind besides what the tests need.
"$here/scripts/setup.sh" bench >/dev/null

runtime_dir="$(mktemp -d)"
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo unknown)"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$0" --figures
echo "== Xvfb (-screen 0 1280x1024x24)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --figures
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
