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
# The tests' databases and server clusters are thrown away after each run: kept in memory
# when the machine has room there, they do not wait on a disk that other work shares.
if [[ -z "${KIV_TEST_TMPDIR:-}" ]]; then
    shm_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 {print $4}')
    if [[ -n "$shm_kb" && "$shm_kb" -gt 8000000 && -w /dev/shm ]]; then
        KIV_TEST_TMPDIR=/dev/shm/kiv-tests
    fi
fi
if [[ -n "${KIV_TEST_TMPDIR:-}" ]]; then
    mkdir -p "$KIV_TEST_TMPDIR"
    export TMPDIR=$KIV_TEST_TMPDIR
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
