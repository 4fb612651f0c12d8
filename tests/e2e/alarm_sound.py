#!/usr/bin/env python3
"""The built-in alarm end to end: the real program sets a one-second countdown through its own
dialog, and at zero its sound module (loaded on that first play) plays the alarm into SDL's disk
driver. The capture must hold the alarm's 445 Hz tone, in bursts about a second apart.

Then the user closes the program about 0.6 s into the alarm, with "Launch URL" and "Shutdown
Windows" ticked: nothing sounds after the click, no browser starts, the mock logind gets no call,
and the process is gone long before the alarm would have ended; SIGTERM stays as prompt. And where
the first play gets stuck for good (an audio server that never answers, a library of the sound
module that never opens), the close still ends the program at once.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt); also run by the CI package stage
against the installed program. Arguments: the program and where the capture goes.
"""
import array
import math
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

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


def until_alarm(app, capture, actions=None):
    """Sets a one-second countdown in the program's dialog and starts it, after `actions(x, y)`
    has ticked what it wants in the actions dialog; returns the main window's position once the
    countdown runs, or None (and a failed check)."""
    shown = h.wait_until(lambda: find("Tavorine") and h.geometry(find("Tavorine")), 10)
    if not h.check(bool(shown), "main window appears"):
        return None
    mx, my, _, _ = shown
    h.check(not os.path.exists(capture), "no sound device is opened before the first play")
    if actions:
        act = h.open_by_click(*h.button((mx, my), h.ACTIONS), "Actions", "the actions dialog opens")
        if act is None:
            return None
        ax, ay, _, _ = h.geometry(act)
        actions(ax, ay)
        h.click(ax + 155 + 18, ay + 410 + 18)  # the cross keeps every change
        h.check(bool(h.wait_until(lambda: find("Actions") is None, 5)), "the cross closes it")

    # One second in the set-time dialog, then start; "Sound alarm" is on by default.
    h.click(*h.button((mx, my), h.SET_TIME))  # "Set timer"
    st = h.wait_until(lambda: find("Set Time"), 5)
    if not h.check(st is not None, "the set-time dialog opens"):
        return None
    sx, sy, _, _ = h.geometry(st)
    h.click(sx + 30 + 191 + 20, sy + 65 + 40 + 10)  # the seconds
    h.run("xdotool", "key", "--clearmodifiers", "ctrl+a")
    h.run("xdotool", "type", "--delay", "5", "1")
    h.click(sx + 125 + 18, sy + 168 + 18)  # OK
    h.check(bool(h.wait_until(lambda: find("Set Time") is None, 5)), "OK closes it")
    h.click(*h.button((mx, my), h.START))  # "Start timer"
    return mx, my


def device_opens(capture):
    return h.check(bool(h.wait_until(lambda: os.path.exists(capture), 10)),
                   "the alarm opened the sound device")


def five_bursts(env, work, capture):
    # No window manager: nothing here needs one, and the program places its windows itself.
    app = subprocess.Popen([PROGRAM], env=env, cwd=work)
    try:
        if until_alarm(app, capture) is None or not device_opens(capture):
            return
        # Five plays a second apart.
        h.wait_until(lambda: len(bursts(left_channel(capture))) >= 5, 15, step=1.0)
        starts = bursts(left_channel(capture))
        h.check(len(starts) == 5, f"the capture holds the alarm's five bursts: {starts}")
        gaps = [b - a for a, b in zip(starts, starts[1:])]
        h.check(all(0.7 < g < 1.4 for g in gaps), f"about a second apart: {gaps}")
    finally:
        app.kill()
        app.wait()


def end_during_alarm(env, work, capture):
    address, logind_log, mocks = h.start_mock_logind(work)
    browser_log = f"{work}/browser.log"
    browser = f"{work}/record-url"
    with open(browser, "w") as f:
        f.write(f'#!/bin/sh\necho "$@" >> "{browser_log}"\n')
    os.chmod(browser, 0o755)
    env = dict(env, DBUS_SYSTEM_BUS_ADDRESS=address, BROWSER=browser)

    def url_and_shutdown(ax, ay):
        h.click(ax + 20 + 7, ay + 280 + 8)  # tick "Shutdown Windows" (power off)
        h.click(ax + 20 + 7, ay + 347 + 8)  # tick "Launch URL"
        h.click(ax + 20 + 150, ay + 365 + 11)
        h.run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        h.run("xdotool", "type", "--delay", "5", "https://example.test/after-the-alarm")

    # The user's close, and the other ways to end, which must stay as prompt.
    ways = (
        ("the close glyph", lambda app, at: h.click(at[0] + 298 + 8, at[1] + 10 + 8), 0),
        ("SIGTERM", lambda app, at: app.terminate(), -15),
    )
    try:
        for way, end, status in ways:
            if os.path.exists(capture):
                os.remove(capture)
            ended_by(way, end, status, env, work, capture, url_and_shutdown, browser_log,
                     logind_log)
    finally:
        for p in mocks:
            p.terminate()
            p.wait()


def ended_by(way, end, status, env, work, capture, actions, browser_log, logind_log):
    app = subprocess.Popen([PROGRAM], env=env, cwd=work)
    try:
        at = until_alarm(app, capture, actions)
        if at is None or not device_opens(capture):
            return
        # The capture runs with the clock: 0.6 s after the first burst began, end the program,
        # and note how far the capture had come.
        first = h.wait_until(lambda: bursts(left_channel(capture))[:1], 10)
        if not h.check(bool(first), "the alarm's first burst sounds"):
            return
        h.wait_until(lambda: len(left_channel(capture)) / RATE >= first[0] + 0.6, 5, step=0.01)
        ended = time.monotonic()
        end(app, at)
        ended_at = len(left_channel(capture)) / RATE
        try:
            app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        lived = time.monotonic() - ended
        h.check(app.poll() == status, f"{way}: the program ended with status {app.poll()}")
        print(f"     {way}: the process lived {lived:.3f} s from it", flush=True)
        h.check(lived < 3.0, f"{way}: the process is gone well before the alarm would have "
                             f"ended ({lived:.2f} s after it)")
        after = [t for t in bursts(left_channel(capture)) if t > ended_at]
        h.check(not after, f"{way}: nothing sounds after it, at {ended_at:.2f} s: {after}")
        # A browser started by the program's last moments would show up within a second or two.
        started = h.wait_until(lambda: os.path.exists(browser_log), 2)
        h.check(not started, f"{way}: no browser was started")
        calls = h.shutdown_calls(logind_log)
        h.check(not calls, f"{way}: the mock logind got no call ({calls})")
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def waiting_on_fifo(pid):
    """Whether a thread of the process waits in the kernel for a FIFO's other end."""
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/wchan") as f:
                if f.read() == "wait_for_partner":
                    return True
        except OSError:
            pass
    return False


def stuck_sound_stack(env, work, capture):
    # An audio server that takes the connection and never answers.
    server = socket.socket(socket.AF_UNIX)
    server.bind(f"{work}/audio-server")
    server.listen(8)
    taken = []
    threading.Thread(target=lambda: taken.extend(iter(server.accept, None)), daemon=True).start()
    # A FIFO where the sound module's sound-file library is looked for first.
    os.makedirs(f"{work}/libs", exist_ok=True)
    os.mkfifo(f"{work}/libs/libsndfile.so.1")
    rows = (
        ("the audio server never answers",
         {"SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": f"unix:{work}/audio-server"},
         lambda app: bool(taken)),
        ("a library of the sound module never opens",
         {"LD_LIBRARY_PATH": f"{work}/libs"},
         lambda app: waiting_on_fifo(app.pid)),
    )
    for name, extra, stuck in rows:
        app = subprocess.Popen([PROGRAM], env=dict(env, **extra), cwd=work)
        try:
            at = until_alarm(app, capture)
            if at is None:
                continue
            if not h.check(bool(h.wait_until(lambda: stuck(app), 10)),
                           f"{name}: the first play is stuck"):
                continue
            clicked = time.monotonic()
            h.click(at[0] + 298 + 8, at[1] + 10 + 8)
            if h.check_ends(app, f"{name}: the close ends the program"):
                print(f"     it lived {time.monotonic() - clicked:.3f} s from the click", flush=True)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
    server.close()


def main():
    work = tempfile.mkdtemp(prefix="tavorine-e2e-alarm-")
    capture = os.path.abspath(CAPTURE)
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
    for case in (five_bursts, end_during_alarm, stuck_sound_stack):
        print(f"== {case.__name__.replace('_', ' ')}", flush=True)
        if os.path.exists(capture):
            os.remove(capture)
        case(env, work, capture)


if __name__ == "__main__":
    main()
    sys.exit(f"{len(h.failures)} check(s) failed" if h.failures else None)
