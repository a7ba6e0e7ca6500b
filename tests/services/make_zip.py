#!/usr/bin/env python3
"""Writes a ZIP with members given as NAME=TEXT, NAME/ (a folder) or
@link:NAME=TARGET (a symbolic link), for archives our own ZIP code cannot
make (backslashes, absolute names, links). Usage: make_zip.py OUT MEMBER..."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w") as z:
    for spec in sys.argv[2:]:
        if spec.startswith("@link:"):
            name, target = spec[6:].split("=", 1)
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, target)
        elif spec.endswith("/"):
            z.writestr(zipfile.ZipInfo(spec), "")
        else:
            name, text = spec.split("=", 1)
            z.writestr(zipfile.ZipInfo(name), text)
