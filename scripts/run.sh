#!/usr/bin/env bash
# Sets up, builds, then starts the program on its embedded defaults: the
# application server (demo shop on a fresh SQLite file on first start), the
# relay service, then the station. Ctrl-C stops everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${KIV_BUILD_DIR:-$top/build}
data=${KIV_DATA_DIR:-$top/run}
mkdir -p "$data"

pids=()
cleanup() { [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT INT TERM

# The server refuses connections without a DataSnap user and password; the
# first run makes a random one and keeps it readable by this user only.
if [ ! -f "$data/AppServer.ini" ]; then
    umask 077
    printf '[DataSnap]\r\nUserName=kiv\r\nPassword=%s\r\n' "$(head -c 18 /dev/urandom | base64 | tr -d '/+=')" > "$data/AppServer.ini"
    umask 022
fi
"$build/appserver/appserver" --config "$data/AppServer.ini" --db "$data/kiv.db" --loopback &
pids+=($!)
"$build/relay/relay" --addr 127.0.0.1 --port 5201 &
pids+=($!)
sleep 1

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
"$build/app/station/station" "$@" || true
echo "run: the application server and the relay service keep running; Ctrl-C stops them."
wait
