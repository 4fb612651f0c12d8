#!/usr/bin/env python3
"""The program's windows under a real window manager, as the X server sees them: each modal
dialog stays above the main window whatever is clicked there, is transient for it and has no
taskbar entry; the main window takes no command meanwhile, and its buttons still light under the
pointer; a countdown that expires with a dialog open shows a message window that takes typing
and closes; minimising with the message window open takes every window off the screen and
restoring brings them back.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
window manager to run (openbox or xfwm4).
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as h  # noqa: E402  (the shared pointer, screen and window helpers)
from desktop import (ACTIONS, MAIN_H, MAIN_W, PLUS_MINUTE, SET_TIME, START,  # noqa: E402,F401
                     above, active, button, choose_actions, closes, finish, find, lit,
                     open_dialog, position, program_environment, prop, set_countdown, stacking,
                     start_window_manager, stop, taskbar_entry, transient_for)


def modal_dialog_stays_above(main_id, main, at, name, close_at):
    digits = h.grab(main[0] + 29 + 13, main[1] + 32 + 85, 264, 74)
    dlg = open_dialog(main, at, name)
    if dlg is None:
        return
    h.check(transient_for(dlg) == main_id, f"{name} is transient for the main window")
    h.check("_NET_WM_STATE_MODAL" in prop(dlg, "_NET_WM_STATE"), f"{name} is modal")
    h.check(not taskbar_entry(dlg), f"{name} has no taskbar entry")
    h.check(bool(h.wait_until(lambda: above(dlg, main_id), 3)), f"{name} opens above the main window")
    dx, dy = position(dlg)
    if name == "Actions":
        # It covers the whole main window: moved aside, the main window's buttons show.
        h.drag(dx + 12, dy + 240, 360, 0)
        dx, dy = position(dlg)
    for what, (px, py) in (("plus-minute button", button(main, PLUS_MINUTE)),
                           ("start button", button(main, START)),
                           ("main window background", (main[0] + 8, main[1] + 200)),
                           (f"{name} button itself", button(main, at))):
        py += 10  # the lower half of the button row shows below the set-time dialog
        h.click(px, py)
        time.sleep(0.6)  # apart, so the next two make a double click of their own
        h.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(0.3)
        h.check(above(dlg, main_id), f"{name} stays above after clicks on the {what}: "
                f"{stacking()}")
    h.check(find(name) == dlg, f"{name} is still the one shown")

    # The pointer over the blocked main window still lights the button under it, and only that.
    plus, start = button(main, PLUS_MINUTE), button(main, START)
    h.pointer(plus[0], plus[1] + 10)
    h.check(bool(h.wait_until(lambda: lit(plus[0] - 18, plus[1] - 18), 3)),
            f"with {name} open, the button under the pointer lights")
    h.pointer(start[0], start[1] + 10)
    h.check(bool(h.wait_until(lambda: lit(start[0] - 18, start[1] - 18)
                              and not lit(plus[0] - 18, plus[1] - 18), 3)),
            f"with {name} open, the light follows the pointer to the next button")
    h.pointer(main[0] + 8, main[1] + 200)
    h.check(bool(h.wait_until(lambda: not lit(start[0] - 18, start[1] - 18), 3)),
            f"with {name} open, the light goes off when the pointer leaves")

    h.click(dx + close_at[0], dy + close_at[1])
    h.check(closes(name), f"the {name} dialog's own button still closes it")
    h.check(h.grab(main[0] + 29 + 13, main[1] + 32 + 85, 264, 74) == digits,
            "the main window took no command meanwhile")


def expiry_during_dialog(main_id, main, at, name, close_at):
    set_countdown(main, 2)
    h.click(*button(main, START))
    dlg = open_dialog(main, at, name)
    msg = h.wait_until(lambda: find("Message"), 8)
    if not h.check(msg is not None, f"the message window shows with {name} open"):
        return
    h.check(transient_for(msg) not in (None, main_id, dlg),
            "the message window is transient for the program's group, not a window")
    h.check(not taskbar_entry(msg), "the message window has no taskbar entry")
    h.check(bool(h.wait_until(lambda: above(msg, main_id) and above(msg, dlg), 3)),
            f"the message window shows above the main window and {name}: {stacking()}")
    wx, wy = position(msg)
    text = (wx + 17, wy + 25, 561, 54)
    before = h.grab(*text)
    h.click(wx + 17 + 400, wy + 25 + 40)
    h.run("xdotool", "type", "--delay", "20", "typed here")
    h.check(bool(h.wait_until(lambda: h.grab(*text) != before, 3)),
            f"the message window takes typing while {name} is open")
    h.click(wx + 556 + 8, wy + 7 + 8)
    h.check(closes("Message"), "its close button closes it")
    h.check(find(name) == dlg, f"{name} is still open")
    dx, dy = position(dlg)
    h.click(dx + close_at[0], dy + close_at[1])
    h.check(closes(name), f"{name} still closes")


def minimise_with_message(main_id, main):
    set_countdown(main, 1)
    h.click(*button(main, START))
    msg = h.wait_until(lambda: find("Message"), 8)
    if not h.check(msg is not None, "the message window shows"):
        return
    h.click(main[0] + 281 + 8, main[1] + 10 + 8)
    gone = lambda: find("Tavorine") is None and find("Message") is None
    h.check(bool(h.wait_until(gone, 5)), "minimise takes every window off the screen")
    h.check("Iconic" in h.wm_state(str(main_id)) and "Iconic" in h.wm_state(str(msg)),
            "main and message window are iconic")
    h.run("xdotool", "windowactivate", str(main_id), check_rc=False)
    back = lambda: find("Tavorine") == main_id and find("Message") == msg
    h.check(bool(h.wait_until(back, 5)), "restoring brings both back")
    h.check(bool(h.wait_until(lambda: above(msg, main_id), 3)),
            "the message window is above the main window again")
    wx, wy = position(msg)
    h.click(wx + 556 + 8, wy + 7 + 8)
    h.check(closes("Message"), "the message window closes after the restore")


def main():
    program, wm_name = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="tavorine-e2e-desktop-")
    wm = start_window_manager(wm_name)
    h.pointer(5, 5)
    env = program_environment(work)
    # A session that names Wayland for every Qt program: where an X display answers, the program
    # uses it all the same.
    env.update({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0"})
    app = subprocess.Popen([program], env=env)
    try:
        main_id = h.wait_until(lambda: find("Tavorine"), 10)
        if not h.check(main_id is not None, "main window appears"):
            return
        time.sleep(1.0)
        main = position(main_id)
        h.check(taskbar_entry(main_id) and transient_for(main_id) is None,
                "the main window stands on its own with a taskbar entry")
        h.check(app.poll() is None, "the program runs")

        choose_actions(main)
        for name, at, close_at in (("Set Time", SET_TIME, (170 + 18, 168 + 18)),
                                   ("Actions", ACTIONS, (155 + 18, 410 + 18))):
            modal_dialog_stays_above(main_id, main, at, name, close_at)
            expiry_during_dialog(main_id, main, at, name, close_at)
        minimise_with_message(main_id, main)
        h.check(app.poll() is None, "the program is still running")
    finally:
        stop(app, wm)


if __name__ == "__main__":
    main()
    sys.exit(finish())
