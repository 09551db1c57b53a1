#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, only when
# missing), then configures and builds: everything, or only the targets named
# on the command line (scripts/setup.sh station appserver). Safe to run again
# and again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

"$top/scripts/install-packages.sh" scripts/packages.txt

build=${KIV_BUILD_DIR:-$top/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=$top
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# No load cap: on a shared machine the load stays above any cap near the core
# count, so ninja would run one job at a time; nice shares the cores instead.
# Memory is the hard limit: a compile of the larger test groups takes up to a
# gigabyte, so the job count also follows the memory free now (KIV_BUILD_JOBS
# overrides).
jobs=${KIV_BUILD_JOBS:-}
if [ -z "$jobs" ]; then
    jobs=$(nproc)
    avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
    by_memory=$(( avail_kb / 1200000 ))
    [ "$by_memory" -lt 2 ] && by_memory=2
    [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
if [ $# -gt 0 ]; then
    nice cmake --build "$build" -j "$jobs" --target "$@"
else
    nice cmake --build "$build" -j "$jobs"
fi
