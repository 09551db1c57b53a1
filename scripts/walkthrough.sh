#!/usr/bin/env bash
# Uses the program as a cashier would, on a virtual screen, and keeps a
# screenshot of every step: scripts/run.sh starts everything on a data folder
# of its own, then the walk logs in as admin with the password the server
# prints, opens the room board, a room's bill, adds an item and its
# technician, gives the bill a hand tag, saves, checks it out from the unsettled
# bills in cash and keeps the receipt that reaches its PDF printer, with what a
# listening station received through the relay. A second round runs the demo
# shop on the classic cashier with the guest's display on and a pay link: the
# bill's pay code on the display, a cash checkout, its receipt and relay notes.
# Last, the cashier's evening of the acceptance test runs its steps on the same
# screen. Not part of the tests; it
# installs its own few packages (a virtual X server, xdotool, ImageMagick's
# import, CUPS with its PDF printer) the way setup.sh does.
#
#   scripts/walkthrough.sh [OUT]    screenshots and logs in OUT (build/walkthrough)
#
# Stop any scripts/run.sh first: both use the station folder and its ports.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KIV_BUILD_DIR:-$top/build}
out=${1:-$build/walkthrough}
"$top/scripts/install-packages.sh" "$top/scripts/walkthrough-packages.txt"

rm -rf "$out"
mkdir -p "$out"
display=
for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "walkthrough: no free display" >&2; exit 1; }

group=
xvfb=
listener=
cupsd_pid=
station_dir="$build/app/station"
monitor_ini="$station_dir/MonitorSetup.ini"
monitor_kept=
system_kept=
fake_pay=
finish() {
    [ -n "$group" ] && kill -- "-$group" 2>/dev/null || true
    # The station's own display settings come back as they were.
    if [ -n "$monitor_kept" ]; then
        if [ -f "$monitor_kept" ]; then mv -f "$monitor_kept" "$monitor_ini"; else rm -f "$monitor_ini"; fi
    fi
    # The station's own settings (its pay service among them) come back as they were.
    if [ -n "$system_kept" ]; then
        if [ -f "$system_kept" ]; then mv -f "$system_kept" "$station_dir/System.ini"; else rm -f "$station_dir/System.ini"; fi
    fi
    [ -n "$fake_pay" ] && kill "$fake_pay" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null || true
    [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
}
trap finish EXIT INT TERM

Xvfb "$display" -screen 0 "${KIV_WALK_SCREEN:-1366x768x24}" -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 1 50); do
    xdotool getmouselocation > /dev/null 2>&1 && break
    sleep 0.2
done

# A PDF printer, as a shop without a receipt printer would set up: the walk's
# receipts land as PDF files (cups-pdf writes to ~/PDF) and are copied to OUT.
# A scheduler the walk starts is stopped again at its end, so the tests (which
# expect no printer) never see one.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd -f > "$out/cupsd.log" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
fi
if ! lpstat -p PDF > /dev/null 2>&1; then
    lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null \
        || lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null || true
fi
lpadmin -d PDF 2>/dev/null || true
pdf_dir=$HOME/PDF
mkdir -p "$pdf_dir"
pdf_mark="$out/.pdf-mark"
touch "$pdf_mark"

step=0
notes=()
shot() {
    step=$((step + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$out" "$step" "$1")
    import -window root "$file"
    echo "walkthrough: $file"
}
note() {
    notes+=("$1")
    echo "walkthrough: $1"
}
# The first visible window whose title holds the text, waiting up to N seconds.
window() {
    local pattern=$1 seconds=${2:-20} id
    for _ in $(seq 1 $((seconds * 4))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.25
    done
    return 1
}
# Clicks at a point of a window, counted from its top left corner.
click_in() {
    local id=$1 x=$2 y=$3 repeat=${4:-1} wx wy
    eval "$(xdotool getwindowgeometry --shell "$id")"
    wx=$X
    wy=$Y
    xdotool mousemove $((wx + x)) $((wy + y)) click --repeat "$repeat" --delay 120 1
}
# Keys go to the focused window, and with no window manager nobody moves the
# focus: each step gives it to its window first.
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}
fail() {
    note "$1"
    shot failed
    # KIV_WALK_HOLD=N keeps everything up N seconds for a look (DISPLAY as printed).
    if [ -n "${KIV_WALK_HOLD:-}" ]; then
        echo "walkthrough: holding $KIV_WALK_HOLD s on DISPLAY=$DISPLAY"
        sleep "$KIV_WALK_HOLD"
    fi
    exit 1
}

# Starts scripts/run.sh on a fresh data folder (the server sets up the demo shop and prints
# the administrator's password once), with the demo's options in the environment, and logs
# in as admin; a listening station on the relay service, as the shoe bar's or a room's would
# be, keeps every note the walk's station sends through the relay (GBK on the wire).
round=
start_program() {
    round=$1
    shift
    env KIV_DATA_DIR="$out/data-$round" "$@" setsid "$top/scripts/run.sh" > "$out/run-$round.log" 2>&1 &
    # setsid makes the started process the leader of a group of its own; until it has, the
    # group would be the walk's.
    group=$!
    for _ in $(seq 1 50); do
        [ "$(ps -o pgid= -p "$group" | tr -d ' ')" = "$group" ] && break
        sleep 0.1
    done
    # Setup and the first build may take a while.
    login=$(window '欢迎登录' 1800) || fail "no login window (see $out/run-$round.log)"
    password=$(sed -n 's/^管理员 admin 的初始密码: //p' "$out/run-$round.log" | head -n 1)
    [ -n "$password" ] || fail "the server printed no administrator password"
    shot "$round-login"
    relay_port=${KIV_RELAY_PORT:-5201}
    local station_ini="$station_dir/System.ini" p
    if [ -f "$station_ini" ]; then
        p=$(tr -d '\r' < "$station_ini" | sed -n '/^\[KivTransferTcpClient\]/,/^\[/s/^Port=//p' | head -n 1)
        [ -n "$p" ] && relay_port=$p
    fi
    ( exec 3<> "/dev/tcp/127.0.0.1/$relay_port" && exec cat <&3 ) > "$out/relay-raw-$round.txt" 2>/dev/null &
    listener=$!
    touch "$pdf_mark"
    # The boxes sit below the brand and its greeting; the user box may hold the reader's note.
    click_in "$login" 250 180
    xdotool key ctrl+a
    xdotool type --delay 40 admin
    click_in "$login" 250 210
    xdotool key ctrl+a
    xdotool type --delay 40 "$password"
    xdotool key Return
    main=$(window '工作站\[' 60) || fail "no main window after the login"
    sleep 2
    # The guest's display, when on, fills the one screen: the cashier's windows go above it.
    xdotool windowraise "$main"
    sleep 0.5
    shot "$round-main-window"
}

# What the round printed (cups-pdf writes in the background) and what the relay passed on to
# the listening station, its greeting left out; then everything of the round is stopped.
finish_round() {
    sleep 1
    if ! kill -0 -- "-$group" 2>/dev/null; then
        note "$round: the program ended during the walk"
    fi
    sleep 2
    local printed=0 pdf relayed
    while IFS= read -r -d '' pdf; do
        cp "$pdf" "$out/$round-$(basename "$pdf")" && printed=$((printed + 1))
    done < <(find "$pdf_dir" -maxdepth 1 -name '*.pdf' -newer "$pdf_mark" -print0 2>/dev/null)
    if [ "$printed" -gt 0 ]; then
        note "$round: printed $printed PDF file(s), copied to $out"
    else
        note "$round: nothing reached the PDF printer"
    fi
    if [ -s "$out/relay-raw-$round.txt" ]; then
        iconv -f GBK -t UTF-8 < "$out/relay-raw-$round.txt" 2>/dev/null | tr -d '\r' \
            | grep -v '^WHOISKIV$' > "$out/relay-lines-$round.txt" || true
    fi
    relayed=$(grep -c . "$out/relay-lines-$round.txt" 2>/dev/null || true)
    # Each note's content travels in base64: the readable text beside it.
    if [ "${relayed:-0}" -gt 0 ]; then
        sed -n 's/.*<Content>\([^<]*\)<\/Content>.*/\1/p' "$out/relay-lines-$round.txt" | while read -r c; do
            echo "$c" | base64 -d 2>/dev/null && echo
        done > "$out/relay-texts-$round.txt" || true
        note "$round: relay texts: $(tr '\n' ' ' < "$out/relay-texts-$round.txt")"
    fi
    note "$round: the relay passed ${relayed:-0} note(s) on to a listening station (relay-lines-$round.txt)"
    kill -- "-$group" 2>/dev/null || true
    kill "$listener" 2>/dev/null || true
    group=
    listener=
    # The next round's services take the same ports.
    for _ in $(seq 1 40); do
        (exec 3<> "/dev/tcp/127.0.0.1/$relay_port") 2>/dev/null || break
        sleep 0.25
    done
    sleep 1
}

# The room board, by its shortcut.
open_board() {
    focus "$main"
    xdotool key ctrl+w
    board=$(window '备忘:' 30) || fail "Ctrl+W opened no room board"
    sleep 2
    shot "$round-room-board"
}

# The unsettled bills, the walk's own (the newest, last: the bath house's demo bills, tag 002
# since the evening before with 68 of herbal soak made up to the tag's minimum of 300 and one
# overnight fee of 80, come first) chosen and checked out by 结帐(B).
checkout_from_unsettled() {
    board=$(window '备忘:' 10) || fail "the room board is gone"
    shot "$round-room-board-after-save"
    focus "$board"
    xdotool key alt+w
    unsettled=$(window '未结帐单' 20) || fail "Alt+W opened no unsettled bills"
    sleep 1
    click_in "$unsettled" 400 26 3
    xdotool key ctrl+a BackSpace
    click_in "$unsettled" 535 26
    sleep 2
    click_in "$unsettled" 250 118
    xdotool key ctrl+End
    sleep 0.5
    shot "$round-unsettled-bills"
    focus "$unsettled"
    xdotool key alt+b
    sleep 4
    shot "$round-checkout"
}

# Every message box still open is kept as a screenshot and answered with its default button.
answer_messages() {
    local name=$1 id n=0
    while id=$(window '系统提示' 2); do
        n=$((n + 1))
        [ "$n" -gt 4 ] && break
        shot "$name-message"
        xdotool windowraise "$id"
        focus "$id"
        xdotool key Return
        sleep 1.5
    done
}

# The technician still on the clock: the checkout warns that it ends the clock; the warning
# is kept as a screenshot and answered.
answer_warning() {
    local warning
    if warning=$(window '系统提示' 3); then
        shot "$1-clock-warning"
        focus "$warning"
        xdotool key Return
        sleep 2
    fi
}

# A stand-in for the shop's own pay service (a local HTTP server; pay codes starting with "13"
# pay), and the station's terminal for it; the station's settings are restored at the end.
system_kept="$out/.System.ini.kept"
if [ -f "$station_dir/System.ini" ]; then cp -p "$station_dir/System.ini" "$system_kept"; fi
pay_key=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
python3 "$top/scripts/fake-pay-service.py" 0 "$pay_key" > "$out/fake-pay.log" 2>&1 &
fake_pay=$!
pay_url=
for _ in $(seq 1 40); do
    pay_url=$(sed -n 's/^fake-pay-service: listening on //p' "$out/fake-pay.log" | head -n 1)
    [ -n "$pay_url" ] && break
    sleep 0.25
done
[ -n "$pay_url" ] || fail "the stand-in pay service did not start (see $out/fake-pay.log)"
pay_on() { "$build/tools/kivsetup/kivsetup" --station "$station_dir" --kivpay T001 "$pay_key" > /dev/null; }

# ---- The newer checkout ----------------------------------------------------------------
# KIV_WALK_ROUNDS picks the rounds ("newer classic" by default).
rounds=${KIV_WALK_ROUNDS:-newer classic}
if [[ " $rounds " == *" newer "* ]]; then
pay_on
start_program newer KIV_DEMO_KIVPAY_URI="$pay_url"
open_board

# The first room's bill.
click_in "$board" 90 178 2
bill=$(window '录单' 20) || fail "a double click on the first room opened no bill"
sleep 1
shot newer-bill
focus "$bill"
xdotool key F2
xdotool type --delay 40 0001
xdotool key Return
technician=$(window '输入工号后请按回车' 20) || fail "adding item 0001 asked for no technician"
sleep 1
shot newer-technician
focus "$technician"
xdotool type --delay 40 1001
xdotool key Return
sleep 1
shot newer-technician-chosen
xdotool key alt+s
sleep 1
shot newer-bill-with-item

# The hand tag, through the reception dialog of the bill's 修改.
click_in "$bill" 908 27
reception=$(window '修改接待信息' 20) || fail "修改 opened no reception dialog"
sleep 1
click_in "$reception" 160 59
sleep 1
# The list starts with a blank line; tags 001 and 002 are held by the bath house's two open
# bills, so the walk takes 003, a free one.
xdotool key Down Down Down Return
sleep 0.5
shot newer-reception
focus "$reception"
xdotool key alt+s
sleep 1
focus "$bill"
xdotool key F6
sleep 3
shot newer-saved
if window '系统提示' 1 > /dev/null; then
    note "newer: saving the bill showed a message"
    xdotool key Return
fi
if window '录单' 1 > /dev/null; then
    note "newer: the bill stayed open after its save"
fi

checkout_from_unsettled
if checkout=$(window '^结账' 4); then
    # A cash coupon of the demo (8800001, 50) pays part of the bill first: 消费券, the page
    # 券号, the coupon's number and Enter (its panel fills and the focus moves to 确认), 确认.
    focus "$checkout"
    sleep 1
    click_in "$checkout" 938 553
    if coupon=$(window '^输入消费券' 5); then
        sleep 1
        click_in "$coupon" 30 14
        sleep 0.5
        focus "$coupon"
        xdotool type --delay 40 8800001
        xdotool key Return
        sleep 1
        shot newer-coupon
        focus "$coupon"
        xdotool key Return
        sleep 2
        answer_messages newer-coupon
        shot newer-coupon-taken
    else
        note "newer: 消费券 opened no coupon dialog"
    fi
    # Then one cash payment of what is left (the amount dialog starts at it).
    click_in "$checkout" 890 404
    if amount=$(window '输入结账' 5); then
        shot newer-cash-amount
        focus "$amount"
        xdotool key Return
        sleep 2
        shot newer-cash-paid
        # Paid in full: the focus stands on "结账完毕"; the receipt window follows and prints.
        focus "$checkout"
        xdotool key space
        sleep 2
        answer_warning newer
        if receipt=$(window '^结账单' 8); then
            shot newer-receipt
            sleep 2
        else
            # "打印后关闭" (ticked by default) closes it once the receipt is printed.
            note "newer: the receipt window closed after printing"
            shot newer-after-commit
        fi
    else
        note "newer: the checkout window's cash button opened no amount dialog"
    fi
    if window '系统提示' 1 > /dev/null; then
        note "newer: the cash payment showed a message"
    fi
else
    note "newer: 结帐(B) of the unsettled bills opened no checkout window"
fi

# A member pays the next bill (109, tag 004: 足疗 and 中药泡脚) part by card and the rest in
# cash: A0000017 holds 100; the card's member prices make the bill 132, the card pays 100 and
# the cash button takes the 32 left. The balance moves once, at 结账完毕.
if list=$(window '未结帐单' 1); then
    focus "$list"
    xdotool key alt+r
    sleep 1
fi
board=$(window '备忘:' 10) || fail "the room board is gone"
focus "$board"
click_in "$board" 190 178 2
bill=$(window '录单' 20) || fail "member: a double click on a room opened no bill"
sleep 1
for item in 0001:1004 0002:1007; do
    focus "$bill"
    xdotool key F2
    xdotool type --delay 40 "${item%%:*}"
    xdotool key Return
    technician=$(window '输入工号后请按回车' 20) || fail "member: item ${item%%:*} asked for no technician"
    sleep 1
    focus "$technician"
    xdotool type --delay 40 "${item##*:}"
    xdotool key Return
    sleep 1
    if window '输入工号后请按回车' 1 > /dev/null; then
        focus "$technician"
        xdotool key alt+s
        sleep 1
    fi
done
click_in "$bill" 908 27
reception=$(window '修改接待信息' 20) || fail "member: 修改 opened no reception dialog"
sleep 1
click_in "$reception" 160 59
sleep 1
xdotool key Down Down Down Down Return
sleep 0.5
focus "$reception"
xdotool key alt+s
sleep 1
shot member-newer-bill
focus "$bill"
xdotool key F6
sleep 3
answer_messages member-newer-save
round=member-newer
checkout_from_unsettled
round=newer
if checkout=$(window '^结账' 4); then
    # 储值卡: the member finder (the shop has no pay link: the checkout says so first).
    click_in "$checkout" 1018 404
    sleep 2
    answer_messages member-newer-pay-link
    if finder=$(window '^会员卡' 8); then
        focus "$finder"
        xdotool type --delay 60 A0000017
        xdotool key Return
        sleep 2
        shot member-newer-finder
        # "会员余额不足, 请选择操作?": 继续操作.
        if short=$(window '^确认' 3); then
            click_in "$short" 280 178
            sleep 2
        fi
        if panel=$(window '^会员' 8); then
            shot member-newer-card-panel
            click_in "$panel" 399 491
            sleep 2
        else
            note "member-newer: the finder opened no card panel"
        fi
    else
        note "member-newer: 储值卡 opened no member finder"
    fi
    shot member-newer-card-paid
    # 微支付: the guest's pay code takes the rest through the pay service; removing its row
    # refunds it (确定, then 退款), and the cash button takes the rest instead.
    click_in "$checkout" 999 553
    if kivpay=$(window '^岚朔支付' 6); then
        focus "$kivpay"
        xdotool type --delay 30 134567890123456789
        xdotool key Return
        sleep 3
        shot member-newer-pay-service-paid
        click_in "$checkout" 1251 150
        if sure=$(window '^确认' 4); then
            click_in "$sure" 280 178
            if refund=$(window '^岚朔支付 - 退款' 6); then
                click_in "$refund" 196 210
                sleep 3
            fi
        fi
        shot member-newer-pay-service-refunded
    else
        note "member-newer: 微支付 opened no pay-service dialog"
    fi
    answer_messages member-newer-pay-service
    click_in "$checkout" 857 404
    if amount=$(window '输入结账' 5); then
        focus "$amount"
        xdotool key Return
        sleep 2
    fi
    shot member-newer-cash-paid
    click_in "$checkout" 689 686
    sleep 2
    answer_messages member-newer-commit
    sleep 2
    shot member-newer-after-commit
else
    note "member-newer: 结帐(B) opened no checkout window"
fi
note "newer: the pay service saw: $(grep -Eo '/(pay|refund) [0-9]+ .*state=[a-z]+' "$out/fake-pay.log" | sed 's/ request=[^ ]*//; s/ order=[^ ]*//' | tr '\n' ';')"
if command -v sqlite3 > /dev/null; then
    note "newer: coupon 8800001 after the walk: $(sqlite3 "$out/data-newer/kiv.db" \
        "select '状态 ' || F_STATE || ' 结帐单 ' || ifnull(F_CHECKOUTID, '') from T_TICKET where F_ID = '8800001'" 2>/dev/null)"
    note "newer: A0000017 after the walk: $(sqlite3 "$out/data-newer/kiv.db" \
        "select '余额 ' || (F_CANCOSTMONEY / 10000.0) from T_CLIENT where F_ID = 'A0000017'" 2>/dev/null)"
fi
finish_round
fi

# ---- The classic cashier, with the guest's display --------------------------------------
if [[ " $rounds " == *" classic "* ]]; then
# The display on the station's one screen (monitor 0), for this round only.
monitor_kept="$out/.MonitorSetup.ini.kept"
if [ -f "$monitor_ini" ]; then cp -p "$monitor_ini" "$monitor_kept"; fi
printf '[Monitor]\r\nIsShowCheckOut=1\r\nMonitorByCheckOut=0\r\n' > "$monitor_ini"
# The pay link is an address of the shop's pay service; the walk's points nowhere.
pay_seen=$(wc -l < "$out/fake-pay.log")
pay_on
start_program classic KIV_DEMO_CLASSIC_CHECKOUT=1 KIV_DEMO_KIVPAY_URI="$pay_url" \
    KIV_DEMO_PAY_LINK='https://p.example.invalid/[OrderID]?m=[money]'
display_window=$(window '客户屏' 5) || note "classic: no guest's display"
open_board

# A bill on the classic cashier, left open in it: a double click on the room of the board's
# second row at x, 足疗 by a double click in the item list with its technician, and the hand
# tag n places down the reception dialog's list (修改F10; it starts with a blank line).
classic_bill() {
    local name=$1 x=$2 worker=$3 downs=$4 list
    # The unsettled bills are closed as a cashier would (the board takes no click while such a
    # window is open), and the board comes above the guest's display.
    if list=$(window '未结帐单' 1); then
        focus "$list"
        xdotool key alt+r
        sleep 1
    fi
    xdotool windowraise "$main"
    xdotool windowraise "$board"
    sleep 0.5
    focus "$board"
    click_in "$board" "$x" 178 2
    cash=$(window '开单收银' 20) || fail "$name: a double click on a room opened no classic cashier"
    sleep 1.5
    shot "$name-bill"
    click_in "$cash" 60 161 2
    technician=$(window '输入工号后请按回车' 20) || fail "$name: adding 足疗 asked for no technician"
    sleep 1
    focus "$technician"
    xdotool type --delay 40 "$worker"
    xdotool key Return
    sleep 1
    if window '输入工号后请按回车' 1 > /dev/null; then
        focus "$technician"
        xdotool key alt+s
        sleep 1
    fi
    focus "$cash"
    xdotool key F10
    reception=$(window '修改接待信息' 20) || fail "$name: 修改F10 opened no reception dialog"
    sleep 1
    click_in "$reception" 195 100
    sleep 1
    for _ in $(seq 1 "$downs"); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
    shot "$name-reception"
    focus "$reception"
    xdotool key alt+s
    sleep 1
    shot "$name-bill-with-item"
}


# The classic cashier's card dialog for the member of card number c, on the open bill:
# "储值卡F5" or "挂账&G" by its key; the running clock's warning is answered first.
card_dialog() {
    local name=$1 key=$2 card=$3
    focus "$cash"
    xdotool key "$key"
    sleep 2
    answer_warning "$name"
    dialog=$(window '请刷卡' 8) || { note "$name: $key opened no card dialog"; return 1; }
    focus "$dialog"
    xdotool type --delay 60 "$card"
    xdotool key Return
    sleep 2
    shot "$name-card"
}

# The first room's bill on the classic cashier (108, tag 003), saved.
classic_bill classic 90 1001 3
focus "$cash"
xdotool key F6
sleep 3
if window '系统提示' 1 > /dev/null; then
    shot classic-save-message
    note "classic: saving the bill showed a message"
    xdotool key Return
fi

checkout_from_unsettled
# 结帐(B) opens the classic cashier with the bill in its 并单结帐 dialog; the guest's
# display shows the bill's pay code meanwhile.
if joined=$(window '并单结帐' 6); then
    if [ -n "${display_window:-}" ]; then
        xdotool windowraise "$display_window"
        sleep 1
        shot classic-guests-display-pay-code
        cash=$(window '开单收银' 2) && xdotool windowraise "$cash"
        xdotool windowraise "$joined"
        sleep 0.5
    fi
    focus "$joined"
    xdotool key F4
    sleep 2
    answer_warning classic
    if amount=$(window '^现金' 5); then
        shot classic-cash-amount
        focus "$amount"
        xdotool key alt+o
        sleep 2
        if confirm=$(window '系统提示' 3); then
            shot classic-confirm
            focus "$confirm"
            xdotool key alt+y
            sleep 5
        fi
        shot classic-after-checkout
        if window '系统提示' 1 > /dev/null; then
            note "classic: the checkout ended with a message"
        fi
        # The cashier closed with its bill: the display has nothing of it left.
        if [ -n "${display_window:-}" ]; then
            xdotool windowraise "$display_window"
            sleep 1
            shot classic-guests-display-after-checkout
        fi
    else
        note "classic: 现金F4 opened no cash dialog"
    fi
else
    note "classic: 结帐(B) of the unsettled bills opened no 并单结帐 dialog"
fi
answer_messages classic-after-checkout

# A member pays the next bill (109, tag 004) from the card, with cash on top: A0000017 holds
# 100, the bill comes to 300 with the tag's minimum; the dialog proposes the card's 100 and
# shows the 200 still due ("补现"), which the cashier types into the cash box.
board=$(window '备忘:' 10) || fail "the room board is gone"
classic_bill member 190 1004 4
if card_dialog member F5 A0000017; then
    answer_messages member-balance
    click_in "$dialog" 725 88
    xdotool key ctrl+a
    xdotool type --delay 60 200
    sleep 0.5
    shot member-card-and-cash
    focus "$dialog"
    xdotool key alt+o
    sleep 2
    # "确认将从A0000017卡扣去100元 现金支付:200元 使用以上方式结帐吗?": Yes.
    answer_messages member-confirm
    sleep 3
    answer_messages member-after-checkout
    shot member-after-checkout
fi

# By bank card and cash, split (110, tag 005): 银行卡B, then "+" opens the split over the
# payment types, where 100 goes to cash and 200 to the bank card.
board=$(window '备忘:' 10) || fail "the room board is gone"
classic_bill split 290 1007 5
focus "$cash"
xdotool key alt+b
sleep 2
answer_warning split
if bank=$(window '^银行卡' 6); then
    click_in "$bank" 432 91
    sleep 1.5
    click_in "$bank" 136 32
    xdotool key ctrl+a
    xdotool type --delay 50 100
    click_in "$bank" 136 96
    xdotool key ctrl+a
    xdotool type --delay 50 200
    sleep 0.5
    shot split-amounts
    focus "$bank"
    xdotool key alt+o
    sleep 2
    # "确定用【 现金100银行卡200 】结帐吗？": Yes.
    answer_messages split-confirm
    sleep 3
    answer_messages split-after-checkout
    shot split-after-checkout
else
    note "split: 银行卡B opened no bank-card dialog"
fi
# By the guest's pay code (111, tag 006): the pay service knows a bill by its number, so it is
# saved first and opened again from the board; "微支付" takes the code the guest shows. The
# stand-in refuses the first code (nothing is taken, the cashier scans again) and takes the next.
board=$(window '备忘:' 10) || fail "the room board is gone"
classic_bill mobile 390 1010 6
focus "$cash"
xdotool key F6
sleep 3
answer_messages mobile-save
board=$(window '备忘:' 10) || fail "the room board is gone"
focus "$board"
click_in "$board" 390 178 2
cash=$(window '开单收银' 20) || fail "mobile: a double click on the saved bill's room opened no classic cashier"
sleep 1.5
shot mobile-saved-bill
click_in "$cash" 573 714
sleep 2
answer_warning mobile
if pay=$(window '^微支付' 6); then
    focus "$pay"
    xdotool type --delay 40 289999999999999999
    xdotool key Return
    sleep 2
    shot mobile-code-refused
    focus "$pay"
    xdotool type --delay 40 134567890123456790
    xdotool key Return
    sleep 3
    answer_messages mobile-confirm
    sleep 3
    answer_messages mobile-after-checkout
    shot mobile-after-checkout
else
    note "mobile: 微支付 opened no pay dialog"
fi
# On account (112, tag 007): the demo's member A0000021 buys on credit (an allowance of 2000,
# nothing on the card): 挂账&G, the member's number, 确定&O; the checkout is stored as "挂账"
# with its credit row, and the balance stays as it was.
board=$(window '备忘:' 10) || fail "the room board is gone"
classic_bill credit 490 1001 7
if card_dialog credit alt+g A0000021; then
    answer_messages credit-card
    focus "$dialog"
    xdotool key alt+o
    sleep 2
    answer_messages credit-confirm
    sleep 3
    answer_messages credit-after-checkout
    shot credit-after-checkout
fi
if command -v sqlite3 > /dev/null; then
    note "classic: payments of the split and pay-code checkouts: $(sqlite3 "$out/data-classic/kiv.db" \
        "select group_concat(F_TYPE || ' ' || (F_GATHERING / 10000.0), ', ') from (select * from T_CHECKOUTPAYMENT order by rowid desc limit 3)" 2>/dev/null)"
fi
note "classic: the pay service saw: $(tail -n +$((pay_seen + 1)) "$out/fake-pay.log" | grep -Eo '/(pay|refund) [0-9]+ .*state=[a-z]+' | sed 's/ request=[^ ]*//; s/ order=[^ ]*//' | tr '\n' ';')"
# What the server holds now: the member's balance and what is owed, from the round's database.
if command -v sqlite3 > /dev/null; then
    note "classic: members after the walk: $(sqlite3 "$out/data-classic/kiv.db" \
        "select group_concat(F_ID || ' 余额 ' || (F_CANCOSTMONEY / 10000.0) || ' 已挂账 ' || (ifnull(F_CREDITMONEY, 0) / 10000.0), '; ') from T_CLIENT where F_ID in ('A0000017', 'A0000021')" 2>/dev/null)"
    note "classic: credit rows: $(sqlite3 "$out/data-classic/kiv.db" \
        "select group_concat(c.F_TYPE || ' ' || (r.F_CREDITMONEY / 10000.0) || ' ' || r.F_CLIENTID, '; ') from T_CREDIT r join T_CHECKOUT c on c.F_ID = r.F_CHECKOUTID" 2>/dev/null)"
fi
finish_round
fi

# The evening of the acceptance test (tests/acceptance) walks its own table of steps through
# the same windows on this screen; its pictures go with the walk's.
evening="$build/tests/acceptance/evening_tests"
if [ -x "$evening" ]; then
    if KIV_SCREENSHOTS="$out/evening" QT_QPA_PLATFORM=xcb "$evening" --gtest_brief=1 \
        > "$out/evening.log" 2>&1; then
        note "evening: every step as its table says (screenshots in $out/evening)"
    else
        note "evening: a step differs from its table, see $out/evening.log"
    fi
fi

{
    echo "screenshots in $out"
    for n in "${notes[@]}"; do echo "note: $n"; done
} | tee "$out/notes.txt"
