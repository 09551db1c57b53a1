#!/usr/bin/env python3
# A stand-in for the online member platform so that the walk can run the member windows in
# online mode on one machine. It is no part of the product: it listens on 127.0.0.1 only and
# keeps its members in memory.
#
#   python3 scripts/fake-torvix-service.py PORT
#
# PORT 0 takes a free port; the first line printed names the address ("fake-torvix-service:
# listening on http://127.0.0.1:N/"). POST auth/login hands out a token; every other path
# wants it in "Authorization" and answers 401 without it. The first request after the
# start that carries a token is answered 401 once, to prove the station logs in again.
# Tokens are never printed.

import http.server
import json
import sys
import threading
import urllib.parse

MAX_BODY = 1024 * 1024


class Platform:
    def __init__(self):
        self.lock = threading.Lock()
        self.members = {}
        self.token = None
        self.logins = 0
        self.expire_once = True
        self.last_id = {}

    def login(self):
        with self.lock:
            self.logins += 1
            self.token = "token-%d" % self.logins
            return self.token


PLATFORM = Platform()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stdout.write("fake-torvix-service: %s %s\n" % (self.command, self.path.split("?")[0]))
        sys.stdout.flush()

    def send(self, status, value):
        body = json.dumps(value, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length <= 0 or length > MAX_BODY:
            return {}
        try:
            return json.loads(self.rfile.read(length).decode("utf-8"))
        except ValueError:
            return {}

    def authorised(self):
        sent = self.headers.get("Authorization")
        with PLATFORM.lock:
            if sent and PLATFORM.expire_once:
                PLATFORM.expire_once = False
                return False
            return PLATFORM.token is not None and sent == PLATFORM.token

    def segments(self):
        path = self.path.split("?")[0].lstrip("/")
        return [urllib.parse.unquote(s) for s in path.split("/")]

    def refuse(self, status, error, message):
        self.send(status, {"path": self.path.split("?")[0], "error": error,
                           "exception": "", "message": message})

    def do_GET(self):
        if not self.authorised():
            return self.refuse(401, "Unauthorized", "未登录")
        s = self.segments()
        with PLATFORM.lock:
            members = list(PLATFORM.members.values())
            if len(s) == 3 and s[:2] == ["client", "id"]:
                return self.send(200, [m for m in members if m.get("id") == s[2]])
            if len(s) == 3 and s[:2] == ["client", "vid"]:
                return self.send(200, [m for m in members if m.get("id") == s[2]])
            if len(s) >= 3 and s[:2] == ["client", "search"]:
                shop = s[4] if len(s) == 5 and s[3] == "shopId" else None
                found = [m for m in members
                         if (s[2] in (m.get("id") or "") or s[2] in (m.get("name") or "")
                             or s[2] in (m.get("moveTel") or ""))
                         and (shop is None or m.get("shopId") == shop)]
                return self.send(200, found)
            if len(s) == 4 and s[:3] == ["client", "memberByTime", "clientId"]:
                return self.send(200, [])
            if len(s) == 3 and s[:2] == ["client", "internalCardId"]:
                held = [m for m in members if m.get("internalCardId") == s[2]]
                if not held:
                    self.send_response(200)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                return self.send(200, held[0])
        return self.refuse(404, "Not Found", "没有这个路径")

    def do_POST(self):
        s = self.segments()
        body = self.body()
        if s == ["auth", "login"]:
            return self.send(200, {"token": PLATFORM.login()})
        if not self.authorised():
            return self.refuse(401, "Unauthorized", "未登录")
        with PLATFORM.lock:
            if s == ["client", "editClient"]:
                client = body.get("client") or {}
                if not client.get("id"):
                    return self.refuse(400, "Bad Request", "会员卡号不能为空")
                PLATFORM.members[client["id"]] = client
                return self.send(200, client)
            if s in (["client", "changePassword"], ["client", "changeInternalCardId"]):
                if not body.get("id") in PLATFORM.members:
                    return self.refuse(400, "Bad Request", "会员不存在")
                if s[1] == "changePassword":
                    # The old password as typed, unless a user allowed to force it forced it.
                    stored = PLATFORM.members[body["id"]].get("password") or ""
                    if not body.get("forced") and (body.get("oldPassword") or "") != stored:
                        return self.refuse(400, "Bad Request", "原始密码错误！")
                    body = {k: v for k, v in body.items() if k not in ("oldPassword", "forced")}
                PLATFORM.members[body["id"]].update(body)
                answer = dict(PLATFORM.members[body["id"]])
                answer.pop("password", None)
                return self.send(200, answer)
            if s == ["client", "changeCardState"]:
                client = body.get("clientDTO") or {}
                if client.get("id") in PLATFORM.members:
                    PLATFORM.members[client["id"]].update(client)
                return self.send(200, client)
            if s == ["coupon", "gift"]:
                return self.send(200, {"boolResult": True})
            if s == ["autoId", "newAutoId"]:
                table = body.get("tableName") or ""
                PLATFORM.last_id[table] = PLATFORM.last_id.get(table, 0) + 1
                return self.send(200, {"tableName": table, "id": PLATFORM.last_id[table]})
        return self.refuse(404, "Not Found", "没有这个路径")


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print("fake-torvix-service: listening on http://127.0.0.1:%d/" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
