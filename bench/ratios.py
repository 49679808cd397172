#!/usr/bin/env python3
"""Runs every benchmark program and prints one ratio line per comparison.

A comparison is a pair of benchmarks named "NAME/ours" and "NAME/reference" in one program;
the ratio is ours divided by the reference (median real time of interleaved repetitions). Targets come from targets.txt
beside this script ("NAME <= 1.2" or "NAME >= 20"); a comparison without one is reported only.
"""
import json
import os
import subprocess
import sys


def load_targets(path):
    targets = {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                name, op, limit = line.split()
                targets[name] = (op, float(limit))
    return targets


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
    here = os.path.dirname(os.path.abspath(__file__))
    targets = load_targets(os.path.join(here, "targets.txt"))
    programs = sorted(p for p in os.listdir(bin_dir) if p.startswith("bench_"))
    times = {}
    for program in programs:
        out = subprocess.run(
            [os.path.join(bin_dir, program), "--benchmark_format=json",
             "--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
             "--benchmark_report_aggregates_only=true"],
            check=True, capture_output=True, text=True).stdout
        for b in json.loads(out)["benchmarks"]:
            # The median of interleaved repetitions: steadier than the mean on a busy machine.
            if b.get("aggregate_name") != "median":
                continue
            name = b["run_name"]
            # UseRealTime() appends "/real_time" to the name; the pair is the same without it.
            if name.endswith("/real_time"):
                name = name[: -len("/real_time")]
            print(f"{program}: {name} {b['real_time']:.1f} {b['time_unit']}")
            times[name] = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    lines = []
    for name in sorted(times):
        if not name.endswith("/ours"):
            continue
        base = name[: -len("/ours")]
        ref = times.get(base + "/reference")
        if not ref:
            continue
        ratio = times[name] / ref
        if base in targets:
            op, limit = targets[base]
            lines.append(f"ratio {base} {ratio:.3f} target {op} {limit:g}")
        else:
            lines.append(f"ratio {base} {ratio:.3f} (report only)")
    for line in lines:
        print(line)


if __name__ == "__main__":
    main()
