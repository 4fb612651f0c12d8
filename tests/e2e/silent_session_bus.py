#!/usr/bin/env python3
"""A session bus that accepts the connection and never answers: the main window still appears,
and the close glyph still ends the program.

Run on an X server of its own (on_own_display.py, see CMakeLists.txt). Argument: the program.
"""
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (check, check_ends, click, finish, geometry,  # noqa: E402
                     private_environment, running, wait_until)


def silent_bus(path):
    """Listens at path and holds every connection open without a word; returns the list of the
    connections taken so far."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(16)
    taken = []

    def accept():
        while True:
            connection, _ = server.accept()
            taken.append(connection)

    threading.Thread(target=accept, daemon=True).start()
    return taken


def main(program):
    work, env = private_environment()
    path = os.path.join(work, "silent-session-bus")
    taken = silent_bus(path)
    env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"
    with running(program, env) as (app, wid):
        check(bool(wait_until(lambda: taken, 5)), "the program did reach the silent bus")
        if wid is None:
            return
        x, y, _, _ = geometry(wid)
        click(x + 298 + 8, y + 10 + 8)
        check_ends(app, "the close glyph ends the program")


if __name__ == "__main__":
    main(sys.argv[1])
    finish()
