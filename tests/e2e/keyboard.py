#!/usr/bin/env python3
"""The program by keyboard alone, with no pointer event after the start: a three-second
countdown set in the set-time dialog and closed with its tick, "Show Message" ticked in the
actions dialog, the countdown started, the message window closed at zero, the stopwatch started
and an hour added with Shift+Enter, the link opened and the program closed. Each step is checked
on the screen (the focused button red, the status line naming it, the digits) and in what the
program started (its windows, the browser).

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
window manager to run (openbox or xfwm4).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (ACTIONS, MINUS_MINUTE, PAUSE, PLUS_MINUTE, SET_TIME, START,  # noqa: E402
                     STOP, STOPWATCH, check, check_ends, count, find_window, finish, geometry,
                     grab, is_red, keys, private_environment, recorded, running,
                     start_window_manager, wait_active, wait_for_window, wait_until)

PROGRAM, WM = sys.argv[1], sys.argv[2]
ADDRESS_PREFIX = "https://"
# The command bar's buttons, 36 x 36, by their top left in the main window.
BAR = {"Increase time": PLUS_MINUTE, "Decrease time": MINUS_MINUTE, "Set Actions": ACTIONS,
       "Set timer": SET_TIME, "Start timer": START, "Pause timer": PAUSE,
       "Stop and reset timer": STOP, "Stopwatch": STOPWATCH}
STATUS = (29 + 16, 32 + 205, 255, 21)
DIGITS = (29 + 13, 32 + 85)
# The digit cells' left edges in the digits' box: hours, minutes, seconds, two each.
CELLS = (0, 40, 91, 131, 182, 222)


def red_in(x, y, w, h):
    return count(grab(x, y, w, h), is_red)


class Main:
    def __init__(self, wid):
        self.wid = wid
        self.x, self.y, _, _ = geometry(wid)

    def red_buttons(self):
        """The command buttons that show red on the screen."""
        return [name for name, (bx, by) in BAR.items()
                if red_in(self.x + bx, self.y + by, 36, 36) > 50]

    def status_lit(self):
        return red_in(self.x + STATUS[0], self.y + STATUS[1], STATUS[2], STATUS[3]) > 30

    def cell(self, i):
        return grab(self.x + DIGITS[0] + CELLS[i], self.y + DIGITS[1], 40, 74)

    def cells(self):
        return [self.cell(i) for i in range(6)]

    def lit(self, name):
        """Waits until `name` alone of the bar is red, with the status line lit; checks it."""
        shown = wait_until(lambda: self.red_buttons() == [name] and self.status_lit(), 3)
        return check(bool(shown), f"{name} alone is red and the status line names it "
                     f"({self.red_buttons()})")


def open_dialog(name):
    wid = wait_for_window(name, 5)
    if check(wid is not None, f"{name} opens"):
        check(bool(wait_active(wid)), f"{name} takes the focus")
    return wid


def button_red(wid, bx, by):
    x, y, _, _ = geometry(wid)
    return bool(wait_until(lambda: red_in(x + bx, y + by, 36, 36) > 50, 3))


def main():
    work, env = private_environment("tavorine-e2e-keys-")
    log = f"{work}/browser.log"
    recorder = f"{work}/record-url"
    with open(recorder, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{log}"\n')
    os.chmod(recorder, 0o755)
    env.update({"BROWSER": recorder, "XDG_CURRENT_DESKTOP": "X-Generic", "HOME": work,
                "XDG_DATA_DIRS": f"{work}/data:/usr/share"})
    wm = start_window_manager(WM)
    try:
        with running(PROGRAM, env, with_wm=False) as (app, wid):
            if wid is not None and check(bool(wait_active(wid)), "the main window has the focus"):
                session(app, Main(wid), log)
    finally:
        wm.terminate()
        wm.wait()


def session(app, m, log):
    zero = m.cells()
    check(m.red_buttons() == [] and not m.status_lit(), "nothing is lit before the first Tab")
    keys("space", "Return")
    check(m.cells() == zero, "Space and Enter before the first Tab do nothing")

    # Set timer: 00:00:03, closed with the tick.
    keys("Tab", "Tab", "Tab", "Tab")
    m.lit("Set timer")
    keys("Return")
    st = open_dialog("Set Time")
    if st is None:
        return
    keys("Tab", "Tab", "3", "Tab")
    check(button_red(st, 125, 168), "Tab after the seconds reaches the tick, red")
    keys("space")
    check(bool(wait_until(lambda: find_window("Set Time") is None, 3)), "the tick closes it")
    check(bool(wait_until(lambda: m.cell(5) != zero[5], 3)) and m.cells()[:5] == zero[:5],
          "the digits show 00:00:03")
    m.lit("Set timer")

    # Actions: the alarm off, the message on, closed with the tick.
    keys("shift+Tab")
    m.lit("Set Actions")
    keys("Return")
    ad = open_dialog("Actions")
    if ad is None:
        return
    keys("space", "Tab", "space")  # untick "Sound alarm", tick "Show Message"
    keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")  # round to the tick
    check(button_red(ad, 110, 410), "Shift+Tab round reaches the tick, red")
    keys("Return")
    check(bool(wait_until(lambda: find_window("Actions") is None, 3)), "the tick closes it")

    # Start: the message window at zero, closed by Tab and Space.
    m.lit("Set Actions")
    keys("Tab", "Tab")
    m.lit("Start timer")
    set_cells = m.cells()
    keys("Return")
    check(bool(wait_until(lambda: m.cells() != set_cells, 3)), "the countdown runs")
    msg = open_dialog("Message")
    if msg is None:
        return
    mx, my, _, _ = geometry(msg)
    glyph = grab(mx + 556, my + 7, 17, 17)
    keys("Tab")
    check(bool(wait_until(lambda: grab(mx + 556, my + 7, 17, 17) != glyph, 3)),
          "Tab shows the close glyph raised")
    keys("space")
    check(bool(wait_until(lambda: find_window("Message") is None, 3)), "Space closes it")

    # The stopwatch, and an hour more with Shift+Enter on Increase.
    check(bool(wait_active(m.wid)), "the main window has the focus back")
    m.lit("Start timer")
    keys("Tab", "Tab", "Tab")
    m.lit("Stopwatch")
    keys("Return")
    check(bool(wait_until(lambda: m.cell(5) != zero[5], 3)), "the stopwatch counts")
    keys("Tab", "Tab", "Tab", "Tab")
    m.lit("Increase time")
    keys("shift+Return")
    check(bool(wait_until(lambda: m.cell(1) != zero[1], 3)) and m.cell(0) == zero[0],
          "Shift+Enter on Increase adds an hour: 01 hours")
    check(m.cell(3) == zero[3], "and no minute")

    # The link, by Enter, and the close glyph.
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    check(bool(wait_until(lambda: m.red_buttons() == [] and not m.status_lit(), 3)),
          "on the link, no command button is red")
    keys("Return")
    got = wait_until(lambda: recorded(log), 10)
    check(len(got) == 1 and got[0].startswith(ADDRESS_PREFIX),
          f"Enter on the link opens the address in the browser: {got}")
    keys("Tab", "Tab", "Return")
    check_ends(app, "Enter on the close glyph ends the program")


if __name__ == "__main__":
    main()
    finish()
