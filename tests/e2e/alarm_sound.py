#!/usr/bin/env python3
"""The built-in alarm end to end: the real program sets a one-second countdown through its own
dialog, and at zero its sound module (loaded on that first play) plays the alarm into SDL's disk
driver. The capture must hold the alarm's 445 Hz tone, in bursts about a second apart.

Run inside xvfb-run and dbus-run-session (see CMakeLists.txt); also run by the CI package stage
against the installed program. Arguments: the program and where the capture goes.
"""
import array
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as h  # noqa: E402  (the shared pointer, screen and window helpers)

PROGRAM, CAPTURE = sys.argv[1], sys.argv[2]
RATE = 48000  # the player's output: float32, stereo, interleaved


find = h.find_window


def left_channel(path):
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    return samples[0::2]


def power(left, start, length, hz):
    """Goertzel power of `hz` in left[start:start + length], normalised to the window."""
    coeff = 2 * math.cos(2 * math.pi * hz / RATE)
    s1 = s2 = 0.0
    for v in left[start:start + length]:
        s1, s2 = v + coeff * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (length * length)


def bursts(left, window=480, gap=0.3):
    """Starts (s) of the stretches where the 445 Hz tone stands out, in 10 ms windows; tone
    after less than `gap` of quiet belongs to the same burst."""
    starts, last = [], None
    for at in range(0, len(left) - window, window):
        if power(left, at, window, 445) > 0.01:
            t = at / RATE
            if last is None or t - last > gap:
                starts.append(t)
            last = t
    return starts


def main():
    work = tempfile.mkdtemp(prefix="tavorine-e2e-alarm-")
    capture = os.path.abspath(CAPTURE)
    if os.path.exists(capture):
        os.remove(capture)
    env = dict(os.environ)
    env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={work}/no-system-bus"
    env.update({
        "HOME": work,
        "XDG_CONFIG_HOME": f"{work}/config",
        "XDG_DATA_HOME": f"{work}/data",
        "SDL_AUDIODRIVER": "disk",
        "SDL_DISKAUDIOFILE": capture,
    })
    env.pop("QT_QPA_PLATFORM", None)

    # No window manager: nothing here needs one, and the program places its windows itself.
    app = subprocess.Popen([PROGRAM], env=env, cwd=work)
    try:
        shown = h.wait_until(lambda: find("Tavorine") and h.geometry(find("Tavorine")), 10)
        if not h.check(bool(shown), "main window appears"):
            return
        mx, my, _, _ = shown
        h.check(not os.path.exists(capture), "no sound device is opened before the first play")

        # One second in the set-time dialog, then start; "Sound alarm" is on by default.
        h.click(*h.button((mx, my), h.SET_TIME))  # "Set timer"
        st = h.wait_until(lambda: find("Set Time"), 5)
        if not h.check(st is not None, "the set-time dialog opens"):
            return
        sx, sy, _, _ = h.geometry(st)
        h.click(sx + 30 + 191 + 20, sy + 65 + 40 + 10)  # the seconds
        h.run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        h.run("xdotool", "type", "--delay", "5", "1")
        h.click(sx + 125 + 18, sy + 168 + 18)  # OK
        h.check(bool(h.wait_until(lambda: find("Set Time") is None, 5)), "OK closes it")
        h.click(*h.button((mx, my), h.START))

        # Five plays a second apart.
        if not h.check(bool(h.wait_until(lambda: os.path.exists(capture), 10)),
                       "the alarm opened the sound device"):
            return
        h.wait_until(lambda: len(bursts(left_channel(capture))) >= 5, 15, step=1.0)
        starts = bursts(left_channel(capture))
        h.check(len(starts) == 5, f"the capture holds the alarm's five bursts: {starts}")
        gaps = [b - a for a, b in zip(starts, starts[1:])]
        h.check(all(0.7 < g < 1.4 for g in gaps), f"about a second apart: {gaps}")
    finally:
        app.kill()
        app.wait()


if __name__ == "__main__":
    main()
    sys.exit(f"{len(h.failures)} check(s) failed" if h.failures else None)
