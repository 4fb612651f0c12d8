"""Helpers of the end-to-end tests: a private desktop (openbox on the Xvfb the test runs in),
the program started on it with an environment that reaches nothing real, and the pointer,
keyboard, screen and windows seen through xdotool, xprop and ImageMagick.

Every wait here waits for a condition with a deadline; the only fixed pauses are the steps of a
drag, which pace the pointer as a hand would.
"""
import contextlib
import os
import subprocess
import sys
import tempfile
import time

failures = []

# The main window's client size, and the top-left corners of its 36 x 36 command buttons in it.
MAIN_W, MAIN_H = 351, 347
PLUS_MINUTE, ACTIONS, SET_TIME, START = (22, 272), (100, 272), (139, 272), (177, 272)
MINUS_MINUTE, PAUSE, STOP, STOPWATCH = (61, 272), (215, 272), (253, 272), (291, 272)
# Left insets of the top rows of a window's 60 x 60 rounded corner; the rows below have none.
INSETS = [25, 21, 18, 16, 14, 13, 12, 10, 9, 8, 7, 7, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1]


def check(ok, what):
    """Prints the check's outcome; a failed one is kept for finish()."""
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def finish():
    """Exits with 1 when any check failed."""
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        sys.exit(1)


def run(*args, check_rc=True):
    r = subprocess.run(args, capture_output=True, text=True)
    if check_rc and r.returncode != 0:
        raise RuntimeError(f"{args}: {r.returncode} {r.stderr}")
    return r.stdout


def wait_until(cond, timeout=5.0, step=0.05):
    """Polls cond until it gives a true value or the deadline passes; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = cond()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def steady(read, quiet=0.3, timeout=5.0, step=0.05):
    """Waits until read() gives the same value for `quiet` seconds; returns that value."""
    deadline = time.monotonic() + timeout
    value = read()
    since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(step)
        now = read()
        if now != value:
            value, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
    return value


# ---- the screen -----------------------------------------------------------------------------

def grab(x, y, w, h):
    """The screen's pixels in a rectangle, as rows of (r, g, b)."""
    data = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                           "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[tuple(data[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)]
            for r in range(h)]


def count(pixels, pred):
    return sum(1 for row in pixels for p in row if pred(p))


def is_red(p):
    return p[0] > 200 and p[1] < 60 and p[2] < 60


def shoot(path, x, y, w, h, margin=10):
    """Saves a rectangle of the screen with a margin of desktop around it."""
    run("import", "-window", "root", "-crop",
        f"{w + 2 * margin}x{h + 2 * margin}+{x - margin}+{y - margin}", "+repage", path)


def paint_desktop(colour):
    """Fills the root window with one colour (as "#rrggbb") and waits until it shows."""
    subprocess.run(["display", "-window", "root", "-size", "8x8", f"xc:{colour}"],
                   capture_output=True, timeout=10)
    rgb = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    wait_until(lambda: grab(0, 0, 1, 1)[0][0] == rgb, 3)


# ---- windows --------------------------------------------------------------------------------

def find_window(name="Tavorine"):
    """The id of the mapped window with exactly this title, or None."""
    out = run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check_rc=False)
    ids = out.split()
    return ids[0] if ids else None


def geometry(wid):
    """A window's client area on the screen: x, y, width, height."""
    values = {}
    for line in run("xdotool", "getwindowgeometry", "--shell", wid).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def settled_geometry(wid):
    """The window's geometry once the window manager has stopped moving it."""
    return steady(lambda: geometry(wid))


def wait_for_window(name="Tavorine", timeout=10):
    """Waits for a window to be mapped and placed; returns its id or None."""
    wid = wait_until(lambda: find_window(name), timeout)
    if wid:
        settled_geometry(wid)
    return wid


def active_window():
    """The window the window manager has made active (None without a window manager)."""
    out = run("xdotool", "getactivewindow", check_rc=False).split()
    return out[0] if out else None


def window_manager_running():
    return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check_rc=False)


def wait_active(wid, timeout=5):
    """Waits until the window manager has given the window the focus, so keys reach it."""
    return wait_until(lambda: active_window() == wid, timeout)


def open_by_click(x, y, name, what=None):
    """Clicks at x, y and waits for the window `name` to be mapped, placed and given the focus
    (by the window manager; without one, nothing is made active and the program gives the X
    focus itself); returns its id, or None after a failed check."""
    click(x, y)
    wid = wait_for_window(name, 5)
    if check(wid is not None, what or f"{name} opens") and window_manager_running():
        wait_active(wid)
    return wid


def wm_state(wid, prop="WM_STATE"):
    """A window's state property as xprop prints it (WM_STATE, or _NET_WM_STATE for the
    window manager's flags)."""
    return run("xprop", "-id", wid, prop, check_rc=False)


def stacking():
    """The managed windows, bottom to top."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check_rc=False)
    return [int(w.strip(","), 16) for w in out.split() if w.startswith("0x")]


def above(upper, lower):
    order = stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


# ---- the program's windows by their integer ids ------------------------------------------------

def find(name):
    """The id of the mapped window with exactly this title as a number, or None."""
    wid = find_window(name)
    return int(wid) if wid else None


def position(wid):
    """The top-left corner of a window's client area on the screen."""
    x, y, _, _ = geometry(str(wid))
    return x, y


def prop(wid, name):
    return run("xprop", "-id", str(wid), name, check_rc=False)


def transient_for(wid):
    """The window WM_TRANSIENT_FOR names, or None."""
    words = prop(wid, "WM_TRANSIENT_FOR").split()
    return int(words[-1], 16) if words and words[-1].startswith("0x") else None


def taskbar_entry(wid):
    """Whether a taskbar lists the window: it does unless the window asks to be skipped or is a
    dialog transient for another window (the rule of the common task lists)."""
    state = prop(wid, "_NET_WM_STATE")
    if "_NET_WM_STATE_SKIP_TASKBAR" in state:
        return False
    kind = prop(wid, "_NET_WM_WINDOW_TYPE")
    return not ("_NET_WM_WINDOW_TYPE_DIALOG" in kind and transient_for(wid) is not None)


def active():
    wid = active_window()
    return int(wid) if wid else None


def recorded(path):
    """The lines a recording handler wrote to `path`, none while it has written nothing."""
    try:
        with open(path) as f:
            return [line.rstrip("\n") for line in f]
    except FileNotFoundError:
        return []


def button(origin, at):
    """The middle of a 36 x 36 command button whose top left is `at` in the window whose
    top-left corner is `origin` (START and its neighbours for the main window)."""
    return origin[0] + at[0] + 18, origin[1] + at[1] + 18


def lit(x, y):
    """Whether the visible lower part of a command button at (x, y) on the screen is red."""
    return count(grab(x, y + 20, 36, 14), is_red) > 20


def open_dialog(main, at, name):
    """Opens a dialog from its command button; returns once the dialog has the focus."""
    click(*button(main, at))
    wid = wait_until(lambda: find(name), 5)
    check(wid is not None and bool(wait_until(lambda: active() == wid, 5)),
          f"{name} opens and takes the focus")
    return wid


def closes(name):
    return bool(wait_until(lambda: find(name) is None, 5))


def set_countdown(main, seconds):
    """Sets the countdown through the set-time dialog of the main window at `main`."""
    st = open_dialog(main, SET_TIME, "Set Time")
    sx, sy = position(st)
    click(sx + 30 + 191 + 20, sy + 65 + 40 + 10)  # the seconds box
    keys("ctrl+a", *str(seconds))
    click(sx + 125 + 18, sy + 168 + 18)  # OK
    check(closes("Set Time"), "OK closes the set-time dialog")


def choose_actions(main, message=True, sound=False, shutdown=False, url=None):
    """Ticks the wanted actions in the actions dialog (sound is ticked at start, the rest not)."""
    ad = open_dialog(main, ACTIONS, "Actions")
    ax, ay = position(ad)
    for wanted, default, y in ((sound, True, 35), (message, False, 110), (shutdown, False, 280),
                               (url is not None, False, 347)):
        if wanted != default:
            click(ax + 20 + 7, ay + y + 8)
    if url is not None:
        click(ax + 20 + 150, ay + 365 + 11)
        keys("ctrl+a")
        type_text(url)
    click(ax + 155 + 18, ay + 410 + 18)  # the cross keeps every change
    check(closes("Actions"), "the cross closes the actions dialog")


def program_environment(work):
    return private_environment(work=work)[1]


# ---- pointer and keyboard -------------------------------------------------------------------

_screen_sizes = {}


def screen_size():
    """The screen's width and height in pixels."""
    display = os.environ.get("DISPLAY")
    if display not in _screen_sizes:
        w, h = run("xdotool", "getdisplaygeometry").split()
        _screen_sizes[display] = int(w), int(h)
    return _screen_sizes[display]


def pointer_at():
    """Where the pointer is on the screen."""
    values = dict(line.partition("=")[::2]
                  for line in run("xdotool", "getmouselocation", "--shell").splitlines())
    return int(values["X"]), int(values["Y"])


def pointer(x, y):
    """Moves the pointer and waits until the server has it there. A point off the screen is
    where the server stops the pointer: at the screen's edge."""
    w, h = screen_size()
    there = (min(max(x, 0), w - 1), min(max(y, 0), h - 1))
    # xdotool's own --sync waits for the pointer to move, and so sits out its whole timeout when
    # the pointer is already there.
    if pointer_at() == there:
        return
    run("xdotool", "mousemove", str(x), str(y))
    wait_until(lambda: pointer_at() == there, 5)


def click(x, y):
    pointer(x, y)
    run("xdotool", "click", "1")


def drag(x, y, dx, dy, wid=None, started=None):
    """Drags with the left button in eight steps; with a window id, waits until it stops moving.
    Given started, waits after the press until started() says the drag took (a compositor's
    move, say) and returns whether it did."""
    pointer(x, y)
    run("xdotool", "mousedown", "1")
    took = bool(wait_until(started)) if started else True
    steps = 8
    for i in range(1, steps + 1):
        pointer(x + dx * i // steps, y + dy * i // steps)
        time.sleep(0.02)
    # Held still a moment before letting go, as a hand does.
    time.sleep(0.1)
    run("xdotool", "mouseup", "1")
    if wid:
        settled_geometry(wid)
    return took


def keys(*names):
    run("xdotool", "key", "--clearmodifiers", "--delay", "40", *names)


def type_text(text):
    run("xdotool", "type", "--delay", "5", text)


# ---- the program ----------------------------------------------------------------------------

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def message_instead_of_alarm(actions):
    """In the actions dialog: switches the alarm sound off and the message on, so that a
    countdown ends in the message window and quietly."""
    x, y, _, _ = geometry(actions)
    click(x + 20 + 7, y + 35 + 8)   # untick "Sound alarm"
    click(x + 20 + 7, y + 110 + 8)  # tick "Show Message"
    return x, y


def private_environment(prefix="tavorine-e2e-", work=None):
    """A work folder (a new one unless given) and an environment for the program in which nothing
    reaches a real system bus, browser, sound device or the user's settings."""
    work = work or tempfile.mkdtemp(prefix=prefix)
    env = dict(os.environ)
    env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={work}/no-system-bus"
    assert env["DBUS_SYSTEM_BUS_ADDRESS"].startswith(f"unix:path={work}/")
    env["BROWSER"] = "/bin/true"
    env["XDG_CONFIG_HOME"] = f"{work}/config"
    env["XDG_DATA_HOME"] = f"{work}/data"
    env["SDL_AUDIODRIVER"] = "dummy"
    # The program picks xcb by itself when a display is there.
    env.pop("QT_QPA_PLATFORM", None)
    return work, env


def start_mock_logind(work):
    """A private bus with python-dbusmock's logind on it, logging every call it gets to
    <work>/logind.log; returns the bus address, the log and the processes to stop."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    bus.stdout.close()
    env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=address)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    log = f"{work}/logind.log"
    mock = subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template",
                             "logind", "-l", log], env=env, stdout=subprocess.DEVNULL)
    answers = lambda: subprocess.run(
        ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.login1",
         "/org/freedesktop/login1", "org.freedesktop.DBus.Peer.Ping"],
        capture_output=True).returncode == 0
    check(bool(wait_until(answers, 20)), "the mock logind answers")
    return address, log, [mock, bus]


def shutdown_calls(log):
    """The power-off, restart and log-off calls in a mock logind's log."""
    with open(log) as f:
        return [line for line in f if "PowerOff" in line or "Reboot" in line
                or "Terminate" in line]


def start_x():
    """Starts an X server of its own (a 1024 x 768 screen) and points DISPLAY at it; returns the
    server. The server picks a free display number itself, so servers started side by side never
    share one. It does not reset when its last client goes, as a desktop's never does (its window
    manager stays): without that, the short-lived helpers' comings and goings would make it
    refuse the program while it resets."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.wait()
        raise RuntimeError("Xvfb did not start")
    os.environ["DISPLAY"] = f":{number}"
    return server


WINDOW_MANAGERS = {
    "openbox": ["openbox"],
    "xfwm4": ["xfwm4", "--compositor=off"],
}


def start_window_manager(name="openbox"):
    """Starts a window manager (openbox unless named) and waits until it has taken over the
    screen."""
    wm = subprocess.Popen(WINDOW_MANAGERS[name], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, env=dict(os.environ, NO_AT_BRIDGE="1"))
    wait_until(window_manager_running, 10)
    return wm


@contextlib.contextmanager
def window_manager():
    """Openbox for the length of the block, for scripts that start the program more than once
    on the same desktop."""
    wm = start_window_manager()
    try:
        yield wm
    finally:
        wm.terminate()
        wm.wait()


def check_ends(app, what, timeout=5):
    """Checks that the program ends by itself, with exit code 0, within the timeout."""
    try:
        return check(app.wait(timeout=timeout) == 0, what)
    except subprocess.TimeoutExpired:
        return check(False, f"{what} within {timeout} s")


def stop(app, *servers):
    """Ends the program at once and the servers (window manager, X server; None for none)
    politely."""
    if app.poll() is None:
        app.kill()
    app.wait()
    for server in servers:
        if server is not None:
            if server.poll() is None:
                server.terminate()
            server.wait()


@contextlib.contextmanager
def running(program, env, with_wm=True, desktop="#3a3f44", cwd=None):
    """Starts a window manager (unless told not to: for none, or when one already runs), paints
    the desktop one colour, parks the pointer in a corner and starts the program; yields the
    process and its main window's id (None, and a failed check, when no window came); stops
    both at the end."""
    wm = start_window_manager() if with_wm else None
    paint_desktop(desktop)
    pointer(5, 5)
    app = subprocess.Popen([program], env=env, cwd=cwd)
    try:
        wid = wait_for_window()
        check(wid is not None, "main window appears")
        yield app, wid
    finally:
        stop(app, wm)
