#!/usr/bin/python3
"""Start-up benchmark: the time from starting a program to its main window
being mapped on the X server, and its peak resident memory (VmHWM) once the
window is up, for Tovan and a baseline Qt Widgets program, run alternately.

Usage: startup.py TOVAN BASELINE [RUNS]
Needs an X display in DISPLAY (benchmark-startup starts Xvfb)."""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SETTLE = 0.5  # seconds after the window shows, before memory is read
TIMEOUT = 20


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for %d" % pid)


def run_once(x, program, workdir):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    while x.pending_events():
        x.next_event()
    start = time.monotonic()
    proc = subprocess.Popen([program], cwd=workdir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            if time.monotonic() - start > TIMEOUT:
                raise RuntimeError(program + " showed no window")
            if not x.pending_events():
                time.sleep(0.0005)
                continue
            event = x.next_event()
            if event.type == X.MapNotify:
                shown = time.monotonic() - start
                break
        time.sleep(SETTLE)
        return shown, peak_rss_kib(proc.pid)
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def main():
    # Ending by SIGTERM runs the finally clauses, so no program is left behind.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    tovan, baseline = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    x = display.Display()
    x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    results = {tovan: [], baseline: []}
    with tempfile.TemporaryDirectory() as workdir:
        for program in (baseline, tovan):  # warm-up: caches, fonts
            run_once(x, program, workdir)
        for _ in range(runs):
            for program in (baseline, tovan):
                results[program].append(run_once(x, program, workdir))
    median = {p: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
              for p, r in results.items()}
    (tovan_time, tovan_mem), (base_time, base_mem) = median[tovan], median[baseline]
    print("%d runs each, alternating, after one warm-up run each" % runs)
    print("%-10s start-up %6.1f ms   peak RSS %7.1f MiB" % ("baseline", base_time * 1000, base_mem / 1024))
    print("%-10s start-up %6.1f ms   peak RSS %7.1f MiB" % ("tovan", tovan_time * 1000, tovan_mem / 1024))
    print("ratios     start-up %6.2f      peak RSS %7.2f   (goals: 1.10 and 1.10)"
          % (tovan_time / base_time, tovan_mem / base_mem))


if __name__ == "__main__":
    main()
