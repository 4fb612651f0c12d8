#!/usr/bin/env python3
"""The X server goes away under the running program, as when the session ends: in every state
(idle, a dialog open, the message window shown, the alarm playing) the program ends by itself
within 5 s with a non-zero status and not by a signal, and nothing of a run in progress follows:
with "Shutdown Windows" and "Launch URL" ticked, the mock logind gets no call and the browser is
not started.

Each state gets an X server of its own, which the test ends. Run inside dbus-run-session (see
CMakeLists.txt). Arguments: the program and the window manager (openbox).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402


def reach_state(state, main):
    if state == "dialog open":
        d.open_dialog(main, d.SET_TIME, "Set Time")
    elif state == "message shown":
        d.choose_actions(main, message=True)
        d.set_countdown(main, 1)
        d.click(*d.button(main, d.START))
        d.check(d.wait_until(lambda: d.find("Message"), 8) is not None, "the message shows")
    elif state == "alarm playing":
        d.choose_actions(main, message=True, sound=True, shutdown=True,
                         url="https://example.test/after")
        d.set_countdown(main, 1)
        d.click(*d.button(main, d.START))
        # The message shows first; the five beeps of the built-in alarm follow it.
        d.check(d.wait_until(lambda: d.find("Message"), 8) is not None, "the alarm run began")
        time.sleep(1.0)


def one_state(program, wm_name, state, work):
    server = d.start_x()
    wm = d.start_window_manager(wm_name)
    env = d.program_environment(work)
    browser_log = f"{work}/browser.log"
    browser = f"{work}/record-url"
    with open(browser, "w") as f:
        f.write(f'#!/bin/sh\necho "$@" >> "{browser_log}"\n')
    os.chmod(browser, 0o755)
    env["BROWSER"] = browser
    mocks = []
    log = None
    if state == "alarm playing":
        address, log, mocks = d.start_mock_logind(work)
        env["DBUS_SYSTEM_BUS_ADDRESS"] = address
        assert address.startswith("unix:")
    app = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, text=True)
    try:
        main_id = d.wait_until(lambda: d.find("Tavorine"), 10)
        if not d.check(main_id is not None, f"{state}: main window appears"):
            return
        time.sleep(0.5)
        reach_state(state, d.position(main_id))
        d.check(app.poll() is None, f"{state}: the program runs before the X server goes")
        server.terminate()
        server.wait()
        try:
            rc = app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            rc = None
        d.check(rc is not None, f"{state}: the program ends by itself within 5 s")
        d.check(rc is not None and rc > 0, f"{state}: exit status {rc} is non-zero and no signal")
        if log is not None:
            calls = d.shutdown_calls(log)
            d.check(not calls, f"{state}: the mock logind got no call ({calls})")
        d.check(not os.path.exists(browser_log), f"{state}: no browser was started")
    finally:
        d.stop(app, server, wm)
        for p in mocks:
            p.terminate()
            p.wait()


def main():
    program, wm_name = sys.argv[1], sys.argv[2]
    for state in ("idle", "dialog open", "message shown", "alarm playing"):
        work = tempfile.mkdtemp(prefix="tavorine-e2e-display-loss-")
        try:
            one_state(program, wm_name, state, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    sys.exit(d.finish())
