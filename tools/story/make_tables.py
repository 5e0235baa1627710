#!/usr/bin/env python3
"""Writes the demo story's tables into assets/content/.

Usage: tools/story/make_tables.py [OUTPUT_DIR [INTERFACE_DIR]]
The chapters hold the events; this file holds everything else the story
names: the small tables and the texts of items, skills, titles, heroes,
deaths, paths and endings. The game's own interface texts (interface.py)
go to assets/interface/, not into the story.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from storykit import LANGS, text, write_table, write_tables  # noqa: E402
import chapter1  # noqa: E402,F401
import chapter2  # noqa: E402,F401
import chapter3  # noqa: E402,F401
import extras  # noqa: E402,F401
from keys import define_keys  # noqa: E402
from interface import INTERFACE  # noqa: E402

# number, IsDeath, StartValue, DeathFon
CHARACTERISTICS = [(1, 1, 5, 20), (2, 0, 3, 0), (3, 1, 3, 21), (4, 0, 0, 0)]
# number, 1 = known by name from the start
CHARACTERS = [(1, 1), (2, 1), (3, 0), (4, 1), (5, 1), (6, 1), (7, 1), (8, 1), (9, 1)]
# card face, AnimType (1 frames, 2 layers), AnimSpeed
CARDS = [("Card_lantern", 1, 1.0), ("Card_wolf", 1, 1.0), ("Card_candle", 1, 1.0),
         ("Card_river", 2, 1.0), ("Card_campfire", 2, 1.0)]
# title number (1..n without gaps: the book counts them), grants needed
TITLES = [(1, 1), (2, 1), (3, 2), (4, 1), (5, 2), (6, 1), (7, 3)]
ITEMS = [(n,) for n in range(101, 111)]
# skills share the progress table with titles and statuses: distinct numbers
SKILLS = [(11, 1), (12, 2), (13, 3), (14, 2), (15, 1)]
PATHS = [
    (1, 1, "", "31;1$37;1$49;10104$49;30103$52;1001$54$55;2"),
    (2, 21, "", "31;2"),
    (3, 22, "", ""),
    (4, 31, "", ""),
    (5, 41, "", "31;3$24;2"),
    # The mill camp holds Brannoc: it opens only once he has been taken.
    (6, 48, "15;2801#15;2802#15;2803", "50;530002"),
    # The city opens once Ysolde's house or the mill camp has been seen through.
    (7, 56, "15;4501#15;4502#15;5501#15;5502", "44;1$54$55;5"),
]
STATUSES = [(21, 3, "Wardens' trust / Доверие стражи"), (22, 2, "Notoriety / Дурная слава"),
            (23, 3, "Fever / Лихорадка")]
# block, hero picture, conditions
FINAL_INFO = [
    (1, 8, "16;6401"),
    (2, 8, "15;6401"),
    (3, 2, "15;402"),
    (4, 2, "16;402"),
    (5, 4, "15;5201#15;5301#15;5401"),
    (6, 7, "7;15$16;6401"),
    (7, 3, "3;107"),
    (8, 5, "22;2103"),
]
# chapter end, picture number (0: its own number)
CHAPTER_ENDS = [(1, 1), (2, 0)]
GAME_FINALS = [(1,), (2,)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "content")
    interface_out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "assets", "interface")
    define_keys(text)
    write_tables(out, {
        "characteristics.txt": CHARACTERISTICS,
        "characters.txt": CHARACTERS,
        "cards.txt": CARDS,
        "titles.txt": TITLES,
        "items.txt": ITEMS,
        "skills.txt": SKILLS,
        "paths.txt": PATHS,
        "statuses.txt": STATUSES,
        "final_info.txt": FINAL_INFO,
        "chapter_ends.txt": CHAPTER_ENDS,
        "game_finals.txt": GAME_FINALS,
    })
    os.makedirs(interface_out, exist_ok=True)
    write_table(interface_out, "localization.txt",
                [("LocalizeString",) + LANGS] + [(key, en, ru) for key, (en, ru) in INTERFACE.items()])


if __name__ == "__main__":
    main()
