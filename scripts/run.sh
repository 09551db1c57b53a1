#!/usr/bin/env bash
# Sets up, builds, then starts the program on its embedded defaults: the
# application server (demo shop on a fresh SQLite file on first start), the
# relay service, then the station. Ctrl-C stops everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Only what runs is built; scripts/test.sh builds the tests, benchmarks and
# fuzzers too.
echo "run: building the station, the application server and the relay service (a first build takes several minutes; later ones only what changed)"
targets=(station appserver relay kivsetup)
if [ "${KIV_FAKE_DESTINE:-0}" = 1 ]; then targets+=(fakedestine); fi
"$top/scripts/setup.sh" "${targets[@]}"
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
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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
# The demo shop "001" as the station's shop (enciphered as the station keeps it), or the
# one KIV_STATION_SHOP names ("002": the shop that checks out on the classic cashier), and
# no fingerprint reader, written once; values already there are kept.
"$build/tools/kivsetup/kivsetup" --station "$station_dir" --shop "${KIV_STATION_SHOP:-001}" \
    --finger-device -1
# TLS between station and server (unless [TLS] Enabled=0 in AppServer.ini):
# the server makes its own certificate in the data folder on the first start,
# and the station pins that certificate's SHA-256 fingerprint beside its
# DataSnap login in System.ini, every run, so it refuses any other server.
if [ "$(ini_value "$data/AppServer.ini" TLS Enabled)" = 0 ]; then
    "$build/tools/kivsetup/kivsetup" --station "$station_dir" --no-tls
else
    fingerprint=$("$build/appserver/appserver" --config "$data/AppServer.ini" --db "$data/kiv.db" --tls-fingerprint)
    "$build/tools/kivsetup/kivsetup" --station "$station_dir" --tls-fingerprint "$fingerprint"
fi
chmod 600 "$station_dir/System.ini"
# KIV_FAKE_CARD=1: the station reads and writes member cards through a card kept in a file
# ([ICard] FakeCardFile), a blank IC card laid on it at the start, for a walk without a
# reader; off by default, and taken out again when the variable is not set.
if [ "${KIV_FAKE_CARD:-0}" = 1 ]; then
    printf '[Card]\r\nPresent=1\r\nKind=IC\r\n' > "$data/FakeCard.ini"
    if ! tr -d '\r' < "$station_dir/System.ini" | grep -qi '^FakeCardFile='; then
        printf '[ICard]\r\nFakeCardFile=%s\r\n' "$data/FakeCard.ini" >> "$station_dir/System.ini"
    fi
else
    sed -i '/^FakeCardFile=/d' "$station_dir/System.ini"
fi
# KIV_FAKE_DESTINE=1: online reservations without the online channel. A stand-in of the
# reservation service listens on 127.0.0.1 ($KIV_DESTINE_PORT, default 5301) with a salt
# made for this run, the station's [DestineService] points at it, and once the server is up
# one waiting order for the demo shop's first technician is fed into the database (the
# shop's intake switched on), for the intake window to take. Off by default, and the
# station's settings are taken out again when the variable is not set.
destine_port=${KIV_DESTINE_PORT:-5301}
destine_host="http://127.0.0.1:$destine_port"
# Only a section this script wrote (its host) is taken out; a real service's stays.
if [ "$(ini_value "$station_dir/System.ini" DestineService Host)" = "$destine_host" ]; then
    awk '/^\[/ { drop = tolower($0) ~ /^\[destineservice\]\r?$/ } !drop' "$station_dir/System.ini" > "$station_dir/System.ini.new"
    mv "$station_dir/System.ini.new" "$station_dir/System.ini"
fi
if [ "${KIV_FAKE_DESTINE:-0}" = 1 ]; then
    if [ -n "$(ini_value "$station_dir/System.ini" DestineService Host)" ]; then
        echo "run: System.ini [DestineService] names another service; KIV_FAKE_DESTINE is not used" >&2
    else
        destine_salt=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
        printf '[DestineService]\r\nHost=%s\r\nSalt=%s\r\n' "$destine_host" "$destine_salt" >> "$station_dir/System.ini"
        "$build/tools/fakedestine/fakedestine" --port "$destine_port" --salt "$destine_salt" &
        pids+=($!)
    fi
fi
# The first start with an empty database sets up the demo chain, its shop "001" run as a
# bath house (hand tags with a minimum consumption, the overnight fee, two open tag bills),
# and writes its generated passwords
# there; they are shown again last, once the services are up.
passwords_file="$data/initial-passwords.txt"
passwords_before=$(cat "$passwords_file" 2>/dev/null || true)
KIV_DEMO_BATH_HOUSE=1 "$build/appserver/appserver" --config "$data/AppServer.ini" --db "$data/kiv.db" --port "${port:-211}" --loopback &
appserver_pid=$!
pids+=($appserver_pid)
"$build/relay/relay" --addr 127.0.0.1 --port "${relay_port:-5201}" &
relay_pid=$!
pids+=($relay_pid)
# The first start sets up the demo shop before it listens; the station's
# welcome window would otherwise find no server.
for _ in $(seq 1 60); do
    (exec 3<>"/dev/tcp/127.0.0.1/${port:-211}") 2>/dev/null && break
    kill -0 "$appserver_pid" 2>/dev/null || { echo "run: the application server did not start" >&2; exit 1; }
    sleep 0.5
done

if [ "${KIV_FAKE_DESTINE:-0}" = 1 ]; then
    "$build/tools/fakedestine/fakedestine" --feed "$data/kiv.db" --shop 001 || true
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
    echo "run: no display: the station runs offscreen, where nobody sees its windows."
    echo "run: to see it: scripts/walkthrough.sh (a cashier's round on a virtual screen, with screenshots),"
    echo "run: or: Xvfb :99 & DISPLAY=:99 scripts/run.sh, then: import -display :99 -window root shot.png"
fi
# The administrator's password last, where it is not lost among the
# services' lines; on later runs only where it is kept.
if [ -f "$passwords_file" ]; then
    admin_line=$(sed -n 's/^管理员 admin 的初始密码: //p' "$passwords_file" | head -n 1)
    if [ "$(cat "$passwords_file")" = "$passwords_before" ]; then
        echo "run: the first start's passwords are in $passwords_file"
    elif [ -n "$admin_line" ]; then
        rule='+------------------------------------------------------------------------'
        echo "$rule"
        echo "| Log in as admin with the password: $admin_line"
        echo "| Read it again (with the cashier's) in $passwords_file"
        echo "$rule"
    else
        echo "run: log in as admin with KIV_ADMIN_PASSWORD; the cashier's password is in $passwords_file"
    fi
fi
# In the background, so that Ctrl-C or a TERM stops it with the rest at once.
# From its own folder: its first log lines go to "log" of the current folder.
(cd "$station_dir" && exec ./station "$@") &
station_pid=$!
pids+=($station_pid)
wait "$station_pid" || true
if kill -0 "$appserver_pid" 2>/dev/null || kill -0 "$relay_pid" 2>/dev/null; then
    echo "run: the application server and the relay service keep running; Ctrl-C stops them."
    wait
fi
