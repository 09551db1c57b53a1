#!/usr/bin/env bash
# Sets up, builds, then runs every test through ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# The style of the files the change touches: reported, and a fault fails the run once
# KIV_FORMAT_STRICT is 1 (the default after the tree is formatted once). No double on a
# money field, always.
if ! "$top/scripts/check-format.sh" && [[ "${KIV_FORMAT_STRICT:-0}" == 1 ]]; then
    exit 1
fi
"$top/scripts/check-money-double.sh"
build=${KIV_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
