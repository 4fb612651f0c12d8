#!/usr/bin/env python3
"""Runs a command on an X server of its own and ends the server after it; exits with the
command's status. Tests run this way can run side by side.

  on_own_display.py COMMAND [ARGS...]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import start_x  # noqa: E402

if __name__ == "__main__":
    server = start_x()
    try:
        rc = subprocess.call(sys.argv[1:])
    finally:
        server.terminate()
        server.wait()
    sys.exit(rc)
