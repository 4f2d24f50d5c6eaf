#!/usr/bin/python3
"""Start-up benchmark: the time from starting a program to the first
complete paint of its main window, and its peak resident memory (VmHWM) once
the window is up, for Tovan and a baseline Qt Widgets program, run
alternately. The time to the window's map is shown beside it.

The paint is seen through the X server's DAMAGE extension, as the damage of
the window's area after its map: the last such damage before the window
settles, so that a window painted in parts counts when its last part is
drawn. A screenshot of the window then, compared with one taken later,
shows that the window was complete: a program that drew more afterwards
(work put off past the first frame that changes its pixels) fails.

With FONTS, the baseline window with one text in each font of Tovan's
design and Tovan's libraries linked runs alternately too: how much of
Tovan's figures its fonts and libraries cost, whatever else it does.

Usage: startup.py TOVAN BASELINE [RUNS [FONTS]]
Needs an X display in DISPLAY (benchmark-startup starts Xvfb)."""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import damage

SETTLE = 0.4  # seconds after the map in which the first frame is drawn
LATER = 0.3   # seconds after that, when the window must look the same
TIMEOUT = 20


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for %d" % pid)


def overlaps(area, rect):
    x, y, width, height = rect
    return (area.x < x + width and x < area.x + area.width
            and area.y < y + height and y < area.y + area.height)


def screenshot(window, rect):
    return window.get_image(0, 0, rect[2], rect[3], X.ZPixmap, 0xFFFFFFFF).data


def next_event(x, deadline, what):
    while True:
        if time.monotonic() > deadline:
            raise RuntimeError(what)
        if x.pending_events():
            return x.next_event(), time.monotonic()
        time.sleep(0.0002)


def run_once(x, root, program, workdir):
    """The times to the map and to the first complete paint, in seconds, and
    the peak memory in KiB."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    x.sync()
    while x.pending_events():
        x.next_event()
    start = time.monotonic()
    proc = subprocess.Popen([program], cwd=workdir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while window is None:
            event, when = next_event(x, start + TIMEOUT, program + " showed no window")
            if event.type == X.MapNotify:
                window, mapped = event.window, when - start
        geometry = window.get_geometry()
        rect = (geometry.x, geometry.y, geometry.width, geometry.height)
        painted = None
        settled = start + mapped + SETTLE
        while time.monotonic() < settled:
            if not x.pending_events():
                time.sleep(0.0002)
                continue
            event, when = x.next_event(), time.monotonic()
            if event.type == x.extension_event.DamageNotify and overlaps(event.area, rect):
                painted = when - start
        if painted is None:
            raise RuntimeError(program + " painted nothing")
        first = screenshot(window, rect)
        time.sleep(LATER)
        if screenshot(window, rect) != first:
            raise RuntimeError(program + " still changed its window after its first frame")
        return mapped, painted, peak_rss_kib(proc.pid)
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def main():
    # Ending by SIGTERM runs the finally clauses, so no program is left behind.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    tovan, baseline = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    fonts = sys.argv[4] if len(sys.argv) > 4 else None
    programs = (baseline, tovan) + ((fonts,) if fonts else ())
    x = display.Display()
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    # Damage to the root window is every drawing on the screen.
    x.damage_query_version()
    root.damage_create(damage.DamageReportRawRectangles)
    x.sync()
    results = {program: [] for program in programs}
    with tempfile.TemporaryDirectory() as workdir:
        for program in programs:  # warm-up: caches, fonts
            run_once(x, root, program, workdir)
        for _ in range(runs):
            for program in programs:
                results[program].append(run_once(x, root, program, workdir))
    median = {p: [statistics.median(run[i] for run in r) for i in range(3)]
              for p, r in results.items()}
    (t_map, t_paint, t_mem), (b_map, b_paint, b_mem) = median[tovan], median[baseline]
    print("%d runs each, alternating, after one warm-up run each; medians" % runs)
    names = (("baseline", baseline), ("tovan", tovan)) + ((("fonts", fonts),) if fonts else ())
    for name, program in names:
        shown, painted, memory = median[program]
        print("%-10s first paint %6.1f ms   (map %6.1f ms)   peak RSS %7.1f MiB"
              % (name, painted * 1000, shown * 1000, memory / 1024))
    print("ratios     first paint %6.2f      (map %6.2f)      peak RSS %7.2f   (goals: 1.10 and 1.10)"
          % (t_paint / b_paint, t_map / b_map, t_mem / b_mem))
    if fonts:
        f_map, f_paint, f_mem = median[fonts]
        print("fonts      first paint %6.2f      (map %6.2f)      peak RSS %7.2f   (the design's fonts"
              " and Tovan's libraries alone)" % (f_paint / b_paint, f_map / b_map, f_mem / b_mem))
        print("tovan to fonts first paint %6.2f      (map %6.2f)      peak RSS %7.2f   (goal: first"
              " paint 1.05)" % (t_paint / f_paint, t_map / f_map, t_mem / f_mem))


if __name__ == "__main__":
    main()
