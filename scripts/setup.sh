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
if [ $# -gt 0 ]; then
    nice cmake --build "$build" -j "$(nproc)" --target "$@"
else
    nice cmake --build "$build" -j "$(nproc)"
fi
