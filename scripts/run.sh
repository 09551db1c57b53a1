#!/usr/bin/env bash
# Sets up, builds, then starts the program on its embedded defaults: the
# application server (demo shop on a fresh SQLite file on first start), the
# relay service, then the station. Ctrl-C stops everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${KIV_BUILD_DIR:-$top/build}
data=${KIV_DATA_DIR:-$top/run}
# The data folder and everything written from here on (logins, the database
# with its password digests, the station's settings) are this user's alone;
# the servers started below inherit the same.
umask 077
mkdir -p "$data"
chmod 700 "$data"

pids=()
cleanup() { [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT INT TERM

station_dir="$build/app/station"

# The value of a key in a section of an INI file, both in any case; nothing
# when the file, the section or the key is not there.
ini_value() {
    [ -f "$1" ] || return 0
    tr -d '\r' < "$1" | awk -v section="$2" -v key="$3" '
        /^\[/ { inside = tolower($0) == "[" tolower(section) "]"; next }
        inside && !found && index($0, "=") > 0 {
            k = substr($0, 1, index($0, "=") - 1); gsub(/^ +| +$/, "", k)
            if (tolower(k) == tolower(key)) {
                v = substr($0, index($0, "=") + 1); gsub(/^ +| +$/, "", v); print v; found = 1
            }
        }'
}

# The server refuses connections without a DataSnap user and password; the
# first run makes a random one and keeps it readable by this user only. A
# station folder that already has a login (a data folder made anew) keeps it,
# and the new server takes it over, so the two still agree.
if [ ! -f "$data/AppServer.ini" ]; then
    ds_user=$(ini_value "$station_dir/System.ini" DataSnap UserName)
    ds_password=$(ini_value "$station_dir/System.ini" DataSnap Password)
    if [ -z "$ds_user" ] || [ -z "$ds_password" ]; then
        ds_user=kiv
        ds_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    fi
    printf '[DataSnap]\r\nUserName=%s\r\nPassword=%s\r\n' "$ds_user" "$ds_password" > "$data/AppServer.ini"
fi
# The station finds the server's port in "dsDataBase.Connection" and the
# DataSnap login in "System.ini", both beside its executable; the first run
# writes them to match the server (211 as stations expect, or 2211 where this
# user may not listen below 1024). Files already there are kept.
if [ -f "$station_dir/dsDataBase.Connection" ]; then
    port=$(tr -d '\r' < "$station_dir/dsDataBase.Connection" | sed -n 's/^[Pp]ort *= *//p' | head -n 1)
else
    port=${KIV_APPSERVER_PORT:-}
    if [ -z "$port" ]; then
        if [ "$(id -u)" = 0 ] || [ "$(cat /proc/sys/net/ipv4/ip_unprivileged_port_start 2>/dev/null || echo 1024)" -le 211 ]; then
            port=211
        else
            port=2211
        fi
    fi
    printf 'Port=%s\r\n' "$port" > "$station_dir/dsDataBase.Connection"
fi
# The stations hear of board changes from the MQTT broker named in the same
# file; a file from an earlier run gets the two lines once.
mqtt_port=${KIV_MQTT_PORT:-1883}
if ! tr -d '\r' < "$station_dir/dsDataBase.Connection" | grep -qi '^MqttHost *='; then
    printf 'MqttHost=127.0.0.1\r\nMqttPort=%s\r\n' "$mqtt_port" >> "$station_dir/dsDataBase.Connection"
fi
mqtt_port=$(tr -d '\r' < "$station_dir/dsDataBase.Connection" | sed -n 's/^[Mm]qtt[Pp]ort *= *//p' | head -n 1)
# The server announces there too.
if ! tr -d '\r' < "$data/AppServer.ini" | grep -q '^\[MQTT\]'; then
    printf '[MQTT]\r\nEnabled=1\r\nHost=127.0.0.1\r\nPort=%s\r\n' "${mqtt_port:-1883}" >> "$data/AppServer.ini"
fi
# The broker: one already listening there (a system service) is used as it
# is; otherwise ours, local-only, for as long as this script runs.
if ! (exec 3<>"/dev/tcp/127.0.0.1/${mqtt_port:-1883}") 2>/dev/null; then
    /usr/sbin/mosquitto -p "${mqtt_port:-1883}" &
    pids+=($!)
fi
if [ ! -f "$station_dir/System.ini" ]; then
    { printf '[DataSnap]\r\n'; tr -d '\r' < "$data/AppServer.ini" | grep -E '^(UserName|Password)=' | sed 's/$/\r/'; } > "$station_dir/System.ini"
fi
# The stations reach the relay service through [KivTransferTcpClient] of the
# same file: the first run writes it (5201, or $KIV_RELAY_PORT), and the relay
# then listens where the file says.
if ! tr -d '\r' < "$station_dir/System.ini" | grep -qi '^\[KivTransferTcpClient\]'; then
    printf '[KivTransferTcpClient]\r\nAddr=127.0.0.1\r\nPort=%s\r\n' "${KIV_RELAY_PORT:-5201}" >> "$station_dir/System.ini"
fi
relay_port=$(ini_value "$station_dir/System.ini" KivTransferTcpClient Port)
# Files an earlier run made under a wider umask are narrowed too.
for f in "$data/AppServer.ini" "$data"/kiv.db "$data"/kiv.db-wal "$data"/kiv.db-shm \
    "$station_dir/System.ini" "$station_dir/dsDataBase.Connection"; do
    if [ -f "$f" ]; then chmod 600 "$f"; fi
done
# The demo shop "001" as the station's shop (enciphered as the station keeps it) and no
# fingerprint reader, written once; values already there are kept.
"$build/tools/kivsetup/kivsetup" --station "$station_dir" --shop 001 --finger-device -1
"$build/appserver/appserver" --config "$data/AppServer.ini" --db "$data/kiv.db" --port "${port:-211}" --loopback &
appserver_pid=$!
pids+=($appserver_pid)
"$build/relay/relay" --addr 127.0.0.1 --port "${relay_port:-5201}" &
pids+=($!)
# The first start sets up the demo shop before it listens; the station's
# welcome window would otherwise find no server.
for _ in $(seq 1 60); do
    (exec 3<>"/dev/tcp/127.0.0.1/${port:-211}") 2>/dev/null && break
    kill -0 "$appserver_pid" 2>/dev/null || { echo "run: the application server did not start" >&2; exit 1; }
    sleep 0.5
done

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
# From its own folder: its first log lines go to "log" of the current folder.
(cd "$station_dir" && exec ./station "$@") || true
echo "run: the application server and the relay service keep running; Ctrl-C stops them."
wait
