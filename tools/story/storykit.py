"""Small builder for the demo story's tables.

The chapters describe events as Python data with both languages side by side;
write_tables() turns them into the tab-separated tables the game reads. The
committed .txt files are what ships: run this again after editing a chapter.
"""

import os

LANGS = ("en_US", "ru_RU")

EVENTS = []      # (num, loc, fx, anim, hero, type, cond, stats)
ANSWERS = []     # (event, num, image, mirror, cond, stats)
RESULTS = []     # (event, answer, num, next, cond, stats)
TEXTS = {}       # key -> (en, ru)


def text(key, en, ru):
    key = key.upper()
    if key in TEXTS:
        raise SystemExit(f"duplicate key {key}")
    if not en or not ru:
        raise SystemExit(f"key {key} lacks a language")
    for t in (en, ru):
        if "\t" in t or "\n" in t or "\r" in t:
            raise SystemExit(f"key {key}: use $ for line breaks")
    TEXTS[key] = (en, ru)


def res(nxt, en=None, ru=None, cond="", stats=""):
    return dict(next=nxt, en=en, ru=ru, cond=cond, stats=stats)


def ans(image, en, ru, *results, cond="", stats="", mirror=False):
    return dict(image=image, en=en, ru=ru, cond=cond, stats=stats, mirror=mirror,
                results=list(results))


def ev(num, loc, hero, en, ru, *answers, type=0, fx="", anim=0, cond="", stats=""):
    """One event. en/ru None makes a big-card event (no event text).

    Answer k of event e is numbered e*10+k and result j of event e is e*100+j,
    so every answer and result number is unique across the story (conditions
    15, 16 and 51 look them up by number alone)."""
    if any(e[0] == num for e in EVENTS):
        raise SystemExit(f"duplicate event {num}")
    EVENTS.append((num, loc, fx, anim, hero, type, cond, stats))
    if en is not None:
        text(f"EVENT_{num}", en, ru)
    rnum = 0
    for i, a in enumerate(answers, start=1):
        anum = num * 10 + i
        ANSWERS.append((num, anum, a["image"], "1" if a["mirror"] else "0", a["cond"], a["stats"]))
        # A big card shows no answer text, so it gets none.
        if en is not None:
            text(f"EVENT_{num}_ANSWER_{anum}", a["en"], a["ru"])
        for r in a["results"]:
            rnum += 1
            rn = num * 100 + rnum
            RESULTS.append((num, anum, rn, r["next"], r["cond"], r["stats"]))
            if r["en"] is not None:
                text(f"EVENT_{num}_RESULT_{rn}", r["en"], r["ru"])


def write_table(folder, name, rows):
    text = "".join("\t".join(str(c) for c in row) + "\r\n" for row in rows)
    path = os.path.join(folder, name)
    # An unchanged table keeps its time stamp, so the build copies only what changed.
    if os.path.exists(path):
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def write_tables(folder, simple_tables):
    os.makedirs(folder, exist_ok=True)
    write_table(folder, "events.txt", EVENTS)
    write_table(folder, "answers.txt", ANSWERS)
    write_table(folder, "results.txt", RESULTS)
    for name, rows in simple_tables.items():
        write_table(folder, name, rows)
    rows = [("LocalizeString",) + LANGS]
    for key, (en, ru) in TEXTS.items():
        rows.append((key, en, ru))
    write_table(folder, "localization.txt", rows)
