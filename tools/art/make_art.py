#!/usr/bin/env python3
"""Writes every SVG source of the game's pictures into assets/art/.

Usage: tools/art/make_art.py [OUTPUT_DIR]
The SVGs are committed; the build only rasterises them (tools/CMakeLists.txt),
so this script runs when the look changes, not at every build.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cards  # noqa: E402
import icons  # noqa: E402
import maps  # noqa: E402
import portraits  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402


def write_if_changed(path, text):
    # An untouched file keeps its time stamp, so the build repaints only what changed.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "art")
    groups = {
        "backgrounds": scenes.all_scenes(),
        "cards": cards.all_cards(),
        "icons": icons.all_icons(),
        "heroes": portraits.all_portraits(),
        "map": maps.all_map_art(),
        "ui": ui.all_ui(),
    }
    seen = set()
    for folder, pictures in groups.items():
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, svg in sorted(pictures.items()):
            if name in seen:
                raise SystemExit(f"picture {name} is drawn twice")
            seen.add(name)
            write_if_changed(os.path.join(out, folder, name + ".svg"), svg.text())
    print(f"{len(seen)} pictures")


if __name__ == "__main__":
    main()
