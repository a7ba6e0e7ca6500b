#!/usr/bin/env python3
"""Loopback HTTP server for the tests of the internet services.

Usage: test_http_server.py ROOT LOGFILE
       test_http_server.py --control
Binds 127.0.0.1 on a free port, prints the port on the first line of stdout
and serves:
  /redirect/N      a chain of N redirects ending in /redirect/0 ("end")
  /redirect-file   a redirect to a file:// address
  /slow            headers, then silence (for timeouts)
  /short           claims 100 bytes, sends 10 and closes
  /endless         a chunked body without a stated size that never ends
  /drip            claims 100000 bytes and sends four a second, one at a time
                   (a trickle that a limit of 1 byte a second never ends)
  /hang            reads the request and never answers
  anything else    the file under ROOT, or 404; a file ROOT/<path>.endless,
                   ROOT/<path>.hang or ROOT/<path>.drip beside it makes <path>
                   behave as /endless, /hang or /drip (for addresses the
                   program builds itself)
Every request path (with its query) is appended to LOGFILE, one a line.

With --control the server is shared by the tests of one test program: it
serves nothing (404, no log) until a line on its standard input says
  serve ROOT<TAB>LOGFILE   (answered "ok" once in force)
  idle                     (answered "ok")
and it ends when its standard input ends, that is when the test program is
gone, even if that was killed.
"""
import http.server
import os
import sys
import threading
import time

CONTROL = sys.argv[1:] == ["--control"]
ROOT = None if CONTROL else os.path.abspath(sys.argv[1])
LOG = None if CONTROL else sys.argv[2]


def control():
    global ROOT, LOG
    for line in sys.stdin:
        words = line.rstrip("\n").split("\t")
        if words[0] == "serve" and len(words) == 3:
            ROOT, LOG = os.path.abspath(words[1]), words[2]
        else:
            ROOT, LOG = None, None
        print("ok", flush=True)
    os._exit(0)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, extra=None):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        root, log = ROOT, LOG
        if root is None:
            return self.send_body(404, b"not served\n")
        with open(log, "a", encoding="utf-8") as f:
            f.write(self.path + "\n")
        path = self.path.split("?", 1)[0]
        marker = os.path.abspath(os.path.join(root, path.lstrip("/")))
        if marker.startswith(root + os.sep):
            if os.path.isfile(marker + ".endless"):
                path = "/endless"
            elif os.path.isfile(marker + ".hang"):
                path = "/hang"
            elif os.path.isfile(marker + ".drip"):
                path = "/drip"
        if path == "/hang":
            time.sleep(300)
            self.close_connection = True
            return
        if path.startswith("/redirect/"):
            n = int(path.rsplit("/", 1)[1])
            if n == 0:
                return self.send_body(200, b"end\n")
            return self.send_body(302, b"", {"Location": "/redirect/%d" % (n - 1)})
        if path == "/redirect-file":
            return self.send_body(302, b"", {"Location": "file:///etc/hostname"})
        if path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            time.sleep(30)
            return
        if path == "/endless":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"x" * 65536
            try:
                while True:
                    self.wfile.write(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                for _ in range(100000):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.25)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/short":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
            return
        target = os.path.abspath(os.path.join(root, path.lstrip("/")))
        if not target.startswith(root + os.sep) or not os.path.isfile(target):
            return self.send_body(404, b"not found\n")
        with open(target, "rb") as f:
            self.send_body(200, f.read())


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
if CONTROL:
    threading.Thread(target=control, daemon=True).start()
server.serve_forever()
