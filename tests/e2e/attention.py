#!/usr/bin/env python3
"""Attention at zero, as the X server records it: while the user works in another program, the
expiry marks the main window as demanding attention, raises nothing and takes no focus; the
mark goes when the user activates the window.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
path where a screenshot of the screen at zero is saved.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (SET_TIME, START, above, active_window, button, check, click,  # noqa: E402
                     find_window, finish, geometry, keys, open_by_click, private_environment,
                     run, running, wait_active, wait_for_window, wait_until, wm_state)

PROGRAM, SCREENSHOT = sys.argv[1], sys.argv[2]
DEMANDS_ATTENTION = "_NET_WM_STATE_DEMANDS_ATTENTION"


def flags(wid):
    """The window manager's state flags of a window."""
    return wm_state(wid, "_NET_WM_STATE")


def main():
    _, env = private_environment()
    with running(PROGRAM, env) as (app, wid):
        if wid is None:
            return
        # The program the user works in meanwhile, over part of the timer's window.
        other = subprocess.Popen(["xlogo", "-geometry", "300x300+400+250"])
        try:
            watch(wid, other)
        finally:
            if other.poll() is None:
                other.kill()
                other.wait()


def watch(wid, other):
    oid = wait_for_window("xlogo")
    if not check(oid is not None, "the other program appears"):
        return
    # The user sets the timer up in front of it.
    run("xdotool", "windowactivate", "--sync", wid, check_rc=False)
    wait_active(wid)
    x, y, _, _ = geometry(wid)

    # A two-second countdown, started with the mouse.
    dialog = open_by_click(*button((x, y), SET_TIME), "Set Time", "the set-time dialog opens")
    if dialog is None:
        return
    keys("0", "Tab", "0", "Tab", "2")
    sx, sy, _, _ = geometry(dialog)
    click(sx + 125 + 18, sy + 168 + 18)
    wait_until(lambda: find_window("Set Time") is None, 5)
    click(*button((x, y), START))

    # The user goes back to the other program before the countdown ends.
    run("xdotool", "windowactivate", "--sync", oid, check_rc=False)
    run("xdotool", "windowraise", oid, check_rc=False)
    check(bool(wait_active(oid, 3)), "the other program is active")
    check(DEMANDS_ATTENTION not in flags(wid), "no attention is asked before zero")

    check(bool(wait_until(lambda: DEMANDS_ATTENTION in flags(wid), 10)),
          "at zero the timer's window demands attention")
    run("import", "-window", "root", SCREENSHOT, check_rc=False)
    # The built-in alarm goes on for five seconds; look again while it sounds.
    for moment in ("at zero", "during the alarm"):
        check(active_window() == oid, f"{moment} the other program keeps the focus")
        check(above(int(oid), int(wid)), f"{moment} the other program stays on top")
        time.sleep(2)

    run("xdotool", "windowactivate", "--sync", wid, check_rc=False)
    check(bool(wait_active(wid, 3)), "the user activates the timer")
    check(bool(wait_until(lambda: DEMANDS_ATTENTION not in flags(wid), 3)),
          "activating it clears the mark")


if __name__ == "__main__":
    main()
    finish()
