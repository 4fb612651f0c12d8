#!/usr/bin/env python3
"""The main window end to end: the real program on a real X server, with a window manager or,
given --no-wm, without one (the window places and moves itself then too).

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program, the path
where a screenshot of the main window is saved, and optionally --no-wm.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The helpers live in desktop.py; they are named here too for scripts that import them from here.
from desktop import (INSETS, MAIN_H, MAIN_W, PLUS_MINUTE, START, button,  # noqa: E402,F401
                     check, click, count, cpu_seconds, drag, failures, find_window, finish,
                     geometry, grab, is_red, paint_desktop, pointer, private_environment, run,
                     running, settled_geometry, shoot, wait_until, wm_state)

SCREEN_W, SCREEN_H = 1024, 768
W, H = MAIN_W, MAIN_H
GREEN = (0, 255, 0)
# Idle, only the clock line's one-second tick runs: over this many seconds its CPU time stays
# under IDLE_CPU_PER_S a second. Here it takes about 0.003 s a second; the clock ticking every
# 20 ms instead of every second takes 0.013.
IDLE_WINDOW_S = 4
IDLE_CPU_PER_S = 0.01


def inside_shape(x, y):
    w, h = W - 1, H - 1  # right and bottom edges are outside
    if x >= w or y >= h:
        return False
    edge = min(y, h - 1 - y)
    inset = INSETS[edge] if edge < len(INSETS) else 0
    return inset <= x < w - inset


def main(program, screenshot, with_wm):
    _, env = private_environment()
    with running(program, env, with_wm, desktop="#00ff00") as (app, wid):
        if wid is None:
            return
        x, y, w, h = geometry(wid)
        # The clock line takes its first value on the first one-second tick.
        first = grab(x, y, W, H)
        wait_until(lambda: grab(x, y, W, H) != first, 3)
        check((w, h) == (W, H), f"client size {w}x{h} is {W}x{H}")
        check((x, y) == ((SCREEN_W - W) // 2, (SCREEN_H - H) // 2),
              f"centred on the screen at {x},{y}")

        if with_wm:
            shot = grab(x, y, W, H)
            wrong = [(cx, cy) for cy in range(H) for cx in range(W)
                     if (shot[cy][cx] == GREEN) == inside_shape(cx, cy)]
            check(not wrong, f"shape equals the rounded region pixel for pixel ({len(wrong)} "
                  f"off, first {wrong[:5]})")
        else:
            # Without a window manager nothing repaints the root where the shape cuts the
            # window, so the shape is read from the server instead of the screen.
            shape = run("xwininfo", "-shape", "-id", wid)
            check(f"Window shape extents:  {W - 1}x{H - 1}+0+0" in shape,
                  "the window is shaped to 350 x 346")

        if not with_wm:
            x, y, _, _ = geometry(wid)
            drag(x + 12, y + 150, -40, -30, wid)
            nx, ny, _, _ = geometry(wid)
            check((nx, ny) == (x - 40, y - 30), f"drag without a window manager: {nx},{ny}")
            pointer(*button((nx, ny), START))
            check(bool(wait_until(lambda: count(grab(nx + START[0], ny + START[1], 36, 36),
                                                is_red) > 50)),
                  "hover works without a window manager")
            click(nx + 298 + 8, ny + 10 + 8)
            try:
                check(app.wait(timeout=3) == 0, "close ends the program")
            except subprocess.TimeoutExpired:
                check(False, "close ends the program within 3 s")
            return

        # Idle: only the clock line's second tick runs.
        before = cpu_seconds(app.pid)
        time.sleep(IDLE_WINDOW_S)  # the time measured over, not a synchronisation
        used = cpu_seconds(app.pid) - before
        print(f"idle CPU over {IDLE_WINDOW_S} s: {used:.3f} s", flush=True)
        check(used < IDLE_CPU_PER_S * IDLE_WINDOW_S,
              f"idle CPU {used:.3f} s over {IDLE_WINDOW_S} s stays near zero")

        # Hover: "Start timer" turns red and the status line shows its hint.
        bx, by = x + START[0], y + START[1]
        status = (x + 29 + 16, y + 32 + 205, 255, 21)
        check(count(grab(bx, by, 36, 36), is_red) == 0, "start button is grey at first")
        pointer(bx + 18, by + 18)
        lit = wait_until(lambda: count(grab(bx, by, 36, 36), is_red) > 50, 3)
        check(bool(lit), "hovered start button turns red on screen")
        check(bool(wait_until(lambda: count(grab(*status), is_red) > 30, 3)),
              "status line shows the hint in red")
        pointer(x + 8, y + 200)
        check(bool(wait_until(lambda: count(grab(bx, by, 36, 36), is_red) == 0, 3)),
              "leaving restores the grey button")
        check(bool(wait_until(lambda: count(grab(*status), is_red) == 0, 3)),
              "leaving clears the status line")

        # Save the window as a user sees it, over a plain desktop.
        paint_desktop("#3a3f44")
        shoot(screenshot, x, y, W, H)

        # Moves: background and title drag the window; the panel and the link do not.
        cases = [("background", (12, 150), True), ("title", (60, 22), True),
                 ("display panel", (29 + 150, 32 + 120), False), ("web link", (75 + 30, 320 + 8), False)]
        for name, (px, py), moves in cases:
            x, y, _, _ = geometry(wid)
            drag(x + px, y + py, -40, -30, wid)
            nx, ny, _, _ = geometry(wid)
            expected = (x - 40, y - 30) if moves else (x, y)
            check((nx, ny) == expected, f"drag on the {name}: {x},{y} -> {nx},{ny}, "
                  f"expected {expected}")

        # Snap: the left edge brought to 6 px from the screen's edge lands on it.
        x, y, _, _ = geometry(wid)
        drag(x + 12, y + 150, 6 - x, 0, wid)
        nx, _, _, _ = geometry(wid)
        check(nx == 0, f"left edge within 10 px snaps to the screen edge (x = {nx})")
        x, y, _, _ = geometry(wid)
        drag(x + 12, y + 150, 0, (SCREEN_H - H - 7) - y, wid)
        _, ny, _, _ = geometry(wid)
        check(ny == SCREEN_H - H, f"bottom edge within 10 px snaps (y = {ny})")
        x, y, _, _ = geometry(wid)
        drag(x + 12, y + 150, 300, -200, wid)
        x, y, _, _ = geometry(wid)

        # A countdown: one minute more, then start.
        digits = (x + 29 + 13, y + 32 + 85, 264, 74)
        zero = grab(*digits)
        click(*button((x, y), PLUS_MINUTE))
        check(bool(wait_until(lambda: grab(*digits) != zero, 3)), "increase adds a minute")
        click(*button((x, y), START))
        first = grab(*digits)
        check(bool(wait_until(lambda: grab(*digits) != first, 3)), "countdown runs")

        # Minimise hides the program; activating it brings it back, still counting: what it
        # shows at once on coming back is not what it showed when it went.
        hidden_at = grab(*digits)
        click(x + 281 + 8, y + 10 + 8)
        check(bool(wait_until(lambda: "Iconic" in wm_state(wid), 5)), "minimise iconifies")
        check(bool(wait_until(lambda: find_window() is None, 5)), "no window left on screen")
        time.sleep(1.2)  # the measured time away, not a synchronisation
        run("xdotool", "windowactivate", wid, check_rc=False)
        check(bool(wait_until(lambda: "Normal" in wm_state(wid), 5)), "restoring maps it again")
        x, y, _, _ = settled_geometry(wid)
        digits = (x + 29 + 13, y + 32 + 85, 264, 74)
        check(grab(*digits) != hidden_at, "the countdown went on while minimised")

        # The close glyph ends the program at once, countdown or not.
        click(x + 298 + 8, y + 10 + 8)
        try:
            rc = app.wait(timeout=3)
            check(rc == 0, f"close ends the program (exit code {rc})")
        except subprocess.TimeoutExpired:
            check(False, "close ends the program within 3 s")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], "--no-wm" not in sys.argv[3:])
    finish()
