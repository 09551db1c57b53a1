#!/usr/bin/env python3
# A stand-in for the own pay service ("岚朔支付") so that the walk can take and refund
# pay-code payments end to end on one machine. It is no part of the product: it listens on
# 127.0.0.1 only, keeps its orders in memory and moves no money.
#
#   python3 scripts/fake-pay-service.py PORT KEY
#
# PORT 0 takes a free port; the first line printed names the address in every case
# ("fake-pay-service: listening on http://127.0.0.1:N"). KEY is the terminal key the station
# signs its requests with; a request with any other signature is refused (403). Pay codes
# starting with "13" are paid, any other is refused. A repeated request id answers the order
# it took the first time, so a retry never charges twice. Group-buy codes (/ecoupon/verify,
# /ecoupon/query) starting with "88" are coupons of 30.00 (sold at 25.00) that redeem once;
# a second redeem answers "USED", a repeated request id the first answer, any other code
# "NOT_FOUND". One line is printed per request; neither the key nor a signature nor a whole
# code is ever printed.

import datetime
import decimal
import hashlib
import hmac
import http.server
import json
import sys
import threading

MAX_BODY = 64 * 1024


class Orders:
    def __init__(self):
        self.lock = threading.Lock()
        self.by_request = {}  # (terminal, request id) -> order
        self.by_id = {}
        self.count = 0
        self.prefix = "K" + datetime.datetime.now().strftime("%Y%m%d%H%M%S")

    def answer(self, order):
        a = {
            "state": order["state"],
            "orderId": order["orderId"],
            "money": order["money"],
            "way": "微信支付",
            "des": "微信支付 订单",
            "payTime": order["payTime"],
        }
        if order["state"] == "refused":
            a["message"] = "付款码无效"
        if order["state"] == "refunded":
            a["refundId"] = "R" + order["orderId"]
        return a

    def pay(self, terminal, body):
        request = text(body, "requestId")
        if not request:
            return refused("请求号为空")
        with self.lock:
            order = self.by_request.get((terminal, request))
            if order is None:
                money = money_of(body)
                if money is None:
                    return refused("金额无效")
                self.count += 1
                order = {
                    "orderId": "%s%03d" % (self.prefix, self.count),
                    "state": "paid" if text(body, "code").startswith("13") else "refused",
                    "money": money,
                    "payTime": datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S"),
                }
                self.by_request[(terminal, request)] = order
                self.by_id[order["orderId"]] = order
            return self.answer(order)

    def query(self, terminal, body):
        with self.lock:
            order = self.by_request.get((terminal, text(body, "requestId")))
            return self.answer(order) if order else refused("订单不存在")

    def refund(self, body):
        with self.lock:
            order = self.by_id.get(text(body, "orderId"))
            if order is None or order["state"] != "paid":
                return refused("退款失败")
            # The whole order is refunded at once; any other amount is no refund of it.
            if money_of(body) != order["money"]:
                return refused("退款金额与订单金额不符")
            order["state"] = "refunded"
            return self.answer(order)


class Coupons:
    def __init__(self):
        self.lock = threading.Lock()
        self.used = {}      # code -> transaction id
        self.answers = {}   # (terminal, request id) -> first answer
        self.count = 0

    def answer(self, terminal, body, redeem):
        code = text(body, "ticketCode")
        request = text(body, "requestId")
        with self.lock:
            if redeem and request and (terminal, request) in self.answers:
                return self.answers[(terminal, request)]
            if not code.startswith("88"):
                return {"isSuccess": False, "errorCode": "NOT_FOUND",
                        "errorDescribe": "券码不存在"}
            a = {"ticketCode": code, "originalPrice": "30.00", "currentPrice": "25.00",
                 "itemId": "G01", "itemName": "足疗套餐"}
            if code in self.used:
                a.update({"isSuccess": False, "errorCode": "USED", "errorDescribe": "券已核销"})
                return a
            a["isSuccess"] = True
            if not redeem:
                return a
            self.count += 1
            self.used[code] = "TR%04d" % self.count
            a.update({"receiptAmount": "25.00", "ticketTransId": self.used[code],
                      "requestId": request})
            if request:
                self.answers[(terminal, request)] = a
            return a


def text(body, key):
    v = body.get(key)
    return v if isinstance(v, str) else ""


def money_of(body):
    """The amount as two-decimal text, or None when it is no positive amount."""
    try:
        d = decimal.Decimal(text(body, "money"))
    except decimal.InvalidOperation:
        return None
    if not d.is_finite() or d <= 0 or d > 1000000:
        return None
    return str(d.quantize(decimal.Decimal("0.01")))


def refused(message):
    return {"state": "refused", "message": message}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "fake-pay-service"
    timeout = 10

    def do_POST(self):
        note = ""
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            return self.reply(413, None, "body too large")
        raw = self.rfile.read(length)
        expected = hmac.new(self.server.key, raw, hashlib.sha256).hexdigest()
        sign = self.headers.get("X-Kiv-Sign", "").strip().lower()
        if not hmac.compare_digest(sign.encode(), expected.encode()):
            return self.reply(403, None, "wrong signature")
        try:
            body = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            body = None
        if not isinstance(body, dict):
            return self.reply(400, None, "no JSON object")
        terminal = text(body, "terminalSn")
        orders = self.server.orders
        if self.path == "/terminal/checkin":
            answer = {"state": "ok"}
            note = "terminal=" + terminal
        elif self.path == "/pay":
            answer = orders.pay(terminal, body)
            code = text(body, "code")
            note = "request=%s code=%s****" % (text(body, "requestId"), code[:2])
        elif self.path == "/query":
            answer = orders.query(terminal, body)
            note = "request=" + text(body, "requestId")
        elif self.path in ("/ecoupon/verify", "/ecoupon/query"):
            answer = self.server.coupons.answer(terminal, body, self.path == "/ecoupon/verify")
            note = "request=%s code=%s**** success=%s" % (
                text(body, "requestId"), text(body, "ticketCode")[:2], answer.get("isSuccess"))
        elif self.path == "/refund":
            answer = orders.refund(body)
            note = "order=%s money=%s" % (text(body, "orderId"), text(body, "money"))
        else:
            return self.reply(404, None, "unknown path")
        for key in ("state", "orderId", "money", "message"):
            if key in answer:
                note += " %s=%s" % (key, answer[key])
        self.reply(200, answer, note)

    def reply(self, status, answer, note):
        data = json.dumps(answer, ensure_ascii=False).encode("utf-8") if answer else b""
        self.send_response_only(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True
        print("%s %s %d %s" % (datetime.datetime.now().strftime("%H:%M:%S"), self.path,
                               status, note), flush=True)

    def log_message(self, format, *args):
        pass  # one line per request is printed by reply()


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or not sys.argv[2]:
        print("usage: fake-pay-service.py PORT KEY", file=sys.stderr)
        return 2
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
    server.daemon_threads = True
    server.key = sys.argv[2].encode("utf-8")
    server.orders = Orders()
    server.coupons = Coupons()
    print("fake-pay-service: listening on http://127.0.0.1:%d" % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
