#!/usr/bin/env python3
"""Pasting from a real clipboard owner that answers once and exits (xclip -loops 1, like a
program that quits right after copying while no clipboard manager runs), by Ctrl+V and by a
middle click, into the actions dialog's message box and program box and into the message window.
The program stays alive and each box holds the pasted text, read back through the clipboard.
Then the maker's link opens the browser, which must see the environment the program was started
with and none of the settings the program made for its own Qt.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program and the
path of a screenshot of the message window with its pasted text.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as h  # noqa: E402

PROGRAM, SCREENSHOT = sys.argv[1], sys.argv[2]
OUR_QT_SETTINGS = ["QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORM", "QT_XCB_NO_MITSHM",
                   "QT_SCALE_FACTOR"]


def offer_once(selection, text):
    """Makes xclip the owner of the selection, answering one request and then exiting."""
    owner = subprocess.Popen(["xclip", "-verbose", "-selection", selection, "-loops", "1"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    owner.stdin.write(text)
    owner.stdin.close()
    # It owns the selection once it says it waits for requests.
    for line in owner.stdout:
        if "Waiting for" in line:
            break
    return owner


def gone(owner):
    try:
        owner.wait(timeout=5)
        return True
    except subprocess.TimeoutExpired:
        owner.kill()
        owner.wait()
        return False


def clipboard():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                       text=True, timeout=5)
    return r.stdout if r.returncode == 0 else None


def paste_into(app, box, focus_at, end_at, name):
    """Ctrl+V replaces the box's text, a middle click at the end adds to it; then the box's
    text is copied out (Ctrl+A, Ctrl+C) and compared."""
    by_key = f"{name} by Ctrl+V: tea ünïcødé € "
    by_middle = f"{name} by middle click"
    h.click(*focus_at)
    h.keys("ctrl+a")
    owner = offer_once("clipboard", by_key)
    h.keys("ctrl+v")
    h.check(gone(owner), f"{box}: the clipboard owner answered and exited")
    h.check(app.poll() is None, f"{box}: the program is alive after Ctrl+V")

    owner = offer_once("primary", by_middle)
    h.pointer(*end_at)
    h.run("xdotool", "click", "2")
    h.check(gone(owner), f"{box}: the selection owner answered and exited")
    h.check(app.poll() is None, f"{box}: the program is alive after the middle click")
    if app.poll() is not None:
        return

    h.keys("ctrl+a")
    h.keys("ctrl+c")
    want = by_key + by_middle
    got = h.wait_until(lambda: clipboard() == want and want, 5) or clipboard()
    h.check(got == want, f"{box} holds {want!r}: {got!r}")


def main():
    work, env = h.private_environment("tavorine-e2e-paste-")
    env_log = f"{work}/browser-env"
    recorder = f"{work}/bin/record-env"
    os.makedirs(os.path.dirname(recorder))
    with open(recorder, "w") as f:
        f.write(f"#!/bin/sh\nenv -0 > '{env_log}.part' && mv '{env_log}.part' '{env_log}'\n")
    os.chmod(recorder, 0o755)

    env.update({
        "HOME": work,
        "XDG_CONFIG_DIRS": f"{work}/config-dirs",
        "XDG_DATA_DIRS": f"{work}/data-dirs",
        "XDG_CURRENT_DESKTOP": "X-Generic",
        "BROWSER": recorder,
        "TAVORINE_E2E_MARK": "from the caller",
    })
    for name in OUR_QT_SETTINGS:
        env.pop(name, None)

    with h.running(PROGRAM, env, cwd=work) as (app, main_id):
        if main_id is None:
            return
        try:
            use(app, main_id, env_log)
        finally:
            if app.poll() is not None and app.returncode < 0:
                h.check(False, f"the program died by signal {-app.returncode}")


def use(app, main_id, env_log):
    mx, my, _, _ = h.geometry(main_id)

    # The actions dialog: the message box (switched on first) and the program box.
    act = h.open_by_click(*h.button((mx, my), h.ACTIONS), "Actions",  # "Set Actions"
                          "the actions dialog opens")
    if act is None:
        return
    ax, ay = h.message_instead_of_alarm(act)
    paste_into(app, "Memo1", (ax + 20 + 150, ay + 130 + 10),
               (ax + 20 + 250, ay + 130 + 75), "memo")
    if app.poll() is None:
        paste_into(app, "Edit1", (ax + 20 + 100, ay + 250 + 11),
                   (ax + 20 + 265, ay + 250 + 11), "edit")
    if app.poll() is not None:
        return
    h.click(ax + 155 + 18, ay + 410 + 18)  # the cross closes it
    h.wait_until(lambda: h.find_window("Actions") is None, 5)

    # A one-second countdown shows the message window.
    st = h.open_by_click(*h.button((mx, my), h.SET_TIME), "Set Time",  # "Set timer"
                         "the set-time dialog opens")
    if st is None:
        return
    sx, sy, _, _ = h.geometry(st)
    h.click(sx + 30 + 191 + 20, sy + 65 + 40 + 10)
    h.keys("ctrl+a")
    h.type_text("1")
    h.click(sx + 125 + 18, sy + 168 + 18)  # OK
    h.wait_until(lambda: h.find_window("Set Time") is None, 5)
    h.click(*h.button((mx, my), h.START))
    msg = h.wait_for_window("Message", 10)
    if not h.check(msg is not None, "the message window shows at the expiry"):
        return
    gx, gy, _, _ = h.geometry(msg)
    paste_into(app, "RichEdit1", (gx + 17 + 200, gy + 25 + 8),
               (gx + 17 + 550, gy + 25 + 48), "message")
    if app.poll() is not None:
        return
    h.shoot(SCREENSHOT, gx, gy, 599, 101, margin=0)
    h.click(gx + 556 + 8, gy + 7 + 8)  # its close button
    h.wait_until(lambda: h.find_window("Message") is None, 5)

    # The maker's link: the browser starts with the environment we were started with.
    h.click(mx + 75 + 97, my + 320 + 8)
    seen = h.wait_until(lambda: os.path.exists(env_log), 10)
    if h.check(bool(seen), "the link starts the browser"):
        with open(env_log) as f:
            entries = dict(e.split("=", 1) for e in f.read().split("\0") if "=" in e)
        h.check(entries.get("TAVORINE_E2E_MARK") == "from the caller",
                "the browser has the environment the program was started with")
        leaked = [n for n in OUR_QT_SETTINGS if n in entries]
        h.check(not leaked, f"none of the program's own Qt settings reach it: {leaked}")

    h.click(mx + 298 + 8, my + 10 + 8)  # close
    h.check_ends(app, "close ends the program")


if __name__ == "__main__":
    main()
    h.finish()
