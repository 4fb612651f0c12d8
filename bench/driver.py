#!/usr/bin/env python3
"""Measures Tavorine as a user meets it, beside its peers, and prints one table.

Runs inside an X server (xvfb-run -a) and a private session bus (dbus-run-session); starts the
window manager itself. Every program is measured by the same code in the same run:
  - launch to first visible frame (bench_first_frame polls the screen every 2 ms),
  - resident memory (VmRSS) and the count of shared libraries mapped 2 s after start,
  - CPU time and wake-ups (voluntary context switches of all threads) per second, idle, while
    counting down and while the stopwatch runs, each over a window of WINDOW seconds,
Tavorine and the bare Qt window (the floor) are launched in turn (ABAB...), so that both meet the
same load, and Tavorine's figures are also given against the floor's of the same round; LAUNCHES
more rounds of launches alone, in turn, steady the launch figures against the machine's noise;
the program built with its main window alone joins those rounds, to part what the main window
costs by itself from what the windows hidden at start add. For
Tavorine also the expiry accuracy and the built-in alarm's CPU time (in-process
benchmarks, offscreen).

  driver.py --build BUILD_DIR [--runs 7] [--launches 21] [--window 10] [--long] [--only NAME,...]
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")

# Tavorine's main window, window-relative centres of the buttons, where the end-to-end tests
# have them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import PLUS_MINUTE, START, STOPWATCH as _STOPWATCH, button  # noqa: E402

INCREASE_TIME = button((0, 0), PLUS_MINUTE)
START_TIMER = button((0, 0), START)
STOPWATCH = button((0, 0), _STOPWATCH)


def log(*args):
    print(*args, file=sys.stderr, flush=True)


# ---- process figures ------------------------------------------------------------------------


def tasks(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except OSError:
        return []


def counters(pid):
    """Per thread: {tid: (cpu seconds from schedstat, voluntary switches)}, and the process's
    utime+stime from stat in seconds."""
    threads = {}
    for t in tasks(pid):
        try:
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                run_ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{t}/status") as f:
                switches = next(int(line.split()[1]) for line in f
                                if line.startswith("voluntary_ctxt_switches:"))
            threads[t] = (run_ns / 1e9, switches)
        except (OSError, StopIteration):
            pass  # a thread that ended meanwhile
    ticks = 0
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
            ticks = int(fields[11]) + int(fields[12])  # utime, stime
    except OSError:
        pass
    return threads, ticks / CLK_TCK


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def mapped_libraries(pid):
    """The shared objects (files named *.so*) mapped into the process."""
    libs = set()
    try:
        with open(f"/proc/{pid}/maps") as f:
            for line in f:
                parts = line.split(None, 5)
                if len(parts) == 6 and ".so" in os.path.basename(parts[5]):
                    libs.add(parts[5].strip())
    except OSError:
        return None
    return len(libs)


def rates(pid, seconds):
    """CPU % of a core and wake-ups per second over the next `seconds`. Counted per thread, so a
    thread that ends during the window takes none of the others' figures with it (its own last
    part is lost); a thread that starts counts in full."""
    t0 = time.monotonic()
    before, ticks0 = counters(pid)
    time.sleep(seconds)
    after, ticks1 = counters(pid)
    wall = time.monotonic() - t0
    cpu = sum(v[0] - before.get(t, (0, 0))[0] for t, v in after.items())
    wake = sum(v[1] - before.get(t, (0, 0))[1] for t, v in after.items())
    return {
        "cpu": 100.0 * cpu / wall,
        "cpu_ticks": 100.0 * (ticks1 - ticks0) / wall,
        "wake": wake / wall,
        "threads": len(after),
    }


# ---- X ----------------------------------------------------------------------------------------


def x(*cmd, check=False):
    return subprocess.run(cmd, capture_output=True, text=True, check=check).stdout


def wait_for_wm(timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if "window id" in x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            return True
        time.sleep(0.05)
    return False


def client_windows():
    out = x("xprop", "-root", "_NET_CLIENT_LIST")
    return re.findall(r"0x[0-9a-f]+", out)


def wait_no_clients(timeout=5):
    end = time.monotonic() + timeout
    while client_windows() and time.monotonic() < end:
        time.sleep(0.05)


def click(window, pos):
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(pos[0]), str(pos[1]),
                    "click", "1"], check=False)


# ---- programs ---------------------------------------------------------------------------------


class Program:
    def __init__(self, name, cmd, env=None, counting=None, stopwatch=None, note=""):
        self.name = name
        self.cmd = cmd
        self.env = env or {}
        self.counting = counting  # starts a countdown, given the window id
        self.stopwatch = stopwatch  # starts the stopwatch
        self.note = note
        self.results = {}

    def add(self, key, value):
        if value is not None:
            self.results.setdefault(key, []).append(value)


def ours_counting(window):
    click(window, INCREASE_TIME)  # one minute
    time.sleep(0.2)
    click(window, START_TIMER)


def ours_stopwatch(window):
    click(window, STOPWATCH)


def kill(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    end = time.monotonic() + 3
    while time.monotonic() < end:
        try:
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done:
                return
        except ChildProcessError:
            return
        time.sleep(0.02)
    try:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass


def reap_orphans():
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        pass


def launch(poller, program, env, logfile, timeout_ms):
    wait_no_clients()
    start = time.monotonic()
    out = subprocess.run([poller, "--timeout", str(timeout_ms), "--log", logfile, "--"]
                         + program.cmd, capture_output=True, text=True,
                         env={**env, **program.env}).stdout
    m = re.search(r"pid=(\d+) window=(\d+) mapped_ms=(\S+) frame_ms=(\S+)", out)
    if not m:
        raise RuntimeError(f"{program.name}: poller said {out!r}")
    pid, window = int(m.group(1)), int(m.group(2))
    mapped, frame = float(m.group(3)), float(m.group(4))
    return start, pid, window, (mapped if mapped >= 0 else None), (frame if frame >= 0 else None)


def sleep_until(t):
    d = t - time.monotonic()
    if d > 0:
        time.sleep(d)


def warm_up(poller, program, env, tmp):
    """One launch that is not counted: it fills the disk cache and the program's caches, as any
    launch after the first one a user makes. Returns the window timeout for the counted ones."""
    logfile = os.path.join(tmp, program.name.replace(" ", "_") + ".log")
    start, pid, window, mapped, frame = launch(poller, program, env, logfile, 15000)
    time.sleep(1)
    kill(pid)
    if frame is None:
        program.note = program.note or "no window appeared"
        return 3000  # no window of its own to wait for
    return 15000


def measure_once(poller, program, env, tmp, window_s, timeout_ms, r):
    logfile = os.path.join(tmp, program.name.replace(" ", "_") + ".log")
    start, pid, window, mapped, frame = launch(poller, program, env, logfile, timeout_ms)
    program.add("frame", frame)
    program.add("mapped", mapped)
    sleep_until(start + 2.0)
    program.add("rss", rss_mb(pid))
    program.add("libs", mapped_libraries(pid))
    sleep_until(start + 2.5)
    program.add("idle", rates(pid, window_s))
    if program.counting and window:
        program.counting(window)
        time.sleep(1)
        program.add("count", rates(pid, window_s))
    if program.stopwatch and window:
        program.stopwatch(window)
        time.sleep(1)
        program.add("stopwatch", rates(pid, window_s))
    alive = os.path.exists(f"/proc/{pid}")
    kill(pid)
    reap_orphans()
    log(f"  {program.name} run {r + 1}: frame {frame} ms, mapped {mapped} ms,"
        f" rss {program.results.get('rss', [None])[-1]} MB{'' if alive else ' (exited)'}")


def measure(poller, programs, env, tmp, runs, window_s):
    """The programs' launches in turn, round after round."""
    timeouts = [warm_up(poller, p, env, tmp) for p in programs]
    for r in range(runs):
        for p, timeout_ms in zip(programs, timeouts):
            measure_once(poller, p, env, tmp, window_s, timeout_ms, r)


def measure_launches(poller, programs, env, tmp, rounds):
    """Launches alone, in turn: each program is started, its memory read at 2 s, and ended. A
    round counts only when every program showed its window, so the rounds stay paired; besides
    the launch rows, these rounds alone give "launch_frame" and "launch_rss"."""
    for r in range(rounds):
        got = []
        for p in programs:
            logfile = os.path.join(tmp, p.name.replace(" ", "_") + ".log")
            start, pid, _, mapped, frame = launch(poller, p, env, logfile, 15000)
            sleep_until(start + 2.0)
            rss = rss_mb(pid)
            kill(pid)
            reap_orphans()
            got.append((p, mapped, frame, rss))
        if all(None not in values for _, *values in got):
            for p, mapped, frame, rss in got:
                p.add("frame", frame)
                p.add("mapped", mapped)
                p.add("launch_frame", frame)
                p.add("launch_rss", rss)
    log("  " + ", ".join(f"{p.name}: {len(p.results.get('frame', []))} launches"
                         for p in programs))


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return tuple(float(v) for v in f.read().split()[:3])
    except OSError:
        return None


def long_rss(poller, program, env, tmp):
    """Resident memory after ten minutes of the stopwatch."""
    logfile = os.path.join(tmp, "long.log")
    start, pid, window, _, _ = launch(poller, program, env, logfile, 15000)
    sleep_until(start + 2.0)
    program.stopwatch(window)
    time.sleep(600)
    program.add("rss_long", rss_mb(pid))
    kill(pid)


# ---- in-process benchmarks ---------------------------------------------------------------------


def run_expiry(build, seconds, runs):
    out = subprocess.run([os.path.join(build, "bench", "bench_expiry"), str(seconds), str(runs)],
                         capture_output=True, text=True).stdout
    m = re.search(r"median_ms=(\S+) min_ms=(\S+) max_ms=(\S+)", out)
    return tuple(float(v) for v in m.groups()) if m else None


def run_alarm(build, runs):
    out = subprocess.run([os.path.join(build, "bench", "bench_alarm_cpu"), str(runs)],
                         capture_output=True, text=True).stdout
    m = re.search(r"\| ours[^|]*\|\s*\d+\s*\|\s*\S+\s*\|\s*(\S+)\s*\|\s*(\S+)-\s*(\S+)\s*\|", out)
    return out, (tuple(float(v) for v in m.groups()) if m else None)


# ---- the table ---------------------------------------------------------------------------------


def spread(values, fmt="{:.1f}"):
    if not values:
        return "n/a"
    med = statistics.median(values)
    return f"{fmt.format(med)} ({fmt.format(min(values))}–{fmt.format(max(values))})"


def rate_cell(samples, key, fmt):
    if not samples:
        return "n/a"
    return spread([s[key] for s in samples], fmt)


def paired(ours, floor, key, field=None):
    """Tavorine's figure and the floor's of the same round, for every round both have."""
    def value(sample):
        return sample[field] if field and sample is not None else sample
    a, b = ours.results.get(key, []), floor.results.get(key, [])
    return [(value(x), value(y)) for x, y in zip(a, b) if x is not None and y is not None]


def ratio(x, y):
    return x / y if y else float("nan")


def difference(x, y):
    return x - y


def print_against_floor(ours, floor):
    """Tavorine against the bare Qt window launched just after it: per round, then the median
    (min–max) over the rounds."""
    def row(label, pairs, combine, fmt, goal):
        values = [combine(x, y) for x, y in pairs]
        medians = (statistics.median(x for x, _ in pairs), statistics.median(y for _, y in pairs))\
            if pairs else (None, None)
        cells = [spread(values, fmt)] + ["n/a" if m is None else f"{m:.2f}" for m in medians]
        print("| " + " | ".join([label] + cells + [goal]) + " |")

    print("Tavorine against the bare Qt window, launched in turn (same rounds):\n")
    print("| figure | Tavorine against floor | Tavorine | floor | goal |")
    print("|---|---|---|---|---|")
    row("launch to first frame, ratio", paired(ours, floor, "frame"), ratio, "{:.2f}", "≤ 1.10")
    row("resident memory at 2 s, MB more", paired(ours, floor, "rss"), difference, "{:+.1f}",
        "≤ +2.0")
    row("shared libraries mapped at 2 s, more", paired(ours, floor, "libs"), difference, "{:+.0f}",
        "≤ +8")
    # The floor's label changes every second, as Tavorine's clock line does when idle.
    row("idle wake-ups per s, ratio to the floor's", paired(ours, floor, "idle", "wake"), ratio,
        "{:.2f}", "Tavorine ≤ 1.1")
    print()


def print_parts(ours, alone, floor):
    """Tavorine and its main window alone against the floor, in the rounds of launches alone."""
    def cell(program, key, combine, fmt):
        return spread([combine(x, y) for x, y in paired(program, floor, key)], fmt)

    print("The main window alone (the three windows hidden at start not made) against the floor,"
          " in the rounds of launches alone:\n")
    print("| figure | Tavorine against floor | main window alone against floor |")
    print("|---|---|---|")
    for label, key, combine, fmt in (
            ("launch to first frame, ratio", "launch_frame", ratio, "{:.2f}"),
            ("resident memory at 2 s, MB more", "launch_rss", difference, "{:+.1f}")):
        print(f"| {label} | {cell(ours, key, combine, fmt)} | {cell(alone, key, combine, fmt)} |")
    print()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--launches", type=int, default=21)
    ap.add_argument("--window", type=float, default=10.0)
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--only", default="")
    args = ap.parse_args()

    # Programs that outlive their poller become our children, so they can be waited for.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER

    build = os.path.abspath(args.build)
    poller = os.path.join(build, "bench", "bench_first_frame")
    tmp = tempfile.mkdtemp(prefix="tavorine-bench-")
    env = dict(os.environ)
    # A system bus that is not there: nothing measured here may reach the machine's own.
    env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={tmp}/absent/system_bus_socket"
    for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[var] = os.path.join(tmp, var.lower())
        os.makedirs(env[var], exist_ok=True)
    env.pop("QT_QPA_PLATFORM", None)

    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if not wait_for_wm():
        sys.exit("the window manager did not come up")

    ours = Program("Tavorine", [os.path.join(build, "src", "app", "tavorine")],
                   counting=ours_counting, stopwatch=ours_stopwatch)
    floor = Program("floor (bare Qt)", [os.path.join(build, "bench", "bench_floor_window")],
                    note="its label counts every second: idle is its counting")
    alone = Program("main window alone", [os.path.join(build, "bench",
                                                       "bench_main_window_alone")])
    programs = [
        ours,
        floor,
        Program("GNOME Clocks (cairo)", ["gnome-clocks"], env={"GSK_RENDERER": "cairo"},
                note="idle only"),
        Program("GNOME Clocks (default)", ["gnome-clocks"], note="idle only"),
        Program("KTimer", ["ktimer"], note="idle only"),
        Program("KTeaTime", ["kteatime"], note="idle only; a tray program"),
    ]
    if args.only:
        wanted = args.only.split(",")
        programs = [p for p in programs if any(w.lower() in p.name.lower() for w in wanted)]

    present = []
    for p in programs:
        if not shutil.which(p.cmd[0]) and not os.path.exists(p.cmd[0]):
            p.note = "not installed"
        else:
            present.append(p)
    # Only in the launch rounds, and only beside Tavorine and the floor.
    parts = [alone] if ours in present and floor in present and os.path.exists(alone.cmd[0]) \
        else []
    loads = [load_average()]
    # Tavorine and the floor interleaved; the peers after them, one by one.
    in_turn = [p for p in present if p in (ours, floor)]
    if in_turn:
        log("measuring " + " and ".join(p.name for p in in_turn) + ", in turn")
        measure(poller, in_turn, env, tmp, args.runs, args.window)
        if args.launches > 0:
            log(f"{args.launches} more rounds of launches alone")
            for p in parts:
                warm_up(poller, p, env, tmp)
            measure_launches(poller, in_turn + parts, env, tmp, args.launches)
    loads.append(load_average())
    for p in present:
        if p not in in_turn:
            log(f"measuring {p.name}")
            measure(poller, [p], env, tmp, args.runs, args.window)

    long_expiry = None
    if args.long and ours in programs:
        log("ten minutes of the stopwatch, and a countdown of 600 s beside it")
        expiry_long = subprocess.Popen(
            [os.path.join(build, "bench", "bench_expiry"), "600", "1"],
            stdout=subprocess.PIPE, text=True, env=env)
        long_rss(poller, ours, env, tmp)
        m = re.search(r"median_ms=(\S+) min_ms=(\S+) max_ms=(\S+)", expiry_long.communicate()[0])
        long_expiry = tuple(float(v) for v in m.groups()) if m else None

    expiry = alarm_out = alarm = None
    if ours in programs:
        log("expiry of a 10 s countdown")
        expiry = run_expiry(build, 10, args.runs)
        log("the built-in alarm")
        alarm_out, alarm = run_alarm(build, 3)
    wm.terminate()
    wm.wait()
    shutil.rmtree(tmp, ignore_errors=True)

    # One row per figure, one column per program; the last column is the target for Tavorine.
    rows = [
        ("launch to first frame, ms", lambda p: spread(p.results.get("frame")), "< 60"),
        ("launch to window mapped, ms", lambda p: spread(p.results.get("mapped")), ""),
        ("resident memory at 2 s, MB", lambda p: spread(p.results.get("rss")), "< 30"),
        ("shared libraries mapped at 2 s", lambda p: spread(p.results.get("libs"), "{:.0f}"), ""),
    ]
    if args.long:
        rows.append(("resident memory after 10 min stopwatch, MB",
                     lambda p: spread(p.results.get("rss_long")), "< 30"))
    for key, label, wake_target, cpu_target in (
            ("idle", "idle", "≤ 1.1", ""),
            ("count", "counting down", "≤ 2.2", "< 0.05"),
            ("stopwatch", "stopwatch running", "≤ 2.2", "< 0.05")):
        rows.append((f"{label}: CPU % of a core",
                     lambda p, k=key: rate_cell(p.results.get(k), "cpu", "{:.3f}"), cpu_target))
        rows.append((f"{label}: wake-ups per s",
                     lambda p, k=key: rate_cell(p.results.get(k), "wake", "{:.2f}"), wake_target))

    def ours_only(text):
        return lambda p: text if p is ours else ""

    if expiry:
        rows.append(("expiry of a 10 s countdown, ms late",
                     ours_only(f"{expiry[0]:+.1f} ({expiry[1]:+.1f}–{expiry[2]:+.1f})"),
                     "within ±10"))
    if long_expiry:
        rows.append(("expiry of a 600 s countdown, ms late (1 run)",
                     ours_only(f"{long_expiry[0]:+.1f}"), "within ±10"))
    if alarm:
        rows.append(("built-in alarm, CPU % of a core over 6 s from expiry",
                     ours_only(f"{alarm[0]:.2f} ({alarm[1]:.2f}–{alarm[2]:.2f})"), "< 1"))

    load_text = ", ".join(f"{a:.2f}" for a in loads[0]) if loads[0] else "n/a"
    if loads[-1]:
        load_text += " before, " + ", ".join(f"{a:.2f}" for a in loads[-1]) + " after"
    print(f"Median (min–max) of {args.runs} runs (the launch rows of Tavorine and the floor: "
          f"{args.runs + args.launches} rounds); rates over {args.window:g} s windows. "
          f"{time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, load average (1, 5, 15 min) "
          f"{load_text} Tavorine and the floor.\n")
    if ours.results and floor.results:
        print_against_floor(ours, floor)
    if alone.results and floor.results:
        print_parts(ours, alone, floor)
    header = ["figure"] + [p.name for p in programs] + ["target (Tavorine)"]
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for label, cell, target in rows:
        print("| " + " | ".join([label] + [cell(p) for p in programs] + [target]) + " |")
    notes = [f"{p.name}: {p.note}" for p in programs if p.note]
    if notes:
        print("\nNotes: " + "; ".join(notes) + ".")
    if alarm_out:
        print("\n" + alarm_out.rstrip())


if __name__ == "__main__":
    main()
