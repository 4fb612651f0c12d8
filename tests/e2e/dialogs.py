#!/usr/bin/env python3
"""The dialogs end to end: "Set timer" with typed hours, minutes and seconds shows them in the
big digits; each dialog opens centred over the main window the first time and, dragged away,
opens where it was left; a dialog dragged near the screen edge does not snap. Saves a
screenshot of each dialog.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
folder where the screenshots go.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (ACTIONS, SET_TIME, START, button, check, click, drag,  # noqa: E402
                     find_window, finish, geometry, grab, keys, open_by_click, pointer,
                     private_environment, running, shoot, steady, wait_for_window, wait_until)

MAIN_W, MAIN_H = 351, 347


def position(wid):
    return geometry(wid)[:2]


def open_dialog(main, at, name):
    """Clicks a command button of the main window and waits for the dialog's window."""
    return open_by_click(*button(main, at), name)


def main(program, shots):
    _, env = private_environment()
    with running(program, env) as (app, wid):
        if wid is None:
            return
        main_pos = position(wid)
        mx, my = main_pos
        digits = (mx + 29 + 13, my + 32 + 85, 264, 74)

        def cell(x0):
            return tuple(map(tuple, grab(digits[0] + x0, digits[1], 40, 74)))

        zero_cells = [cell(x0) for x0 in (0, 40, 91, 131, 182, 222)]

        # Set timer: the first opening is centred over the main window; type 1, 2, 3; OK.
        st = open_dialog(main_pos, SET_TIME, "Set Time")
        sx, sy = position(st)
        centred = (mx + (MAIN_W - 351) // 2, my + int((MAIN_H - 227) / 2))
        check((sx, sy) == centred, f"set-time dialog centred at {sx},{sy} (expected {centred})")
        steady(lambda: grab(sx, sy, 351, 227))  # the focus and the pointer's hover drawn
        shoot(os.path.join(shots, "screenshot-settime.png"), sx, sy, 351, 227)
        keys("1", "Tab", "2", "Tab", "3")
        click(sx + 125 + 18, sy + 168 + 18)
        check(bool(wait_until(lambda: find_window("Set Time") is None, 3)), "OK closes it")
        wait_until(lambda: cell(40) != zero_cells[1], 3)
        now = [cell(x0) for x0 in (0, 40, 91, 131, 182, 222)]
        check(now[0] == zero_cells[0] and now[2] == zero_cells[2] and now[4] == zero_cells[4],
              "tens digits still show 0")
        check(now[1] != zero_cells[1] and now[3] != zero_cells[3] and now[5] != zero_cells[5],
              "units digits show the typed values")
        check(len({now[1], now[3], now[5]}) == 3, "hours, minutes and seconds differ: 1, 2, 3")

        # Dragged away, closed, reopened: where it was left. Near the edge: no snap.
        st = open_dialog(main_pos, SET_TIME, "Set Time")
        sx, sy = position(st)
        check((sx, sy) == centred, "a second opening without a move is where it was")
        drag(sx + 15, sy + 100, 150, 90, st)
        moved = position(st)
        check(moved == (sx + 150, sy + 90), f"dragging the background moves it to {moved}")
        click(moved[0] + 296 + 8, moved[1] + 8 + 8)  # the close button
        check(bool(wait_until(lambda: find_window("Set Time") is None, 3)), "close button")
        st = open_dialog(main_pos, SET_TIME, "Set Time")
        check(position(st) == moved, f"reopens where it was left: {position(st)}")
        x, y = position(st)
        drag(x + 15, y + 100, 6 - x, 0, st)
        nx, _ = position(st)
        check(nx == 6, f"a dialog 6 px from the screen edge stays there (x = {nx})")
        x, y = position(st)
        click(x + 170 + 18, y + 168 + 18)  # Cancel
        check(bool(wait_until(lambda: find_window("Set Time") is None, 3)), "Cancel closes it")

        # Actions: centred first, screenshot, then the message is switched on and the sound off.
        ad = open_dialog(main_pos, ACTIONS, "Actions")
        ax, ay = position(ad)
        centred = (mx + int((MAIN_W - 350) / 2), my + int((MAIN_H - 474) / 2))
        check((ax, ay) == centred, f"actions dialog centred at {ax},{ay} (expected {centred})")
        steady(lambda: grab(ax, ay, 350, 474))
        shoot(os.path.join(shots, "screenshot-actions.png"), ax, ay, 350, 474)
        click(ax + 20 + 6, ay + 35 + 8)   # untick "Sound alarm"
        click(ax + 20 + 6, ay + 110 + 8)  # tick "Show Message"
        drag(ax + 12, ay + 240, 200, 60, ad)
        moved = position(ad)
        check(moved == (ax + 200, ay + 60), f"actions dialog dragged to {moved}")
        click(moved[0] + 110 + 18, moved[1] + 410 + 18)  # tick
        check(bool(wait_until(lambda: find_window("Actions") is None, 3)), "the tick closes it")
        ad = open_dialog(main_pos, ACTIONS, "Actions")
        check(position(ad) == moved, "actions dialog reopens where it was left")
        x, y = position(ad)
        click(x + 155 + 18, y + 410 + 18)  # cross
        check(bool(wait_until(lambda: find_window("Actions") is None, 3)), "the cross closes it")

        # Message window: a one-second countdown shows it, centred over the main window.
        st = open_dialog(main_pos, SET_TIME, "Set Time")
        keys("0", "Tab", "0", "Tab", "1")
        x, y = position(st)
        click(x + 125 + 18, y + 168 + 18)
        wait_until(lambda: find_window("Set Time") is None, 3)
        click(*button((mx, my), START))
        mw = wait_for_window("Message", 5)
        if check(mw is not None, "the message window shows at expiry"):
            wx, wy = position(mw)
            centred = (mx + int((MAIN_W - 599) / 2), my + int((MAIN_H - 101) / 2))
            check((wx, wy) == centred, f"message window centred at {wx},{wy} ({centred})")
            pointer(mx + 8, my + 200)
            steady(lambda: grab(wx, wy, 599, 101))
            shoot(os.path.join(shots, "screenshot-message.png"), wx, wy, 599, 101)
            click(wx + 556 + 8, wy + 7 + 8)
            check(bool(wait_until(lambda: find_window("Message") is None, 3)),
                  "its close button hides it")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    finish()
