#!/usr/bin/env bash
# Installs the Debian packages a use of the project needs (only those that are
# missing), then configures and builds the project into build/.
#   scripts/setup.sh          build and run: the program alone, tests switched off
#   scripts/setup.sh test     also the test tools and the regional settings; tests on
#   scripts/setup.sh bench    as for the tests, and the profiler of the benchmarks
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"
use="${1:-run}"

# Building and running the calculator: the compiler, CMake, Qt's development
# package, X11's client library (the window asks the window manager for its
# frame), and the font whose faces are built into the program.
build_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  fonts-liberation2
)

# The tests: private X and Wayland servers and a window manager, input and
# screenshot tools, the Windows resource compiler, the validators of the
# desktop entry and the metainfo, the regional settings, clang for the fuzzer
# and the sanitizers, the accessibility bus, a font without the embedded faces,
# and version 1 of the embedded faces, which the window must not draw with.
test_packages=(
  xvfb xauth imagemagick xdotool
  binutils-mingw-w64-x86-64 desktop-file-utils appstream
  locales
  clang libclang-rt-dev llvm
  openbox weston qt6-wayland qt6-gtk-platformtheme
  python3-pyatspi at-spi2-core dbus dbus-x11
  fonts-dejavu-core fonts-liberation x11-utils
)

bench_packages=(valgrind)

case "$use" in
  run) packages=("${build_packages[@]}") testing=OFF ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") testing=ON ;;
  bench) packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") testing=ON ;;
  *)
    echo "usage: $0 [run|test|bench]" >&2
    exit 2
    ;;
esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run under these regional settings; the comma ones matter most.
if [ "$testing" = ON ]; then
  for loc in nl_NL de_DE en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
      "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
    fi
  done
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS="$werror" \
  -DBUILD_TESTING="$testing" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
