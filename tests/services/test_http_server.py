#!/usr/bin/env python3
"""Loopback HTTP server for the tests of the internet services.

Usage: test_http_server.py ROOT LOGFILE
       test_http_server.py --control
Binds 127.0.0.1 on a free port, prints the port on the first line of stdout
and serves:
  /redirect/N      a chain of N redirects ending in /redirect/0 ("end")
  /redirect-file   a redirect to a file:// address
  /redirect-to/PORT/PATH
                   a redirect to http://127.0.0.1:PORT/PATH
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

With --control the server is shared by the tests of one test program. It
also serves the same over TLS on a second port, with a certificate of its
own that nobody trusts (made with the openssl program; the port is 0 when
that fails), and prints both ports on its first line. It serves nothing
(404, no log) until a line on its standard input says
  serve ROOT<TAB>LOGFILE   (answered "ok" once in force)
  idle                     (answered "ok")
and it ends when its standard input ends, that is when the test program is
gone, even if that was killed.
"""
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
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
        if path.startswith("/redirect-to/"):
            port, _, rest = path[len("/redirect-to/"):].partition("/")
            return self.send_body(302, b"", {"Location": "http://127.0.0.1:%d/%s" % (int(port), rest)})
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


class TlsServer(http.server.ThreadingHTTPServer):
    """The same handler behind TLS; the handshake runs in the request's own
    thread, so a client that refuses the certificate holds up nobody."""

    daemon_threads = True

    def __init__(self, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = context

    def get_request(self):
        sock, address = self.socket.accept()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def finish_request(self, request, client_address):
        request.do_handshake()
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        pass


def start_tls():
    """The TLS server's port, 0 when no certificate could be made."""
    folder = tempfile.mkdtemp(prefix="lpl-tls-")
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
    except (OSError, subprocess.CalledProcessError, ssl.SSLError) as error:
        print("no TLS port: %s" % error, file=sys.stderr, flush=True)
        return 0
    finally:
        for name in (cert, key):
            if os.path.exists(name):
                os.remove(name)
        os.rmdir(folder)
    tls = TlsServer(context)
    threading.Thread(target=tls.serve_forever, daemon=True).start()
    return tls.server_address[1]


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if CONTROL:
    print(server.server_address[1], start_tls(), flush=True)
    threading.Thread(target=control, daemon=True).start()
else:
    print(server.server_address[1], flush=True)
server.serve_forever()
