#!/usr/bin/env python3
"""Loopback FTP server for the upload tests (pyftpdlib).

Usage: ftp_test_server.py MODE ROOT LOG USER PASSWORD
MODE: "normal"    a user with write rights in ROOT
      "readonly"  the user may list and read but not store
      "echo"      as normal, and the login reply repeats the password
      "silent"    accepts connections and never says a word
Binds 127.0.0.1 on a free port and prints the port on the first line of
stdout. Every command received is appended to LOG (the PASS argument too,
so a test can see what reached the server).
"""
import socket
import sys
import threading
import time

MODE, ROOT, LOG, USER, PASSWORD = sys.argv[1:6]


def silent():
    srv = socket.socket()
    srv.bind(("127.0.0.1", 0))
    srv.listen(5)
    print(srv.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = srv.accept()
        held.append(conn)  # kept open, never answered


if MODE == "silent":
    silent()
    sys.exit(0)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

authorizer = DummyAuthorizer()
perm = "elr" if MODE == "readonly" else "elradfmw"
msg = "Login successful."
if MODE == "echo":
    msg = "Login ok, your pass was " + PASSWORD
authorizer.add_user(USER, PASSWORD, ROOT, perm=perm, msg_login=msg)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        with open(LOG, "a", encoding="utf-8") as f:
            f.write(line + "\n")
        return FTPHandler.pre_process_command(self, line, cmd, arg)


Handler.authorizer = authorizer
Handler.passive_ports = None
Handler.timeout = 30
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever(timeout=0.2)
