#!/usr/bin/env bash
# Set-up and build of the program alone (no test tools), then start the calculator.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "${BUILD_DIR:-$here/build}/window/regulator-calculator"
