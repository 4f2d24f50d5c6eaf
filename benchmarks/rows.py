#!/usr/bin/python3
"""Row benchmark: a worksheet of 100,000 `row n` lines (n from 1 to 60, the
same pseudo-random sheet every time) through `tovan-count -` in double
precision, through `tovan-count --exact -`, and through Python 3's
idiomatic math.comb writing the same rows, run alternately; then a sheet of
10,000 `row 170`, the longest row a double lists, for the cost of one row.

Usage: rows.py TOVAN_COUNT [RUNS]
Exits with 1 when the goal is missed: double-precision rows at least as
fast as Python's."""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROWS = 100_000
LONG_ROWS = 10_000

PYTHON_ROWS = """
import math, sys
out = sys.stdout
for line in sys.stdin:
    n = int(line.split()[1])
    out.write("\\t".join(str(math.comb(n, i)) for i in range(n + 1)) + "\\n")
"""


def run(command, sheet):
    """Runs a command on a worksheet; returns its wall time in seconds."""
    with open(sheet) as stdin:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - start


def main():
    count = os.path.realpath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    generator = random.Random(60)
    with tempfile.TemporaryDirectory() as folder:
        sheet = os.path.join(folder, "rows.txt")
        with open(sheet, "w") as out:
            out.writelines("row %d\n" % generator.randint(1, 60) for _ in range(ROWS))
        long_sheet = os.path.join(folder, "row170.txt")
        with open(long_sheet, "w") as out:
            out.writelines("row 170\n" for _ in range(LONG_ROWS))
        commands = {
            "double": [count, "-"],
            "--exact": [count, "--exact", "-"],
            "python": [sys.executable, "-c", PYTHON_ROWS],
        }
        times = {name: [] for name in commands}
        long_times = []
        for name, command in commands.items():  # warm-up
            run(command, sheet)
        for _ in range(runs):
            for name, command in commands.items():
                times[name].append(run(command, sheet))
            long_times.append(run([count, "-"], long_sheet))
    median = {name: statistics.median(t) for name, t in times.items()}
    print("%d rows (n <= 60), %d runs each, alternating; medians; on %d cores"
          % (ROWS, runs, len(os.sched_getaffinity(0))))
    for name in commands:
        print("%-8s %7.3f s" % (name, median[name]))
    print("double is %.2f x --exact's time and %.2f x Python's (goal: at most 1.00)"
          % (median["double"] / median["--exact"], median["double"] / median["python"]))
    print("row 170: %.1f us a row" % (statistics.median(long_times) / LONG_ROWS * 1e6))
    return 0 if median["double"] <= median["python"] else 1


if __name__ == "__main__":
    sys.exit(main())
