#!/usr/bin/env python3
"""The main window on a high-resolution desktop: with Xft.dpi 192 loaded into the X server every
layout pixel is 2 x 2 screen pixels (size, pictures, text, hover, drag), and the window is the
96-dpi one scaled up pixel for pixel; a fractional QT_SCALE_FACTOR changes nothing.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
folder where the screenshots go.
"""
import contextlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (START, check, count, drag, finish, geometry, grab, is_red,  # noqa: E402
                     pointer, private_environment, run, running, steady, wait_until, window_manager)

PROGRAM, SHOTS = sys.argv[1], sys.argv[2]
SCREEN_W, SCREEN_H = 1024, 768
W, H = 351, 347
# The clock line, in layout pixels (x, y, w, h): it shows the time of each run, so it is left
# out of the pixel comparisons.
CLOCK_LINE = (45, 207, 274, 21)


# Scale settings of the caller's desktop, which would change what each run is compared with.
SCALE_SETTINGS = ["QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                  "QT_FONT_DPI"]


@contextlib.contextmanager
def start(env, extra):
    """The program on the desktop that is already managed, with extra in its environment;
    yields its main window's id once the window is drawn."""
    env = {k: v for k, v in env.items() if k not in SCALE_SETTINGS}
    env.update(extra)
    with running(PROGRAM, env, with_wm=False) as (_, wid):
        if wid is not None:
            steady(lambda: grab(*geometry(wid)))
        yield wid


def screenshot(wid, path):
    x, y, w, h = geometry(wid)
    run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
    return x, y, w, h


def masked(src, dst, areas, scale):
    """src with each area (in layout pixels) painted black, at the given scale."""
    draws = []
    for ax, ay, aw, ah in areas:
        draws += ["-draw", f"rectangle {ax * scale},{ay * scale} "
                           f"{(ax + aw) * scale - 1},{(ay + ah) * scale - 1}"]
    run("convert", src, "-fill", "black", *draws, dst)


def differing(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                       text=True)
    try:
        return int(float(r.stderr.split()[0]))
    except (ValueError, IndexError):
        return -1


def main():
    work, env = private_environment("tavorine-e2e-hidpi-")
    os.makedirs(SHOTS, exist_ok=True)
    plain = os.path.join(SHOTS, "e2e-hidpi-96dpi.png")
    fraction = os.path.join(SHOTS, "e2e-hidpi-96dpi-scale-1.5.png")
    double = os.path.join(SHOTS, "e2e-hidpi-192dpi.png")

    with window_manager():
        # 96 dpi, then 96 dpi with a fractional factor in the environment.
        for path, extra in ((plain, {}), (fraction, {"QT_SCALE_FACTOR": "1.5"})):
            with start(env, extra) as wid:
                if not check(wid is not None, f"main window appears with {extra or 'defaults'}"):
                    return
                _, _, w, h = screenshot(wid, path)
                check((w, h) == (W, H), f"{extra or 'plain'}: window is {w}x{h}, {W}x{H}")
        masked(plain, f"{work}/plain-noclock.png", [CLOCK_LINE], 1)
        masked(fraction, f"{work}/fraction-noclock.png", [CLOCK_LINE], 1)
        diff = differing(f"{work}/plain-noclock.png", f"{work}/fraction-noclock.png")
        check(diff == 0, f"QT_SCALE_FACTOR=1.5 draws the 96-dpi window ({diff} pixels differ)")

        # A 192-dpi desktop, as its settings daemon tells X clients.
        subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: 192\n", text=True,
                       check=True)
        with start(env, {}) as wid:
            if not check(wid is not None, "main window appears at 192 dpi"):
                return
            x, y, w, h = screenshot(wid, double)
            check((w, h) == (2 * W, 2 * H), f"192 dpi: window is {w}x{h}, {2 * W}x{2 * H}")
            check((x, y) == ((SCREEN_W // 2 - W) // 2 * 2, (SCREEN_H // 2 - H) // 2 * 2),
                  f"192 dpi: centred on the screen at {x},{y}")

            # Text included: it keeps its 96-dpi glyphs, each pixel of them 2 x 2.
            run("convert", f"{work}/plain-noclock.png", "-scale", "200%",
                f"{work}/plain-doubled.png")
            masked(double, f"{work}/double-noclock.png", [CLOCK_LINE], 2)
            diff = differing(f"{work}/plain-doubled.png", f"{work}/double-noclock.png")
            check(diff == 0, f"192 dpi is the 96-dpi window doubled pixel for pixel, text and "
                  f"all ({diff} pixels differ)")

            # "Start timer" lights when the pointer is over its scaled place.
            bx, by, side = x + 2 * START[0], y + 2 * START[1], 2 * 36
            check(count(grab(bx, by, side, side), is_red) == 0, "start button is grey at first")
            pointer(bx + side - 3, by + side - 3)
            check(bool(wait_until(lambda: count(grab(bx, by, side, side), is_red) > 200, 3)),
                  "the start button lights under the pointer at its scaled place")
            pointer(bx + side + 6, by + side // 2)
            check(bool(wait_until(lambda: count(grab(bx, by, side, side), is_red) == 0, 3)),
                  "and goes grey again when the pointer leaves it")

            # A drag on the background moves the window with the pointer (kept more than 10
            # layout pixels from the screen edges, where it would snap).
            drag(x + 2 * 12, y + 2 * 150, -60, -10, wid)
            nx, ny, _, _ = geometry(wid)
            check((nx, ny) == (x - 60, y - 10), f"drag at 192 dpi: {x},{y} -> {nx},{ny}")
            # Snap works in layout pixels: 4 layout pixels from the left edge snap to it.
            drag(nx + 2 * 12, ny + 2 * 150, 8 - nx, 0, wid)
            sx, _, _, _ = geometry(wid)
            check(sx == 0, f"left edge near the screen edge snaps at 192 dpi (x = {sx})")


if __name__ == "__main__":
    main()
    finish()
