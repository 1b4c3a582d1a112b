#!/usr/bin/env bash
# Set-up and build, then every test stage, headless, in this order:
#   regional settings  the whole test suite under each locale of the matrix
#   sanitizers         the whole test suite again, built with ASan, UBSan and LSan
#   fuzzing            a short, fixed-length libFuzzer run of the number texts
# It stops at the first stage that fails, with a non-zero exit.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"
asan_dir="$build_dir-asan"
fuzz_dir="$build_dir-fuzz"
jobs="$(nproc)"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
export QT_QPA_PLATFORM=offscreen

locales=(C.UTF-8 nl_NL.UTF-8 de_DE.UTF-8 en_US.UTF-8)
sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# A fixed count bounds the short run (about 20 s); a finding is replayed from
# the input it saves, since the path libFuzzer takes still varies between runs.
fuzz_seed=1
fuzz_runs=2000000

current_stage=""
trap 'rc=$?; if [ "$rc" -ne 0 ]; then echo "==> stage failed: ${current_stage:-?} (exit $rc)" >&2; fi' EXIT

run_stage() {
  current_stage="$1"
  local start="$SECONDS"
  echo "==> stage: $current_stage"
  "$2"
  echo "==> stage passed: $current_stage ($((SECONDS - start)) s)"
}

stage_setup() {
  "$here/scripts/setup.sh" test
}

# locale -a spells them its own way: C.utf8 for C.UTF-8.
have_locale() {
  local want
  want="$(echo "$1" | tr 'A-Z' 'a-z' | tr -d '-')"
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -x "$want" >/dev/null
}

stage_locales() {
  for loc in "${locales[@]}"; do
    # A locale that is not installed would silently fall back to "C".
    if ! have_locale "$loc"; then
      echo "locale $loc is not installed" >&2
      return 1
    fi
    echo "--- LANG=LC_ALL=$loc"
    LANG="$loc" LC_ALL="$loc" ctest --test-dir "$build_dir" --no-tests=error --output-on-failure --parallel "$jobs"
  done
}

stage_sanitizers() {
  # Warnings are gated by the normal build; instrumented code draws false
  # positives from gcc (array bounds inside Qt's headers), so not here.
  cmake -S "$here" -B "$asan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize_flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitize_flags" >/dev/null
  cmake --build "$asan_dir" --parallel "$jobs"

  # ASan and LSan also write their reports to files, and UBSan's are looked
  # for in the output of every test (ctest keeps it in LastTest.log), so that
  # a report from a process whose exit status got lost still fails the stage.
  local reports="$asan_dir/sanitizer-reports"
  rm -rf "$reports"
  mkdir -p "$reports"
  local rc=0
  ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:log_path=$reports/asan" \
  LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$asan_dir" --no-tests=error --output-on-failure --parallel "$jobs" || rc=$?

  local found=0
  for f in "$reports"/asan.*; do
    [ -e "$f" ] || continue
    found=1
    echo "--- $f" >&2
    cat "$f" >&2
  done
  if grep -E ': runtime error: |ERROR: [A-Za-z]+Sanitizer' "$asan_dir/Testing/Temporary/LastTest.log" >&2; then
    found=1
  fi
  if [ "$found" -ne 0 ]; then
    echo "sanitizer reports found (above)" >&2
    return 1
  fi
  return "$rc"
}

stage_fuzzing() {
  cmake -S "$here" -B "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_WINDOW=OFF -DBUILD_FUZZERS=ON -DWARNINGS_AS_ERRORS="$werror" >/dev/null
  cmake --build "$fuzz_dir" --parallel "$jobs"

  # New inputs go to a scratch folder; the committed seeds stay as they are.
  local work="$fuzz_dir/fuzz-run"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  local rc=0
  # Under a comma locale, so that any dependence on the process locale shows.
  LC_ALL=nl_NL.UTF-8 "$fuzz_dir/tests/fuzz/fuzz_number_text" \
    -seed="$fuzz_seed" -runs="$fuzz_runs" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$here/tests/fuzz/corpus" >"$work/log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$work/log" >&2
    echo "fuzzing found a failing input; it is in $work/" >&2
    return "$rc"
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
}

run_stage "set-up and build" stage_setup
run_stage "regional settings" stage_locales
run_stage "sanitizers" stage_sanitizers
run_stage "fuzzing" stage_fuzzing
echo "==> all stages passed"
