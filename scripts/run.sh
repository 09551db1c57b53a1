#!/usr/bin/env bash
# Sets up, builds, then starts the program on its embedded defaults.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${KIV_BUILD_DIR:-$top/build}
exec "$build/app/station/station" "$@"
