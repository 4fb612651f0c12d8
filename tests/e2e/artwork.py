#!/usr/bin/env python3
"""The artwork as the screen shows it: each of the four windows, grabbed from a real X server,
has the dark outline as its outermost visible pixel on every side and all along its rounded
corners, and the edit boxes, the memo and the message text wear their sunken border.

Run inside xvfb-run and dbus-run-session (see CMakeLists.txt). Arguments: the program and the
path of a screenshot of the message window over the main window, on a light desktop.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_window as h  # noqa: E402  (the shared pointer, screen and window helpers)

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
    return h.INSETS[edge] if edge < len(h.INSETS) else 0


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
    x, y, w, hh = h.geometry(wid)
    h.check((w, hh) == (width, height), f"{name}: client size {w}x{hh}")
    shot = h.grab(x, y, width, height)
    faults = outline_faults(shot, width, height)
    h.check(not faults, f"{name}: the outline is the outermost visible pixel all round "
            f"({len(faults)} off, first {faults[:5]})")
    for field, (fx, fy, fw, fh) in fields.items():
        faults = border_faults(shot, fx, fy, fw, fh)
        h.check(not faults, f"{name}: {field} has its sunken border {faults[:3]}")


def find(name):
    out = h.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check_rc=False)
    ids = out.split()
    return ids[0] if ids else None


def click(x, y):
    h.click(x, y)
    time.sleep(0.15)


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
    h.wait_until(lambda: "window id" in h.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                              check_rc=False), 10)
    # A light desktop, so that a missing outline shows as light pixels.
    subprocess.run(["display", "-window", "root", "-size", "8x8", "xc:#f0f0f0"],
                   capture_output=True, timeout=10)
    h.pointer(5, 5)
    app = subprocess.Popen([PROGRAM], env=env)
    try:
        wid = h.wait_until(lambda: find("Tavorine"), 10)
        if not h.check(wid is not None, "main window appears"):
            return
        time.sleep(1.0)
        look_at("main window", wid, 351, 347, {})
        mx, my, _, _ = h.geometry(wid)

        # Set time: the three boxes on the black panel (panel at 30, 65).
        click(mx + 139 + 18, my + 272 + 18)
        st = h.wait_until(lambda: find("Set Time"), 5)
        if h.check(st is not None, "set-time dialog opens"):
            time.sleep(0.4)
            look_at("set-time dialog", st, 351, 227,
                    {"hours box": (30 + 31, 65 + 40, 41, 21),
                     "minutes box": (30 + 111, 65 + 40, 41, 21),
                     "seconds box": (30 + 191, 65 + 40, 41, 21)})
            # One second, for the message window below.
            h.run("xdotool", "key", "--delay", "40", "0", "Tab", "0", "Tab", "1")
            sx, sy, _, _ = h.geometry(st)
            click(sx + 125 + 18, sy + 168 + 18)
            h.wait_until(lambda: find("Set Time") is None, 3)

        # Actions: the three edit boxes and the memo; then the message is switched on.
        click(mx + 100 + 18, my + 272 + 18)
        ad = h.wait_until(lambda: find("Actions"), 5)
        if h.check(ad is not None, "actions dialog opens"):
            time.sleep(0.4)
            look_at("actions dialog", ad, 350, 474,
                    {"sound file box": (65, 80, 229, 22), "program box": (20, 250, 274, 22),
                     "URL box": (20, 365, 306, 22), "message memo": (20, 130, 301, 89)})
            ax, ay, _, _ = h.geometry(ad)
            click(ax + 20 + 6, ay + 35 + 8)   # untick "Sound alarm"
            click(ax + 20 + 6, ay + 110 + 8)  # tick "Show Message"
            click(ax + 110 + 18, ay + 410 + 18)  # tick: OK
            h.wait_until(lambda: find("Actions") is None, 3)

        # The message window, shown at the end of the one-second countdown.
        click(mx + 177 + 18, my + 272 + 18)
        mw = h.wait_until(lambda: find("Message"), 6)
        if h.check(mw is not None, "the message window shows at expiry"):
            h.pointer(mx + 8, my + 200)
            time.sleep(0.4)
            look_at("message window", mw, 599, 101, {"message text": (17, 25, 561, 54)})
            wx, wy, _, _ = h.geometry(mw)
            h.run("import", "-window", "root", "-crop", f"{599 + 20}x{347 + 20}+{wx - 10}+"
                  f"{my - 10}", "+repage", SCREENSHOT)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()
        wm.terminate()
        wm.wait()


if __name__ == "__main__":
    main()
    if h.failures:
        print(f"{len(h.failures)} check(s) failed", flush=True)
        sys.exit(1)
