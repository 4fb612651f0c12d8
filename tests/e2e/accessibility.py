#!/usr/bin/env python3
"""The program as a screen reader sees it, through the AT-SPI registry: named push buttons whose
actions do what a click does, the digits as text, the set-time dialog's boxes named by their
labels. A screen reader's action call returns at once, even when it opens a modal dialog. Tab
moves the focus along the command bar, the link and the glyphs, and the reader hears each name;
the digits' description says what the timer is doing, one event per change and none per tick.

Run on an X server of its own and inside dbus-run-session (on_own_display.py, see CMakeLists.txt). Arguments: the program, and
optionally a file where the accessible trees are written.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (check, check_ends, find_window, finish, geometry, grab,  # noqa: E402
                     keys, private_environment, running, wait_active, wait_until)

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

PROGRAM = sys.argv[1]
TREE_FILE = sys.argv[2] if len(sys.argv) > 2 else None

COMMANDS = ["Increase time", "Decrease time", "Set Actions", "Set timer", "Start timer",
            "Pause timer", "Stop and reset timer", "Stopwatch", "Close", "Minimise"]


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tavorine" and app.childCount > 0:
            return app
    return None


def descendants(root):
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def window(app, name):
    for child in app:
        if child is not None and child.name == name and \
                child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def actions(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def text(node):
    t = node.queryText()
    return t.getText(0, -1)


def act(node, name):
    a = node.queryAction()
    a.doAction([a.getName(i) for i in range(a.nActions)].index(name))


def listen_for_names():
    """Collects the names that objects announce as changed, as a screen reader hears them."""
    heard = []

    def on_event(event):
        if event.source is not None:
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    return heard


def listen(kind, what):
    """Collects what(event) for each event of `kind` (an AT-SPI event name)."""
    heard = []

    def on_event(event):
        value = what(event)
        if value is not None:
            heard.append(value)

    pyatspi.Registry.registerEventListener(on_event, kind)
    return heard


def heard_steady(heard, expected_len, timeout=3):
    """Pumps events until `heard` holds expected_len items, then a little longer, so that an
    extra event would show; returns a copy."""
    wait_until(lambda: pump() or len(heard) >= expected_len, timeout)
    end = time.monotonic() + 0.5
    while time.monotonic() < end:
        pump()
        time.sleep(0.05)
    return list(heard)


def pump():
    """Delivers the events that have come in."""
    while GLib.MainContext.default().iteration(False):
        pass
    return False


def dump(node, depth=0):
    """One line per object, as a screen reader sees it."""
    parts = [f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}"]
    try:
        parts.append(f"text={text(node)!r}")
    except NotImplementedError:
        pass
    names = actions(node)
    if names:
        parts.append(f"actions={names}")
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        parts.append("(hidden)")
    lines = [" ".join(parts)]
    for child in node:
        if child is not None:
            lines += dump(child, depth + 1)
    return lines


def main():
    _, env = private_environment()
    # Qt's bridge speaks to the registry of this session from the start.
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    trees = []
    with running(PROGRAM, env) as (app, wid):
        try:
            inspect(app, wid, trees)
        finally:
            print("\n".join(trees), flush=True)
            if TREE_FILE:
                with open(TREE_FILE, "w") as f:
                    f.write("\n".join(trees) + "\n")


def inspect(app, wid, trees):
    """Walks the program through the registry, adding what the reader sees to trees."""
    acc = wait_until(find_app, 10)
    if not check(wid is not None and acc is not None, "the program registers with AT-SPI"):
        return
    main = wait_until(lambda: window(acc, "Tavorine"), 5)
    if not check(main is not None and main.getRole() == pyatspi.ROLE_FRAME,
                 "the main window is a frame named Tavorine"):
        return
    trees += ["main window:"] + dump(main)

    buttons = {name: find(main, pyatspi.ROLE_PUSH_BUTTON, name) for name in COMMANDS}
    missing = [n for n, b in buttons.items() if b is None]
    check(not missing, f"every command is a push button named by what it does {missing}")
    if missing:
        return
    check(all(actions(b)[:1] == ["Press"] for b in buttons.values()),
          "each one's first action is Press")
    check(actions(buttons["Increase time"])[1:] == ["Increase by an hour"] and
          actions(buttons["Decrease time"])[1:] == ["Decrease by an hour"],
          "increase and decrease offer the hour step as a second action")
    digits = find(main, pyatspi.ROLE_LABEL, "00:00:00")
    count = find(main, pyatspi.ROLE_LABEL, "000000")
    if not check(digits is not None and count is not None,
                 "the big digits and the six-digit count are text"):
        return

    x, y, _, _ = geometry(wid)
    area = (x + 29 + 13, y + 32 + 85, 264, 74)
    zero = grab(*area)

    # "Set timer" opens the modal dialog, yet the reader's call comes back at once.
    start = time.monotonic()
    try:
        act(buttons["Set timer"], "Press")
        answer = "returned"
    except GLib.GError as e:
        answer = f"failed: {e.message}"
    took = time.monotonic() - start
    check(answer == "returned" and took < 1.0,
          f"the Set timer action returns within 1 s ({answer} after {took:.3f} s)")
    dialog = wait_until(lambda: window(acc, "Set Time"), 5)
    if not check(dialog is not None and dialog.getRole() == pyatspi.ROLE_DIALOG,
                 "the set-time dialog it opened is showing"):
        return
    check(find_window("Set Time") is not None, "and is on screen")
    trees += ["", "set-time dialog:"] + dump(dialog)

    boxes = {n: find(dialog, pyatspi.ROLE_TEXT, n) for n in ("Hour", "Minutes", "Seconds")}
    if not check(all(boxes.values()), "the boxes are named Hour, Minutes and Seconds"):
        return
    boxes["Seconds"].queryEditableText().setTextContents("5")
    ok = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
    check(ok is not None and find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel") is not None
          and find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Close") is not None,
          "the dialog's buttons are OK, Cancel and Close")
    act(ok, "Press")
    check(bool(wait_until(lambda: find_window("Set Time") is None, 5)),
          "OK closes the dialog")
    check(bool(wait_until(lambda: text(digits) == "00:00:05", 3)),
          f"the digits read 00:00:05 ({text(digits)})")

    # The hour step and a minute less, then start: the digits count down on screen.
    act(buttons["Increase time"], "Increase by an hour")
    act(buttons["Decrease time"], "Press")
    check(bool(wait_until(lambda: text(digits) == "00:59:05", 3)),
          f"an hour more and a minute less read 00:59:05 ({text(digits)})")
    check(bool(wait_until(lambda: text(count) == "003545", 3)),
          f"the count reads 003545 ({text(count)})")
    set_on_screen = grab(*area)
    check(set_on_screen != zero, "the set time shows on screen")
    heard = listen_for_names()
    act(buttons["Start timer"], "Press")
    check(bool(wait_until(lambda: grab(*area) != set_on_screen, 4)),
          "the digits count on screen")
    check(bool(wait_until(lambda: text(digits) not in ("00:59:05", ""), 3)),
          f"and their text follows ({text(digits)})")
    check(bool(wait_until(lambda: pump() or any(n.startswith("00:59:0") for n in heard), 3)),
          f"a reader hears the digits change ({heard[:3]})")
    trees += ["", "main window, counting:"] + dump(main)

    focus_by_tab(wid, buttons)
    timer_states(acc, main, buttons, digits)

    act(buttons["Close"], "Press")
    check_ends(app, "the Close action ends the program")


def focus_by_tab(wid, buttons):
    """Tab round the main window: the reader hears each stop's name as the focus reaches it."""
    focused = listen("object:state-changed:focused",
                     lambda e: e.source.name if e.detail1 == 1 and e.source is not None else None)
    if not check(bool(wait_active(wid)), "the main window has the focus"):
        return
    bar = [n for n in COMMANDS if n not in ("Close", "Minimise")]
    order = bar + [find_link_name(buttons), "Minimise", "Close", "Increase time"]
    keys(*["Tab"] * len(order))
    got = heard_steady(focused, len(order))
    check(got == order, f"a focus event names each stop as Tab reaches it: {got}")


def find_link_name(buttons):
    """The link's name: the maker's address, the text it shows."""
    main = buttons["Close"].parent
    while main is not None and main.getRole() != pyatspi.ROLE_FRAME:
        main = main.parent
    for node in descendants(main):
        if node.getRole() == pyatspi.ROLE_LINK:
            return node.name
    return None


def timer_states(acc, main, buttons, digits):
    """The digits' description through pause, stopwatch, stop, a countdown and its expiry."""
    check(digits.description == "counting down",
          f"counting, the digits are described as counting down ({digits.description!r})")
    # The event names the object; its description is read as the event is taken, so each
    # command waits for the events before it to be taken.
    said = listen("object:property-change:accessible-description",
                  lambda e: e.source.description if e.source is not None else None)
    act(buttons["Pause timer"], "Press")
    wait_until(lambda: pump() or said, 3)
    act(buttons["Stopwatch"], "Press")
    # Its ticks say nothing new.
    wait_until(lambda: pump() or text(digits) not in ("00:00:00", "00:00:01"), 4)
    act(buttons["Stop and reset timer"], "Press")
    wait_until(lambda: pump() or len(said) >= 3, 3)
    # A countdown of one second, to its expiry.
    act(buttons["Increase time"], "Press")
    act(buttons["Decrease time"], "Press")
    act(buttons["Set timer"], "Press")
    dialog = wait_until(lambda: window(acc, "Set Time"), 5)
    if not check(dialog is not None, "the set-time dialog opens again"):
        return
    for name, value in (("Hour", "0"), ("Minutes", "0"), ("Seconds", "1")):
        find(dialog, pyatspi.ROLE_TEXT, name).queryEditableText().setTextContents(value)
    act(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    wait_until(lambda: find_window("Set Time") is None, 5)
    check(bool(wait_until(lambda: text(digits) == "00:00:01", 3)), "one second is set")
    act(buttons["Start timer"], "Press")
    got = heard_steady(said, 5, timeout=8)
    expected = ["paused", "stopwatch", "stopped", "counting down", "time is up"]
    check(got == expected, f"one description event per change, none per tick: {got}")
    check(digits.description == "time is up", "at zero the digits say time is up")
    check(text(digits) == "00:00:00", "and read 00:00:00")


if __name__ == "__main__":
    main()
    finish()
