#!/usr/bin/env python3
"""Loopback HTTP server for the tests of the internet services.

Usage: test_http_server.py ROOT LOGFILE
Binds 127.0.0.1 on a free port, prints the port on the first line of stdout
and serves:
  /redirect/N      a chain of N redirects ending in /redirect/0 ("end")
  /redirect-file   a redirect to a file:// address
  /slow            headers, then silence (for timeouts)
  /short           claims 100 bytes, sends 10 and closes
  /endless         a chunked body without a stated size that never ends
  /hang            reads the request and never answers
  anything else    the file under ROOT, or 404; a file ROOT/<path>.endless or
                   ROOT/<path>.hang beside it makes <path> behave as /endless
                   or /hang (for addresses the program builds itself)
Every request path (with its query) is appended to LOGFILE, one a line.
"""
import http.server
import os
import sys
import time

ROOT = os.path.abspath(sys.argv[1])
LOG = sys.argv[2]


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
        with open(LOG, "a", encoding="utf-8") as f:
            f.write(self.path + "\n")
        path = self.path.split("?", 1)[0]
        marker = os.path.abspath(os.path.join(ROOT, path.lstrip("/")))
        if marker.startswith(ROOT + os.sep):
            if os.path.isfile(marker + ".endless"):
                path = "/endless"
            elif os.path.isfile(marker + ".hang"):
                path = "/hang"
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
        if path == "/short":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
            return
        target = os.path.abspath(os.path.join(ROOT, path.lstrip("/")))
        if not target.startswith(ROOT + os.sep) or not os.path.isfile(target):
            return self.send_body(404, b"not found\n")
        with open(target, "rb") as f:
            self.send_body(200, f.read())


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
