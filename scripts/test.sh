#!/usr/bin/env bash
# Sets up, builds, then runs every test through ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# The style of the files the change touches, and no double on a money field.
"$top/scripts/check-format.sh"
"$top/scripts/check-money-double.sh"
build=${KIV_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
