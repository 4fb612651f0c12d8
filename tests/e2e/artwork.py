#!/usr/bin/env python3
"""The artwork as the screen shows it: each of the four windows, grabbed from a real X server,
has the dark outline as its outermost visible pixel on every side and all along its rounded
corners, and the edit boxes, the memo and the message text wear their sunken border.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
path of a screenshot of the message window over the main window, on a light desktop.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (ACTIONS, INSETS, SET_TIME, START, button, check, click,  # noqa: E402
                     find_window, finish, geometry, grab, keys, message_instead_of_alarm,
                     open_by_click, pointer, private_environment, running, shoot, steady,
                     wait_for_window, wait_until)

PROGRAM, SCREENSHOT = sys.argv[1], sys.argv[2]
# The outline is grey 44; the background's JPEG blurs it by up to this much against the white
# that the window's shape hides.
OUTLINE_MAX = 44 + 16
# A sunken border, outer line then inner line, at the top/left and at the bottom/right.
BORDER = {"outer top": (128, 128, 128), "inner top": (64, 64, 64),
          "outer bottom": (255, 255, 255), "inner bottom": (212, 208, 200)}


def grey(p):
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) // 1000


def inset(row, rows):
    edge = min(row, rows - 1 - row)
    return INSETS[edge] if edge < len(INSETS) else 0


def outline_faults(shot, width, height):
    """Outermost visible pixels of each row and column of a window's shape that are not the
    outline. The shape leaves out the right column and the bottom row."""
    w, hh = width - 1, height - 1
    faults = []
    for y in range(hh):
        for x in (inset(y, hh), w - 1 - inset(y, hh)):
            if grey(shot[y][x]) > OUTLINE_MAX:
                faults.append((x, y))
    for x in range(w):
        top = 0
        while inset(top, hh) > min(x, w - 1 - x):
            top += 1
        for y in (top, hh - 1 - top):
            if grey(shot[y][x]) > OUTLINE_MAX:
                faults.append((x, y))
    return faults


def border_faults(shot, left, top, width, height):
    """Pixels of a sunken border at the middle of each side that are not as they should be."""
    mx, my = left + width // 2, top + height // 2
    r, b = left + width - 1, top + height - 1
    want = [((mx, top), "outer top"), ((left, my), "outer top"),
            ((mx, top + 1), "inner top"), ((left + 1, my), "inner top"),
            ((mx, b), "outer bottom"), ((r, my), "outer bottom"),
            ((mx, b - 1), "inner bottom"), ((r - 1, my), "inner bottom")]
    return [(x, y, shot[y][x]) for (x, y), line in want if shot[y][x] != BORDER[line]]


def look_at(name, wid, width, height, fields):
    x, y, w, hh = geometry(wid)
    check((w, hh) == (width, height), f"{name}: client size {w}x{hh}")
    shot = grab(x, y, width, height)
    faults = outline_faults(shot, width, height)
    check(not faults, f"{name}: the outline is the outermost visible pixel all round "
            f"({len(faults)} off, first {faults[:5]})")
    for field, (fx, fy, fw, fh) in fields.items():
        faults = border_faults(shot, fx, fy, fw, fh)
        check(not faults, f"{name}: {field} has its sunken border {faults[:3]}")


def settled(wid):
    """Waits until the window's pixels stop changing (placed, painted, focus and hover drawn)."""
    steady(lambda: grab(*geometry(wid)))


def main():
    _, env = private_environment()
    # A light desktop, so that a missing outline shows as light pixels.
    with running(PROGRAM, env, desktop="#f0f0f0") as (app, wid):
        if wid is None:
            return
        settled(wid)
        look_at("main window", wid, 351, 347, {})
        mx, my, _, _ = geometry(wid)

        # Set time: the three boxes on the black panel (panel at 30, 65).
        st = open_by_click(*button((mx, my), SET_TIME), "Set Time", "set-time dialog opens")
        if st is not None:
            settled(st)
            look_at("set-time dialog", st, 351, 227,
                    {"hours box": (30 + 31, 65 + 40, 41, 21),
                     "minutes box": (30 + 111, 65 + 40, 41, 21),
                     "seconds box": (30 + 191, 65 + 40, 41, 21)})
            # One second, for the message window below.
            keys("0", "Tab", "0", "Tab", "1")
            sx, sy, _, _ = geometry(st)
            click(sx + 125 + 18, sy + 168 + 18)
            wait_until(lambda: find_window("Set Time") is None, 3)

        # Actions: the three edit boxes and the memo; then the message is switched on.
        ad = open_by_click(*button((mx, my), ACTIONS), "Actions", "actions dialog opens")
        if ad is not None:
            settled(ad)
            look_at("actions dialog", ad, 350, 474,
                    {"sound file box": (65, 80, 229, 22), "program box": (20, 250, 274, 22),
                     "URL box": (20, 365, 306, 22), "message memo": (20, 130, 301, 89)})
            ax, ay = message_instead_of_alarm(ad)
            click(ax + 110 + 18, ay + 410 + 18)  # tick: OK
            wait_until(lambda: find_window("Actions") is None, 3)

        # The message window, shown at the end of the one-second countdown.
        click(*button((mx, my), START))
        mw = wait_for_window("Message", 6)
        if check(mw is not None, "the message window shows at expiry"):
            pointer(mx + 8, my + 200)
            settled(mw)
            look_at("message window", mw, 599, 101, {"message text": (17, 25, 561, 54)})
            wx, _, _, _ = geometry(mw)
            shoot(SCREENSHOT, wx, my, 599, 347)


if __name__ == "__main__":
    main()
    finish()
