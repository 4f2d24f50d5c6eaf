#!/usr/bin/python3
"""Worksheet, list and steps benchmark: tovan-count against the limits in
benchmarks/limits/, each run in turn with its limit (the steps sheet also
with its counts) in the same run, medians of whole processes with their
output to /dev/null:

  exact sheet   tovan-count --exact --file SHEET (1,000,000 mixed requests)
                against tovan_sheet_limit --exact SHEET (GMP, std::to_chars)
  double sheet  tovan-count --file SHEET against tovan_sheet_limit SHEET
                (the window's double formulas, std::to_chars)
  list          tovan-count list P 10 against tovan_list_limit 10 (plain C)
  steps sheet   tovan-count passos --file STEPS (10,000 requests) against
                tovan_steps_limit STEPS (GMP, the window's double formulas,
                each working written straight into one block); and, on a
                line of its own, against tovan-count --exact --file STEPS,
                the same sheet's counts alone, timed in the same runs

Every output is first checked, byte for byte, against its limit's output and
against the SHA-256 it had when the benchmark was written, so that a faster
tovan-count is never a different one. The sheets are written here from a
fixed seed; a teacher's sheet: every section, operands of a classroom's size.

Usage: worksheets.py TOVAN_COUNT SHEET_LIMIT LIST_LIMIT STEPS_LIMIT [RUNS]
                     [--lines N]
--lines makes the large sheet N lines long (the digests are then not
checked, only the limits' outputs). Exits with 1 when an output differs,
never for a ratio: the ratios are figures, not timed tests."""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

# The list benchmark, beside this one, digests an output as it comes.
from list import digest

SHEET_LINES = 1000000
STEPS_LINES = 10000
SEED = 20270103
GOAL = 1.5

# The SHA-256 of each output for the sheets of SEED at full length.
DIGESTS = {
    "exact sheet": "5654c39b218feac328859619e1d7abf204598aa92d98d45238b713995241d157",
    "double sheet": "28edd135a9de20abdb65d5656739c63705fba9ada3d78ef50aa94933e5153e74",
    "list": "74d739bf553e1a7ee1eb06c6e78a33e1b54ed6e663cfc6cb26b62caa8986484e",
    "steps sheet": "8b92ab08e80f4178c6d71aa0f1c8068a20cf0dc35dbd02b8af50fafa4c4e982a",
}


def write_sheet(path, lines, seed):
    """Requests whose counts every limit and both modes take: within the
    double range of the window's formulas, so that no line is refused."""
    draw = random.Random(seed)
    out = []
    for _ in range(lines):
        kind = draw.choice(["V", "VR", "P", "PR", "C", "CR", "row"])
        if kind == "V":
            m = draw.randint(1, 100)
            out.append("V %d %d" % (m, draw.randint(1, min(m, 20))))
        elif kind == "VR":
            out.append("VR %d %d" % (draw.randint(1, 20), draw.randint(1, 20)))
        elif kind == "P":
            out.append("P %d" % draw.randint(1, 100))
        elif kind == "PR":
            parts = [draw.randint(1, 10) for _ in range(draw.randint(1, 9))]
            out.append("PR %d %s" % (sum(parts), " ".join(map(str, parts))))
        elif kind == "C":
            m = draw.randint(1, 150)
            out.append("C %d %d" % (m, draw.randint(1, m)))
        elif kind == "CR":
            out.append("CR %d %d" % (draw.randint(1, 100), draw.randint(1, 30)))
        else:
            out.append("row %d" % draw.randint(1, 30))
    with open(path, "w") as sheet:
        sheet.write("\n".join(out) + "\n")


def seconds(command, null):
    start = time.perf_counter()
    subprocess.run(command, stdout=null, check=True)
    return time.perf_counter() - start


def main():
    arguments = sys.argv[1:]
    lines = SHEET_LINES
    if "--lines" in arguments:
        at = arguments.index("--lines")
        lines = int(arguments[at + 1])
        del arguments[at:at + 2]
    if len(arguments) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    tovan, sheet_limit, list_limit, steps_limit = arguments[:4]
    runs = int(arguments[4]) if len(arguments) == 5 else 5
    with tempfile.TemporaryDirectory() as work:
        sheet = os.path.join(work, "sheet.txt")
        steps = os.path.join(work, "steps.txt")
        write_sheet(sheet, lines, SEED)
        write_sheet(steps, STEPS_LINES, SEED + 1)
        cases = [  # name, tovan-count, its limit, and what else it is timed against
            ("exact sheet", [tovan, "--exact", "--file", sheet],
             [sheet_limit, "--exact", sheet], []),
            ("double sheet", [tovan, "--file", sheet], [sheet_limit, sheet], []),
            ("list", [tovan, "list", "P", "10"], [list_limit, "10"], []),
            ("steps sheet", [tovan, "passos", "--file", steps], [steps_limit, steps],
             [("its counts", [tovan, "--exact", "--file", steps])]),
        ]
        failed = False
        for name, ours, limit, _ in cases:
            got = digest(ours)
            if digest(limit) != got:
                print("%s: tovan-count and its limit do not write the same bytes" % name)
                failed = True
            if lines == SHEET_LINES and DIGESTS[name] != got:
                print("%s: tovan-count's output is not what it was (SHA-256 %s)" % (name, got))
                failed = True
        if failed:
            return 1
        print("every output the same as its limit's%s" % (
            " and as before (SHA-256)" if lines == SHEET_LINES else ""))

        cores = len(os.sched_getaffinity(0))
        print("%d runs of each, in turn with its limit, after a warm-up; medians of whole"
              " processes, output to /dev/null; on %d cores" % (runs, cores))
        print("%-13s %12s %12s %7s   %s" % ("", "tovan-count", "limit", "ratio", "(goal %.1f)" % GOAL))
        with open(os.devnull, "wb") as null:
            for name, ours, limit, others in cases:
                # Every command of the case in turn, in each run.
                commands = [ours, limit] + [command for _, command in others]
                for command in commands:
                    seconds(command, null)
                times = [[] for _ in commands]
                for _ in range(runs):
                    for command, taken in zip(commands, times):
                        taken.append(seconds(command, null))
                ours_ms, limit_ms, *others_ms = (statistics.median(t) * 1000 for t in times)
                ratio = ours_ms / limit_ms
                print("%-13s %9.1f ms %9.1f ms %7.2f   %s" % (
                    name, ours_ms, limit_ms, ratio,
                    "within" if ratio <= GOAL else "above"))
                for (other, _), other_ms in zip(others, others_ms):
                    print("%-13s %9.1f ms %9.1f ms %7.2f   (against %s, not a limit)" % (
                        "", ours_ms, other_ms, ours_ms / other_ms, other))
        print("sheets of %d and %d lines (seed %d, and %d for the steps sheet); the steps"
              " sheet's counts are tovan-count --exact --file of the same sheet"
              % (lines, STEPS_LINES, SEED, SEED + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
