#!/usr/bin/env python3
"""On a Wayland desktop without an X display the program runs as a Wayland client, and a drag on
a window's background still moves the window: the compositor moves it for us. The compositor is
weston, shown in a window of the X server that xvfb-run provides, so the pointer can be driven
there; the program itself is given no X display.

Run inside xvfb-run and dbus-run-session (see CMakeLists.txt). Arguments: the program and the
compositor (weston). Exits with 77 (skipped) when the compositor is missing or does not start.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_stacking as d  # noqa: E402
import main_window as h  # noqa: E402

SKIP = 77
SOCKET = "tavorine-wayland"


def red_box():
    """The bounding box of the big red digits on the screen, or None."""
    shot = h.grab(0, 0, 1024, 768)
    xs, ys = [], []
    for y in range(0, 768, 2):
        row = shot[y]
        for x in range(0, 1024, 2):
            if h.is_red(row[x]):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def main():
    program, weston = sys.argv[1], sys.argv[2]
    if not shutil.which(weston):
        print("weston is not installed: skipped", flush=True)
        return SKIP
    runtime = tempfile.mkdtemp(prefix="tavorine-e2e-wayland-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    # No panel: a stray press there would start a terminal over the program.
    config = f"{runtime}/weston.ini"
    with open(config, "w") as f:
        f.write("[shell]\npanel-position=none\n")
    compositor = subprocess.Popen(
        [weston, "--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
         f"--socket={SOCKET}", "--idle-time=0", f"--config={config}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        if not h.wait_until(lambda: os.path.exists(f"{runtime}/{SOCKET}"), 15):
            print("weston did not start: skipped", flush=True)
            return SKIP
        work = tempfile.mkdtemp(prefix="tavorine-e2e-wayland-work-")
        app_env = d.program_environment(work)
        app_env.update({"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": SOCKET,
                        # Told Qt to use X11, as some sessions do: there is none, so Wayland.
                        "QT_QPA_PLATFORM": "xcb"})
        app_env.pop("DISPLAY", None)
        app = subprocess.Popen([program], env=app_env)
        box = h.wait_until(red_box, 15)
        if not h.check(box is not None and app.poll() is None,
                       "the program runs and shows its window on Wayland"):
            return 1
        # Settled: the same in two looks in a row.
        box = h.wait_until(lambda: (b := red_box()) == red_box() and b, 5)
        # A point on the main window's background, left of the display panel. The pointer
        # enters the compositor's window, and a first click gives the window the compositor's
        # focus, before the drag: weston did not always start a move from the very first press
        # on a window it had not focused yet.
        x, y = box[0] - 42 + 14, box[1] - 117 + 150
        h.pointer(x + 5, y + 5)
        time.sleep(0.3)
        h.click(x, y)
        time.sleep(0.3)
        h.drag(x, y, -120, 90)
        target = (box[0] - 120, box[1] + 90, box[2] - 120, box[3] + 90)
        h.check(bool(h.wait_until(lambda: red_box() == target, 5)),
                f"a drag on the background moves the window by (-120, 90): {box} -> "
                f"{red_box()}")
        # A press on the display panel moves nothing.
        box = red_box()
        h.drag(box[0] + 60, box[1] + 30, 100, 50)
        time.sleep(0.5)
        h.check(red_box() == box, "a drag on the display panel moves nothing")
        h.check(app.poll() is None, "the program still runs")
        return 0
    finally:
        if app is not None and app.poll() is None:
            app.kill()
            app.wait()
        compositor.terminate()
        compositor.wait()


if __name__ == "__main__":
    rc = main()
    sys.exit(rc if rc == SKIP else max(rc, d.finish()))
