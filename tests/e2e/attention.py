#!/usr/bin/env python3
"""Attention at zero, as the X server records it: while the user works in another program, the
expiry marks the main window as demanding attention, raises nothing and takes no focus; the
mark goes when the user activates the window.

Run inside xvfb-run and dbus-run-session (see CMakeLists.txt). Arguments: the program and the
path where a screenshot of the screen at zero is saved.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_window import check, click, failures, find_window, geometry, run, wait_until  # noqa: E402

PROGRAM, SCREENSHOT = sys.argv[1], sys.argv[2]
DEMANDS_ATTENTION = "_NET_WM_STATE_DEMANDS_ATTENTION"


def wm_state(wid):
    return run("xprop", "-id", wid, "_NET_WM_STATE", check_rc=False)


def active_window():
    out = run("xprop", "-root", "_NET_ACTIVE_WINDOW", check_rc=False)
    return int(out.split()[-1], 16) if "#" in out else None


def stacking():
    """Managed windows from the bottom of the stack to the top."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check_rc=False)
    return [int(w.strip(","), 16) for w in out.split("#", 1)[1].split()] if "#" in out else []


def above(upper, lower):
    order = stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def main():
    work = tempfile.mkdtemp(prefix="tavorine-e2e-")
    env = dict(os.environ)
    env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={work}/no-system-bus"
    assert env["DBUS_SYSTEM_BUS_ADDRESS"].startswith(f"unix:path={work}/")
    env["BROWSER"] = "/bin/true"
    env["XDG_CONFIG_HOME"] = f"{work}/config"
    env["XDG_DATA_HOME"] = f"{work}/data"
    env["SDL_AUDIODRIVER"] = "dummy"
    env.pop("QT_QPA_PLATFORM", None)

    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                          check_rc=False), 10)
    app = subprocess.Popen([PROGRAM], env=env)
    # The program the user works in meanwhile, over part of the timer's window.
    other = subprocess.Popen(["xlogo", "-geometry", "300x300+400+250"])
    try:
        wid = wait_until(find_window, 10)
        oid = wait_until(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^xlogo$",
                                     check_rc=False).split(), 10)
        if not check(wid is not None and bool(oid), "the timer and the other program appear"):
            return
        oid = oid[0]
        time.sleep(1.0)
        x, y, _, _ = geometry(wid)

        # A two-second countdown, started with the mouse.
        click(x + 139 + 18, y + 272 + 18)
        dialog = wait_until(lambda: run("xdotool", "search", "--onlyvisible", "--name",
                                        "^Set Time$", check_rc=False).split(), 5)
        if not check(bool(dialog), "the set-time dialog opens"):
            return
        time.sleep(0.4)
        run("xdotool", "key", "--delay", "40", "0", "Tab", "0", "Tab", "2")
        sx, sy, _, _ = geometry(dialog[0])
        click(sx + 125 + 18, sy + 168 + 18)
        wait_until(lambda: not run("xdotool", "search", "--onlyvisible", "--name", "^Set Time$",
                                   check_rc=False).split(), 5)
        click(x + 177 + 18, y + 272 + 18)

        # The user goes back to the other program before the countdown ends.
        run("xdotool", "windowactivate", "--sync", oid, check_rc=False)
        run("xdotool", "windowraise", oid, check_rc=False)
        check(bool(wait_until(lambda: active_window() == int(oid), 3)),
              "the other program is active")
        check(DEMANDS_ATTENTION not in wm_state(wid), "no attention is asked before zero")

        check(bool(wait_until(lambda: DEMANDS_ATTENTION in wm_state(wid), 10)),
              "at zero the timer's window demands attention")
        run("import", "-window", "root", SCREENSHOT, check_rc=False)
        # The built-in alarm goes on for five seconds; look again while it sounds.
        for moment in ("at zero", "during the alarm"):
            check(active_window() == int(oid), f"{moment} the other program keeps the focus")
            check(above(int(oid), int(wid)), f"{moment} the other program stays on top")
            time.sleep(2)

        run("xdotool", "windowactivate", "--sync", wid, check_rc=False)
        check(bool(wait_until(lambda: active_window() == int(wid), 3)),
              "the user activates the timer")
        check(bool(wait_until(lambda: DEMANDS_ATTENTION not in wm_state(wid), 3)),
              "activating it clears the mark")
    finally:
        for p in (app, other):
            if p.poll() is None:
                p.kill()
                p.wait()
        wm.terminate()
        wm.wait()


if __name__ == "__main__":
    main()
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        sys.exit(1)
