#!/usr/bin/env python3
"""A countdown's actions end to end: the real program, a real pointer and keyboard, a recording
browser. The actions are chosen in the actions dialog, the countdown set in the set-time dialog,
and at zero the message window shows, the URL reaches the browser and the loop starts again.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
path of a screenshot taken when the message window shows.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as h  # noqa: E402

MAIN_W, MAIN_H = 351, 347
MSG_W, MSG_H = 599, 101
ACT_W, ACT_H = 350, 474
SET_W, SET_H = 351, 227
URL = "https://example.test/tea?x=1&y=$(touch marker)"


def centred(outer, inner):
    """Where a window of size `inner` goes when centred in `outer`, with the platform's integer
    division, which rounds towards zero."""
    return int((outer - inner) / 2)


find = h.find_window


def replace_text(x, y, text):
    """Clicks into an edit box and replaces what it holds."""
    h.click(x, y)
    h.keys("ctrl+a")
    h.type_text(text)


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)


def main(program, screenshot):
    work, env = h.private_environment("tavorine-e2e-actions-")
    log = f"{work}/browser.log"
    recorder = f"{work}/bin/record-url"
    # One line per call, with every argument it was given on a line of its own.
    write(recorder, f'#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a" >> "{log}"; done\n', 0o755)
    write(f"{work}/data/applications/recorder.desktop",
          "[Desktop Entry]\nType=Application\nName=Recorder\n"
          f"Exec={recorder} %u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n")
    write(f"{work}/config/mimeapps.list",
          "[Default Applications]\nx-scheme-handler/https=recorder.desktop\n"
          "x-scheme-handler/http=recorder.desktop\n")

    env.update({
        "HOME": work,
        "XDG_DATA_DIRS": f"{work}/data:/usr/share",
        "XDG_CURRENT_DESKTOP": "X-Generic",
        "BROWSER": recorder,
    })

    with h.running(program, env, cwd=work) as (app, main_id):
        if main_id is None:
            return
        mx, my, _, _ = h.geometry(main_id)

        # The actions: message with a text of ours, URL, loop; no alarm, so the runs are short.
        act = h.open_by_click(*h.button((mx, my), h.ACTIONS), "Actions",  # "Set Actions"
                              "the actions dialog opens")
        if act is None:
            return
        ax, ay, _, _ = h.geometry(act)
        h.check((ax, ay) == (mx + centred(MAIN_W, ACT_W), my + centred(MAIN_H, ACT_H)),
                f"the actions dialog opens centred over the main window ({ax},{ay})")
        h.message_instead_of_alarm(act)
        replace_text(ax + 20 + 150, ay + 130 + 40, "Tea is ready")
        h.click(ax + 20 + 7, ay + 347 + 8)   # tick "Launch URL"
        replace_text(ax + 20 + 150, ay + 365 + 11, URL)
        h.click(ax + 20 + 7, ay + 391 + 8)   # tick "Loop timer"
        h.click(ax + 155 + 18, ay + 410 + 18)  # the cross closes it, keeping every change
        h.check(bool(h.wait_until(lambda: find("Actions") is None, 5)), "the cross closes it")

        # Three seconds in the set-time dialog, then start.
        st = h.open_by_click(*h.button((mx, my), h.SET_TIME), "Set Time",  # "Set timer"
                             "the set-time dialog opens")
        if st is None:
            return
        sx, sy, _, _ = h.geometry(st)
        replace_text(sx + 30 + 191 + 20, sy + 65 + 40 + 10, "3")
        h.click(sx + 125 + 18, sy + 168 + 18)  # OK
        h.check(bool(h.wait_until(lambda: find("Set Time") is None, 5)), "OK closes it")
        started = time.monotonic()
        h.click(*h.button((mx, my), h.START))

        msg = h.wait_until(lambda: find("Message"), 10)
        expired = time.monotonic() - started
        if not h.check(msg is not None, "the message window shows at the expiry"):
            return
        h.check(3.0 <= expired < 7.0, f"the expiry comes about 4 s after the start ({expired:.1f})")
        gx, gy, gw, gh = h.settled_geometry(msg)
        h.check((gw, gh) == (MSG_W, MSG_H), f"message window is {gw}x{gh}")
        h.check((gx, gy) == (mx + centred(MAIN_W, MSG_W), my + centred(MAIN_H, MSG_H)),
                f"message window centred over the main window ({gx},{gy})")
        text = h.steady(lambda: h.grab(gx + 17, gy + 25, 561, 54))
        # Aqua on black, never on the navy ground of selected text.
        lit = h.count(text, lambda p: p[0] < 60 and p[1] > 200 and p[2] > 200)
        h.check(lit > 40, f"the message text shows in aqua ({lit} pixels)")
        navy = h.count(text, lambda p: p == (0, 0, 128))
        h.check(navy == 0, f"nothing of the message shows selected ({navy} navy pixels)")
        subprocess.run(["import", "-window", "root", screenshot], capture_output=True)

        got = h.wait_until(lambda: h.recorded(log), 10)
        h.check(got == [URL], f"the URL reaches the browser as one argument: {got}")
        h.check(not os.path.exists(f"{work}/marker"), "nothing in the URL was run")

        # Drag the message window aside; the loop's next expiry shows it where it was left.
        h.drag(gx + 300, gy + 90, 0, 180, msg)
        dx, dy, _, _ = h.geometry(msg)
        h.check((dx, dy) == (gx, gy + 180), f"the message window was dragged to {dx},{dy}")
        h.click(dx + 556 + 8, dy + 7 + 8)  # its close button
        h.check(bool(h.wait_until(lambda: find("Message") is None, 5)), "close hides it")
        again = h.wait_until(lambda: len(h.recorded(log)) >= 2 and find("Message"), 10)
        if h.check(bool(again), "the loop expires again and shows the message window"):
            ids = h.run("xdotool", "search", "--onlyvisible", "--name", "^Message$").split()
            h.check(len(ids) == 1, "there is one message window")
            ex, ey, _, _ = h.geometry(ids[0])
            h.check((ex, ey) == (dx, dy), f"shown where it was left ({ex},{ey})")

        # An expiry while the set-time dialog is open runs its actions; the message window's
        # close button works while the dialog stays open.
        h.click(dx + 556 + 8, dy + 7 + 8)
        h.wait_until(lambda: find("Message") is None, 5)
        count = len(h.recorded(log))
        h.click(*h.button((mx, my), h.SET_TIME))  # "Set timer", while the loop runs
        h.check(bool(h.wait_until(lambda: find("Set Time"), 5)), "the set-time dialog opens")
        inside = h.wait_until(lambda: len(h.recorded(log)) > count and find("Message"), 10)
        h.check(bool(inside), "a countdown expires while the dialog is open")
        h.click(dx + 556 + 8, dy + 7 + 8)
        h.check(bool(h.wait_until(lambda: find("Message") is None, 5)),
                "the message window closes while the dialog is open")
        h.check(find("Set Time") is not None, "the dialog stays open")
        st = find("Set Time")
        if st:
            sx, sy, _, _ = h.geometry(st)
            h.click(sx + 170 + 18, sy + 168 + 18)  # Cancel
            h.wait_until(lambda: find("Set Time") is None, 5)

        h.click(mx + 298 + 8, my + 10 + 8)  # close
        h.check_ends(app, "close ends the program")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    h.finish()
