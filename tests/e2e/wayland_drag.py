#!/usr/bin/env python3
"""On a Wayland desktop without an X display the program runs as a Wayland client, and a drag on
a window's background still moves the window: the compositor moves it for us. The compositor is
weston, shown in a window of the X server that on_own_display.py provides, so the pointer can be driven
there; the program itself is given no X display.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
compositor (weston). Exits with 77 (skipped) when the compositor is missing or does not start.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402

SKIP = 77
SOCKET = "tavorine-wayland"


def red_box():
    """The bounding box of the big red digits on the screen, or None."""
    shot = d.grab(0, 0, 1024, 768)
    xs, ys = [], []
    for y in range(0, 768, 2):
        row = shot[y]
        for x in range(0, 1024, 2):
            if d.is_red(row[x]):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def align_pointers():
    """Brings weston's pointer to where the X pointer is.

    weston's X11 backend moves its own pointer by the X pointer's relative motion, counted from
    a position it guesses when it starts, so the two may be far apart and a press lands
    somewhere else than where xdotool put it. weston keeps its pointer on its output: a move to
    the top-left corner leaves it there or to the lower right of the X pointer, and a move from
    there to the bottom-right corner then pins both to the same pixel.
    """
    d.pointer(0, 0)
    d.pointer(1023, 767)


class Protocol:
    """The program's Wayland protocol log (WAYLAND_DEBUG), read from a mark on."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def text(self):
        with open(self.path, errors="replace") as f:
            f.seek(self.mark)
            return f.read()

    def set_mark(self):
        self.mark = os.path.getsize(self.path)

    def move_asked(self):
        """The program asked the compositor to move its window; returns where in the log."""
        return re.search(r"xdg_toplevel@\d+\.move\(", self.text())

    def move_started(self):
        """The program asked for a move and the compositor took the pointer for it."""
        asked = self.move_asked()
        return bool(asked and re.search(r" wl_pointer@\d+\.leave\(", self.text()[asked.end():]))

    def button(self, state):
        """A left button press (1) or release (0) reached the program."""
        return bool(re.search(rf" wl_pointer@\d+\.button\(\d+, \d+, 272, {state}\)", self.text()))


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
        if not d.wait_until(lambda: os.path.exists(f"{runtime}/{SOCKET}"), 15):
            print("weston did not start: skipped", flush=True)
            return SKIP
        work = tempfile.mkdtemp(prefix="tavorine-e2e-wayland-work-")
        app_env = d.program_environment(work)
        app_env.update({"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": SOCKET,
                        # Told Qt to use X11, as some sessions do: there is none, so Wayland.
                        "QT_QPA_PLATFORM": "xcb",
                        # The protocol log shows when the compositor's move has begun.
                        "WAYLAND_DEBUG": "client"})
        app_env.pop("DISPLAY", None)
        protocol = Protocol(f"{work}/wayland.log")
        with open(protocol.path, "w") as log:
            app = subprocess.Popen([program], env=app_env, stderr=log)
        box = d.wait_until(red_box, 15)
        if not d.check(box is not None and app.poll() is None,
                       "the program runs and shows its window on Wayland"):
            return 1
        # Settled: the same in two looks in a row.
        box = d.wait_until(lambda: (b := red_box()) == red_box() and b, 5)
        left, top = box[0] - 42, box[1] - 117
        align_pointers()
        # The start button lights up under the pointer: weston's pointer is where ours is.
        start = (left + d.START[0], top + d.START[1], 36, 36)
        d.pointer(start[0] + 18, start[1] + 18)
        if not d.check(bool(d.wait_until(lambda: d.count(d.grab(*start), d.is_red) > 50, 5)),
                       "the compositor's pointer follows the X pointer onto the program"):
            return 1
        # A point on the main window's background, left of the display panel.
        x, y = left + 14, top + 150
        d.pointer(x, y)
        d.wait_until(lambda: d.count(d.grab(*start), d.is_red) == 0, 5)
        protocol.set_mark()
        d.check(d.drag(x, y, -120, 90, started=protocol.move_started),
                "a press on the background starts the compositor's move")
        target = (box[0] - 120, box[1] + 90, box[2] - 120, box[3] + 90)
        d.check(bool(d.wait_until(lambda: red_box() == target, 5)),
                f"a drag on the background moves the window by (-120, 90): {box} -> "
                f"{red_box()}")
        # A press on the display panel moves nothing: the program sees the whole click and
        # asks for no move.
        box = red_box()
        protocol.set_mark()
        d.check(d.drag(box[0] + 60, box[1] + 30, 100, 50, started=lambda: protocol.button(1)),
                "a press on the display panel reaches the program")
        d.check(bool(d.wait_until(lambda: protocol.button(0), 5)) and not protocol.move_asked()
                and red_box() == box, "a drag on the display panel moves nothing")
        d.check(app.poll() is None, "the program still runs")
        return 0
    finally:
        if app is not None and app.poll() is None:
            app.kill()
            app.wait()
        compositor.terminate()
        compositor.wait()


if __name__ == "__main__":
    rc = main()
    if rc != SKIP:
        d.finish()
    sys.exit(rc)
