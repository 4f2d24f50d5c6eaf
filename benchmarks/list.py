#!/usr/bin/python3
"""List benchmark: `tovan-count list P 10 >/dev/null`, the 3,628,800
permutations of a..j one per line, against Python 3's itertools.permutations
writing the same lines, run alternately; then the peak resident memory of
`tovan-count list P 8` and `P 11`, which must be the same, since the list is
made one line at a time.

Usage: list.py TOVAN_COUNT [RUNS]
Exits with 1 when a goal is missed: at least 5 times Python's speed, and
P 11's peak memory within 5% of P 8's, or 256 KiB where that is more. Each
peak is the least of three runs: how many of a library's pages a run maps
differs from run to run by some hundreds of KiB, whatever it lists, where
a list kept in memory would take hundreds of MiB."""
import hashlib
import os
import statistics
import subprocess
import sys
import time

N = 10
SPEED_GOAL = 5.0
MEMORY_SLACK = 1.05
MEMORY_SLACK_KIB = 256
PEAK_RUNS = 3

# Python's idiomatic way: the permutations of sorted letters come in
# dictionary order, as tovan-count lists them.
PYTHON_LIST = """
import itertools, sys
letters = "abcdefghijklmnopqrstuvwxyz"[:int(sys.argv[1])]
sys.stdout.writelines("".join(p) + "\\n" for p in itertools.permutations(letters))
"""


def tovan(count, n):
    return [count, "list", "P", str(n)]


def python(n):
    return [sys.executable, "-c", PYTHON_LIST, str(n)]


def run(command, stdout):
    """Runs a command; returns its wall time in seconds."""
    start = time.perf_counter()
    subprocess.run(command, stdout=stdout, check=True)
    return time.perf_counter() - start


def peak_rss_kib(command, stdout):
    """The peak resident memory of a command, as GNU time reports it. A child
    of this process would count Python's own memory, taken over at the fork,
    in its peak; a child of time counts only time's, which is smaller."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=stdout,
                            stderr=subprocess.PIPE, check=True, text=True)
    return int(result.stderr.split()[-1])


def digest(command):
    """The SHA-256 of what a command writes, read as it comes."""
    sha = hashlib.sha256()
    with subprocess.Popen(command, stdout=subprocess.PIPE) as proc:
        for block in iter(lambda: proc.stdout.read(1 << 16), b""):
            sha.update(block)
    if proc.returncode != 0:
        raise RuntimeError("%s ended with %d" % (" ".join(command), proc.returncode))
    return sha.hexdigest()


def main():
    count = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    if digest(tovan(count, N)) != digest(python(N)):
        print("tovan-count and Python do not write the same lines")
        return 1

    times = {"tovan-count": [], "python": []}
    with open(os.devnull, "wb") as null:
        run(tovan(count, N), null)  # warm-up of both
        run(python(N), null)
        for _ in range(runs):
            times["tovan-count"].append(run(tovan(count, N), null))
            times["python"].append(run(python(N), null))
        peaks = {n: min(peak_rss_kib(tovan(count, n), null) for _ in range(PEAK_RUNS))
                 for n in (8, 11)}

    medians = {name: statistics.median(values) for name, values in times.items()}
    ratio = medians["python"] / medians["tovan-count"]
    print("list P %d >/dev/null, 3628800 lines, %d runs each, alternating, after a warm-up;"
          " on %d cores" % (N, runs, len(os.sched_getaffinity(0))))
    print("python itertools.permutations  %8.1f ms" % (medians["python"] * 1000))
    print("tovan-count list P %d          %8.1f ms" % (N, medians["tovan-count"] * 1000))
    print("ratio                          %8.1f   (goal: at least %.0f)" % (ratio, SPEED_GOAL))
    print("peak RSS of tovan-count list P 8: %d KiB, P 11: %d KiB (39916800 lines)"
          % (peaks[8], peaks[11]))
    constant = peaks[11] <= max(peaks[8] * MEMORY_SLACK, peaks[8] + MEMORY_SLACK_KIB)
    print("memory constant: %s" % ("yes" if constant else "no"))
    return 0 if ratio >= SPEED_GOAL and constant else 1


if __name__ == "__main__":
    sys.exit(main())
