#!/usr/bin/env python3
"""Quick consistency checks of the story data before the tables are written:
every next event exists, every effect opcode and condition key is used,
every book description an effect adds has its text."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_tables as mt  # noqa: E402
from storykit import EVENTS, ANSWERS, RESULTS, TEXTS, text  # noqa: E402
from keys import define_keys  # noqa: E402

CONDITION_KEYS = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63}


def pairs(cell):
    for piece in cell.replace("#", "$").split("$"):
        if piece:
            k, _, v = piece.partition(";")
            yield int(k), int(v or 0)


def main():
    define_keys(text)
    events = {e[0]: e for e in EVENTS}
    problems = []
    effects, conds = [], []
    for e in EVENTS:
        effects += list(pairs(e[7]))
        conds += list(pairs(e[6]))
    for a in ANSWERS:
        effects += list(pairs(a[5]))
        conds += list(pairs(a[4]))
    for r in RESULTS:
        effects += list(pairs(r[5]))
        conds += list(pairs(r[4]))
        if r[3] and r[3] not in events:
            problems.append(f"result {r[2]} goes to missing event {r[3]}")
    for p in mt.PATHS:
        effects += list(pairs(p[3]))
        conds += list(pairs(p[2]))
        if p[1] not in events:
            problems.append(f"path {p[0]} starts at missing event {p[1]}")
    for f in mt.FINAL_INFO:
        conds += list(pairs(f[2]))
    used_ops = {k for k, _ in effects}
    if any(k < 1 or k > 64 for k in used_ops | {k for k, _ in conds}):
        problems.append(f"keys outside 1..64: {sorted(k for k in used_ops | {c for c, _ in conds} if k < 1 or k > 64)}")
    missing = sorted(set(range(1, 65)) - CONDITION_KEYS - used_ops)
    if missing:
        problems.append(f"effect opcodes never used: {missing}")
    bad = sorted(used_ops & CONDITION_KEYS)
    if bad:
        problems.append(f"condition keys used as effects: {bad}")
    used_conds = {k for k, _ in conds}
    if CONDITION_KEYS - used_conds:
        problems.append(f"condition keys never used: {sorted(CONDITION_KEYS - used_conds)}")
    if used_conds - CONDITION_KEYS:
        problems.append(f"effects used as conditions: {sorted(used_conds - CONDITION_KEYS)}")
    for k, v in effects:
        if k == 52 and f"HERO_{v // 1000}_DESCRIPTION_{v % 1000}" not in TEXTS:
            problems.append(f"description {v} has no text")
        if k in (2, 5) and (v,) not in mt.ITEMS:
            problems.append(f"item {v} is not in the item table")
        if k in (6, 13) and v not in dict(mt.SKILLS):
            problems.append(f"skill {v} is not in the skill table")
        if k == 9 and v not in dict(mt.TITLES):
            problems.append(f"title {v} is not in the title table")
    # A road event stops a walk on the map: each of its results must send the
    # hero back there, or the story goes on at the event after the last one.
    road_types = {v // 100 for k, v in effects if k == 40}
    road_events = {e[0] for e in EVENTS if e[5] in road_types}
    for r in RESULTS:
        if r[0] in road_events and 14 not in {k for k, _ in pairs(r[5])}:
            problems.append(f"road event result {r[2]} does not go back to the map")
    for k, v in conds:
        if k in (15, 16) and v not in {r[2] for r in RESULTS}:
            problems.append(f"condition names missing result {v}")
    # Reachability from the path starts and the drawn pools.
    seen, todo = set(), [p[1] for p in mt.PATHS] + [e[0] for e in EVENTS if e[5] in (3, 4, 5, 6)]
    while todo:
        n = todo.pop()
        if n in seen or n not in events:
            continue
        seen.add(n)
        todo += [r[3] for r in RESULTS if r[0] == n and r[3]]
        todo += [v // 10000 for k, v in effects if k == 50] + [v // 1000 for k, v in effects if k == 47]
    unreached = sorted(set(events) - seen)
    if unreached:
        problems.append(f"events never reached: {unreached}")
    for p in problems:
        print("story:", p)
    print(f"{len(EVENTS)} events, {len(ANSWERS)} answers, {len(RESULTS)} results, {len(TEXTS)} texts")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
