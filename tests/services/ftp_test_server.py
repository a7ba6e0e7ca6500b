#!/usr/bin/env python3
"""Loopback FTP server for the upload tests (pyftpdlib).

Usage: ftp_test_server.py MODE ROOT LOG USER PASSWORD
       ftp_test_server.py --control USER PASSWORD
MODE: "normal"    a user with write rights in ROOT
      "readonly"  the user may list and read but not store
      "echo"      as normal, and the login reply repeats the password
      "silent"    accepts connections and never says a word
Binds 127.0.0.1 on a free port and prints the port on the first line of
stdout. Every command received is appended to LOG (the PASS argument too,
so a test can see what reached the server).

With --control the server is shared by the tests of one test program: it
binds two free ports, the FTP server's and a silent one, and prints both on
the first line ("FTP SILENT"). Nobody can log in until a line on its
standard input says
  serve MODE<TAB>ROOT<TAB>LOG   (answered "ok" once in force)
  idle                          (answered "ok")
and it ends when its standard input ends, that is when the test program is
gone, even if that was killed.
"""
import os
import socket
import sys
import threading

CONTROL = sys.argv[1:2] == ["--control"]
if CONTROL:
    MODE, ROOT, LOG = None, None, None
    USER, PASSWORD = sys.argv[2:4]
else:
    MODE, ROOT, LOG, USER, PASSWORD = sys.argv[1:6]


def silent_socket():
    srv = socket.socket()
    srv.bind(("127.0.0.1", 0))
    srv.listen(5)
    return srv


def hold_silently(srv):
    held = []
    while True:
        conn, _ = srv.accept()
        held.append(conn)  # kept open, never answered


if MODE == "silent":
    srv = silent_socket()
    print(srv.getsockname()[1], flush=True)
    hold_silently(srv)
    sys.exit(0)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

authorizer = DummyAuthorizer()


def set_user(mode, root):
    """The one user, with the rights and login reply of mode (None: no user)."""
    if authorizer.has_user(USER):
        authorizer.remove_user(USER)
    if mode is None or mode == "silent":
        return
    perm = "elr" if mode == "readonly" else "elradfmw"
    msg = "Login successful."
    if mode == "echo":
        msg = "Login ok, your pass was " + PASSWORD
    authorizer.add_user(USER, PASSWORD, root, perm=perm, msg_login=msg)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        log = LOG
        if log is not None:
            with open(log, "a", encoding="utf-8") as f:
                f.write(line + "\n")
        return FTPHandler.pre_process_command(self, line, cmd, arg)


def control():
    global MODE, ROOT, LOG
    for line in sys.stdin:
        words = line.rstrip("\n").split("\t")
        if words[0] == "serve" and len(words) == 4:
            MODE, ROOT, LOG = words[1:4]
        else:
            MODE, ROOT, LOG = None, None, None
        set_user(MODE, ROOT)
        print("ok", flush=True)
    os._exit(0)


set_user(MODE, ROOT)
Handler.authorizer = authorizer
Handler.passive_ports = None
Handler.timeout = 30
server = FTPServer(("127.0.0.1", 0), Handler)
if CONTROL:
    srv = silent_socket()
    threading.Thread(target=hold_silently, args=(srv,), daemon=True).start()
    print(server.address[1], srv.getsockname()[1], flush=True)
    threading.Thread(target=control, daemon=True).start()
else:
    print(server.address[1], flush=True)
server.serve_forever(timeout=0.2)
