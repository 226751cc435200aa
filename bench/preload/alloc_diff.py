#!/usr/bin/env python3
"""Compares two allocation traces of the malloc-counting preload
(NIMBRA_MALLOC_TRACE_FILE) taken from a short and a long run of the game,
and prints the call stacks whose counts grew, largest first, symbolised
with addr2line. What grows with the run's length is what a steady frame
allocates.

Usage: alloc_diff.py SHORT_TRACE LONG_TRACE [--frames N] [--top K] [--depth D]
"""

import argparse
import collections
import re
import subprocess


def read(path):
    stacks = collections.Counter()
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts:
                stacks[tuple(parts[1:])] += int(parts[0])
    return stacks


def symbolise(frames):
    by_module = collections.defaultdict(set)
    for frame in frames:
        module, _, offset = frame.rpartition("+")
        if module and module != "?":
            by_module[module].add(offset)
    names = {}
    for module, offsets in by_module.items():
        offsets = sorted(offsets)
        out = subprocess.run(["addr2line", "-f", "-C", "-s", "-e", module] + offsets,
                             capture_output=True, text=True).stdout.splitlines()
        for i, offset in enumerate(offsets):
            func = out[2 * i] if 2 * i < len(out) else "?"
            where = out[2 * i + 1] if 2 * i + 1 < len(out) else "?"
            names[module + "+" + offset] = f"{func[:110]} ({where})"
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("short")
    parser.add_argument("long")
    parser.add_argument("--frames", type=float, default=3000)
    parser.add_argument("--top", type=int, default=30)
    parser.add_argument("--depth", type=int, default=14)
    parser.add_argument("--exclude", help="leave out stacks with a frame matching this regex")
    parser.add_argument("--summary", metavar="REGEX",
                        help="group by the innermost frames matching REGEX (say 'Nimbra::')")
    args = parser.parse_args()
    short, long = read(args.short), read(args.long)
    grown = [(long[s] - short.get(s, 0), s) for s in long if long[s] > short.get(s, 0)]
    grown.sort(reverse=True)
    total = sum(g for g, _ in grown)
    print(f"grown allocations: {total} ({total / args.frames:.3f} per frame)")
    names = symbolise({f for _, s in grown for f in s})
    if args.exclude:
        pattern = re.compile(args.exclude)
        grown = [(g, s) for g, s in grown
                 if not any(pattern.search(names.get(f, f)) for f in s)]
        left = sum(g for g, _ in grown)
        print(f"without /{args.exclude}/: {left} ({left / args.frames:.3f} per frame)")
    if args.summary:
        # Grouped by the innermost frame of the game's own code.
        pattern = re.compile(args.summary)
        groups = collections.Counter()
        for count, stack in grown:
            own = [names.get(f, f) for f in stack if pattern.search(names.get(f, f))]
            groups[" <- ".join(n.split(" (")[0][:70] for n in own[:3]) or "?"] += count
        for where, count in groups.most_common(args.top):
            print(f"{count:8d} {count / args.frames:8.4f}/frame  {where}")
        return
    top = grown[: args.top]
    for count, stack in top:
        print(f"\n{count} ({count / args.frames:.4f}/frame)")
        for frame in stack[: args.depth]:
            print("   ", names.get(frame, frame))


if __name__ == "__main__":
    main()
