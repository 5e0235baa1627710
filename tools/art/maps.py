"""The two travel maps (3840x2160) and the objects placed on them. The roads
are drawn along the road network of assets/game.json, so what the player
sees is the route the hero walks."""

import json
import math
import os
import random

from svgkit import (Svg, smooth_d, poly_d, pine, round_tree, reeds, house, tower, glow, figure, mix, ridge, vignette,
                    PARCHMENT, PARCHMENT_SHADE, INK, WOOD, WOOD_LIGHT, GOLD, EMBER, BLOOD, MOSS, DUSK)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
W, H = 3840, 2160


def load_maps():
    with open(os.path.join(ROOT, "assets", "game.json"), encoding="utf-8") as f:
        return json.load(f)["Maps"]["List"]


def roads(s, m):
    nodes = {r["Id"]: r["Position"] for r in m["RoadPoints"]}
    done = set()
    for r in m["RoadPoints"]:
        for n in r["Next"]:
            key = tuple(sorted((r["Id"], n)))
            if key in done:
                continue
            done.add(key)
            (x1, y1), (x2, y2) = nodes[key[0]], nodes[key[1]]
            mx, my = (x1 + x2) / 2 + (y2 - y1) * 0.08, (y1 + y2) / 2 - (x2 - x1) * 0.08
            d = f"M{x1},{y1} Q{mx:.0f},{my:.0f} {x2},{y2}"
            s.path(d, "none", f'stroke="{WOOD}" stroke-width="34" stroke-linecap="round" opacity="0.35"')
            s.path(d, "none", f'stroke="#D8C49A" stroke-width="22" stroke-linecap="round"')
            s.path(d, "none", f'stroke="{WOOD_LIGHT}" stroke-width="5" stroke-dasharray="26 22" stroke-linecap="round" opacity="0.7"')
    # A lamp post where the road hands the hero a new figure.
    for r in m["RoadPoints"]:
        if r.get("NewFigureNum", 0) > 0:
            x, y = r["Position"]
            s.ellipse(x + 30, y + 6, 16, 5, "#000000", 'opacity="0.3"')
            s.rect(x + 26, y - 110, 8, 116, WOOD)
            glow(s, x + 30, y - 118, 40, GOLD, 0.9)
            s.rect(x + 20, y - 130, 20, 24, "#F2C86A", f'stroke="{WOOD}" stroke-width="3"')


def forest(s, cx, cy, n, spread, seed, color):
    rng = random.Random(seed)
    trees = sorted(((cx + rng.gauss(0, spread), cy + rng.gauss(0, spread * 0.6)) for _ in range(n)), key=lambda p: p[1])
    for x, y in trees:
        h = rng.uniform(70, 120)
        s.ellipse(x, y + 4, h * 0.22, h * 0.06, "#000000", 'opacity="0.15"')
        s.path(pine(x, y, h), color)


def map_1(m):
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#B8B48C"), (0.5, "#A4A47E"), (1, "#8E946C")], 0, 0, 1, 1))
    rng = random.Random(1)
    for _ in range(40):
        s.ellipse(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(120, 380), rng.uniform(40, 120), "#7C8A66",
                  f'opacity="{rng.uniform(0.15, 0.35):.2f}"')
    # Marsh pools in the south-west.
    for _ in range(18):
        s.ellipse(rng.uniform(200, 1600), rng.uniform(1500, 2100), rng.uniform(60, 160), rng.uniform(20, 50), "#6F8590", 'opacity="0.7"')
    s.path(reeds(150, 1500, 2050, 70, 2, 26), "#5A6448", 'opacity="0.8"')
    # The river from the north, past the ferry landing, to the bridge gorge.
    river = smooth_d([(1500, -50), (1620, 400), (1900, 900), (2300, 1350), (2600, 1650), (3000, 1350), (3450, 1180),
                      (3900, 1100)], closed=False)
    s.path(river, "none", 'stroke="#4F6670" stroke-width="120" stroke-linecap="round" opacity="0.85"')
    s.path(river, "none", 'stroke="#8FA8B0" stroke-width="40" stroke-linecap="round" opacity="0.5"')
    # Hills in the north-east, forests.
    for i in range(6):
        x = 2700 + i * 200
        s.path(smooth_d([(x - 220, 700), (x - 60, 420 - i * 20), (x + 40, 400 - i * 20), (x + 220, 700)]), "#8A8668")
        s.path(smooth_d([(x - 60, 520), (x + 10, 410 - i * 20), (x + 80, 520)]), "#A8A488", 'opacity="0.6"')
    forest(s, 700, 800, 40, 220, 3, "#3E4E34")
    forest(s, 2700, 1900, 30, 200, 4, "#3E4E34")
    forest(s, 3300, 1650, 18, 150, 5, "#3E4E34")
    # The gorge the Stone Bridge spans.
    s.path(smooth_d([(3380, 700), (3470, 900), (3450, 1300), (3520, 1600), (3500, 2200)], closed=False), "none",
           'stroke="#4A4E5A" stroke-width="90" opacity="0.8"')
    roads(s, m)
    # Harrowmere's roofs round its point.
    for i, (dx, dy) in enumerate([(-120, -40), (80, -70), (-40, 60), (130, 40)]):
        s.path(house(400 + dx - 40, 1700 + dy, 80, 50), mix(WOOD, "#000000", 0.1 * i))
    s.rect(0, 0, W, H, s.radial([(0.6, "#000000", 0), (1, "#2B1D14", 0.5)], r=0.75))
    return s


def map_2(m):
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#E6E8E6"), (0.6, "#D2D8DA"), (1, "#BCC6CA")], 0, 0, 1, 1))
    rng = random.Random(7)
    for _ in range(50):
        s.ellipse(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(120, 380), rng.uniform(40, 120), "#FFFFFF",
                  f'opacity="{rng.uniform(0.2, 0.5):.2f}"')
    river = smooth_d([(-50, 1250), (500, 1300), (1100, 1900), (1800, 1950), (2600, 1700), (3300, 1500), (3900, 1600)], closed=False)
    s.path(river, "none", 'stroke="#6F8590" stroke-width="110" stroke-linecap="round" opacity="0.8"')
    s.path(river, "none", 'stroke="#C9D6D8" stroke-width="36" stroke-linecap="round" opacity="0.5"')
    forest(s, 1200, 1100, 30, 200, 8, "#4A5A4E")
    forest(s, 2400, 500, 40, 260, 9, "#4A5A4E")
    # Hedged fields.
    for i in range(8):
        x, y = 1900 + (i % 4) * 260, 1250 + (i // 4) * 200
        s.rect(x, y, 220, 160, "none", 'stroke="#7C8570" stroke-width="10" opacity="0.6"')
    roads(s, m)
    # Quenwick: walls and towers round its point.
    cx, cy = 3300, 1000
    s.circle(cx, cy, 260, "#8A8E96", 'opacity="0.5"')
    s.circle(cx, cy, 260, "none", 'stroke="#6A6258" stroke-width="30"')
    for i in range(10):
        a = i / 10 * math.tau
        s.path(tower(cx + math.cos(a) * 260 - 30, cy + math.sin(a) * 260 + 30, 60, 90), "#6A6258")
    for i in range(14):
        x, y = cx + rng.uniform(-170, 170), cy + rng.uniform(-170, 170)
        s.path(house(x - 35, y, 70, 40), mix("#5A4A40", "#8A8E96", rng.random() * 0.5))
    s.rect(0, 0, W, H, s.radial([(0.6, "#000000", 0), (1, "#33465E", 0.45)], r=0.75))
    return s


def point():
    s = Svg(96, 96)
    glow(s, 48, 60, 40, GOLD, 0.5)
    s.ellipse(48, 84, 22, 6, "#000000", 'opacity="0.3"')
    s.rect(45, 24, 6, 60, WOOD)
    s.poly([(51, 24), (84, 34), (51, 46)], BLOOD)
    s.circle(48, 22, 6, GOLD)
    return s


def gate(opened):
    s = Svg(128, 160)
    s.ellipse(64, 150, 54, 8, "#000000", 'opacity="0.3"')
    s.path("M14,150 L14,60 A50,50 0 0,1 114,60 L114,150 L94,150 L94,64 A30,30 0 0,0 34,64 L34,150 Z", "#6A6660")
    if opened:
        glow(s, 64, 100, 50, "#FFF4DA", 0.8)
        s.poly([(34, 70), (18, 60), (18, 150), (34, 150)], "#3A3632")
        s.poly([(94, 70), (110, 60), (110, 150), (94, 150)], "#3A3632")
    else:
        s.path("M34,150 L34,64 A30,30 0 0,1 94,64 L94,150 Z", "#3A3632")
        for x in range(42, 94, 12):
            s.rect(x, 60, 5, 90, "#1E1C1A")
        s.circle(64, 110, 8, GOLD)
    return s


def outline(w, h, cx, cy, r):
    """The gold light round a point or gate while it is pointed at."""
    s = Svg(w, h)
    glow(s, cx, cy, r, GOLD, 0.9)
    s.circle(cx, cy, r * 0.72, "none", f'stroke="{GOLD}" stroke-width="6" opacity="0.9"')
    return s


def cursor():
    """The pad's cursor: a gold ring with a dot, readable on light and dark ground."""
    s = Svg(96, 96)
    s.circle(48, 48, 30, "none", f'stroke="{INK}" stroke-width="10" opacity="0.6"')
    s.circle(48, 48, 30, "none", f'stroke="{GOLD}" stroke-width="5"')
    s.circle(48, 48, 5, GOLD)
    return s


def building(kind):
    s = Svg(200, 200)
    if kind == 1:  # the wardens' banner on the tower
        s.rect(96, 40, 8, 150, WOOD)
        s.path("M104,44 Q 150,30 180,56 Q 150,70 104,90 Z", DUSK)
        s.circle(140, 62, 10, GOLD)
    elif kind == 2:  # smoke over the mill camp
        for i in range(6):
            s.circle(100 + math.sin(i) * 20, 170 - i * 26, 22 + i * 4, "#3A3638", f'opacity="{0.6 - i * 0.08:.2f}"')
        glow(s, 100, 180, 40, EMBER, 0.8)
    elif kind == 3:  # light in Ysolde's window
        glow(s, 100, 100, 90, GOLD, 0.8)
        s.rect(84, 80, 32, 44, "#F2C86A")
        s.rect(98, 80, 4, 44, WOOD)
    elif kind == 4:  # the lantern in the Drowned Inn's window
        glow(s, 100, 110, 80, GOLD, 0.7)
        s.rect(88, 90, 24, 36, "#F8E4B0")
        s.path(smooth_d([(94, 120), (100, 100), (106, 120)]), "#F2A24A")
    else:  # banners on the open Stone Bridge
        for x in (50, 150):
            s.rect(x - 4, 40, 8, 150, WOOD)
            s.path(f"M{x + 4},44 L{x + 44},60 L{x + 4},80 Z", GOLD)
    return s


def hero_figure(n):
    s = Svg(96, 128)
    s.ellipse(48, 120, 24, 6, "#000000", 'opacity="0.3"')
    s.path(figure(48, 118, 104, True, 1), "#3A2A22" if n == 1 else "#4A5254")
    s.path(figure(48, 118, 104, True, 1), "none", f'stroke="{PARCHMENT}" stroke-width="3" opacity="0.7"')
    s.rect(36, 40, 20, 8, MOSS if n == 1 else "#6E7478")
    if n == 2:
        glow(s, 74, 74, 20, GOLD, 0.9)
        s.rect(70, 68, 8, 12, "#F2C86A")
    return s


def creature(n):
    s = Svg(96, 96)
    s.ellipse(48, 88, 26, 6, "#000000", 'opacity="0.3"')
    if n == 1:  # heron
        s.path(smooth_d([(30, 50), (56, 44), (66, 56), (54, 66), (32, 62)]), "#9AA4AC")
        s.path("M56,48 q 8,-20 -2,-34 q -4,-6 4,-8", "none", 'stroke="#9AA4AC" stroke-width="6" stroke-linecap="round"')
        s.poly([(58, 6), (76, 9), (58, 11)], GOLD)
        s.path("M42,64 L40,86 M50,64 L54,86", "none", 'stroke="#2A2A2A" stroke-width="3"')
    else:  # fox
        s.path(smooth_d([(20, 70), (30, 54), (62, 52), (74, 64), (66, 80), (24, 80)]), EMBER)
        s.path(smooth_d([(64, 56), (76, 36), (88, 48), (84, 62)]), EMBER)
        s.poly([(74, 40), (78, 26), (84, 42)], EMBER)
        s.path(smooth_d([(22, 68), (6, 56), (4, 70), (18, 78)]), "#F2E8DA")
        s.circle(80, 48, 2.5, INK)
    return s


def path_card(kind):
    """A road running off into the hills; the border is drawn apart."""
    s = Svg(320, 200)
    colours = {1: ("#8E946C", "#B8B48C"), 2: ("#A8B4C0", "#E6E8E6"), 0: ("#4A4440", "#6E6A66")}[kind]
    s.rect(6, 6, 308, 188, s.linear([(0, colours[0]), (1, colours[1])]), 'rx="14"')
    s.path(ridge(6, 314, 96, 22, 40 + kind, step=40, bottom=194), mix(colours[0], INK, 0.25), 'opacity="0.6"')
    s.path(smooth_d([(40, 190), (120, 110), (160, 70), (200, 110), (280, 190)], closed=False), "none",
           f'stroke="{PARCHMENT if kind else "#8A8480"}" stroke-width="14" stroke-linecap="round"')
    if kind == 0:
        s.path("M110,50 L210,150 M210,50 L110,150", "none", f'stroke="{BLOOD}" stroke-width="14" stroke-linecap="round"')
    return s


def path_card_border(opened):
    s = Svg(320, 200)
    colour = GOLD if opened else "#6E6A66"
    s.rect(6, 6, 308, 188, "none", f'stroke="{WOOD}" stroke-width="12" rx="14"')
    s.rect(6, 6, 308, 188, "none", f'stroke="{colour}" stroke-width="6" rx="14"')
    for x, y in ((14, 14), (306, 14), (14, 186), (306, 186)):
        s.circle(x, y, 9, colour, f'stroke="{WOOD}" stroke-width="3"')
    return s


# Where the seven paths stand on the chapter map, in the 1920x1080 frame at
# its middle (the picture reaches 320 px past it at the sides, 180 above and below).
CHAPTER_W, CHAPTER_H, CHAPTER_LEFT, CHAPTER_TOP = 2560, 1440, 320, 180


def chapter_places():
    with open(os.path.join(ROOT, "assets", "game.json"), encoding="utf-8") as f:
        paths = json.load(f)["ChapterMap"]["Paths"]
    return [(p["Position"][0] + CHAPTER_LEFT, p["Position"][1] + CHAPTER_TOP) for p in paths]


def chapter_map():
    s = Svg(CHAPTER_W, CHAPTER_H)
    s.rect(0, 0, CHAPTER_W, CHAPTER_H, s.linear([(0, "#E9D8B4"), (0.6, "#DCC69A"), (1, "#C9AE7E")], 0, 0, 1, 1))
    rng = random.Random(11)
    for _ in range(60):
        s.ellipse(rng.uniform(0, CHAPTER_W), rng.uniform(0, CHAPTER_H), rng.uniform(60, 260), rng.uniform(30, 120),
                  PARCHMENT_SHADE, f'opacity="{rng.uniform(0.12, 0.3):.2f}"')
    # Hills to the north, the marsh and the river to the south.
    s.path(ridge(0, CHAPTER_W, 420, 120, 5, step=80, bottom=CHAPTER_H), "#B9B083", 'opacity="0.55"')
    s.path(ridge(0, CHAPTER_W, 560, 80, 6, step=70, bottom=CHAPTER_H), "#A9A677", 'opacity="0.5"')
    s.path(smooth_d([(0, 1210), (420, 1120), (900, 1240), (1400, 1130), (1900, 1230), (2560, 1150)], closed=False),
           "none", f'stroke="#7E97A8" stroke-width="46" stroke-linecap="round" opacity="0.8"')
    s.path(smooth_d([(0, 1210), (420, 1120), (900, 1240), (1400, 1130), (1900, 1230), (2560, 1150)], closed=False),
           "none", 'stroke="#B9CCD6" stroke-width="12" stroke-linecap="round" opacity="0.7"')
    for i, (cx, cy) in enumerate([(420, 520), (1260, 420), (2180, 560), (760, 1000), (1900, 980)]):
        forest(s, cx, cy, 26, 120, 70 + i, "#5E7A3A")
    places = chapter_places()
    # The roads from path to path, in story order, and a few crossings.
    links = [(i, i + 1) for i in range(len(places) - 1)] + [(0, 2), (2, 4), (4, 6)]
    for a, b in links:
        (x1, y1), (x2, y2) = places[a], places[b]
        mx, my = (x1 + x2) / 2 + (y2 - y1) * 0.12, (y1 + y2) / 2 - (x2 - x1) * 0.12
        d = f"M{x1},{y1} Q{mx:.0f},{my:.0f} {x2},{y2}"
        s.path(d, "none", f'stroke="{WOOD}" stroke-width="20" stroke-linecap="round" opacity="0.3"')
        s.path(d, "none", f'stroke="{WOOD_LIGHT}" stroke-width="6" stroke-dasharray="24 18" stroke-linecap="round"')
    for x, y in places:
        s.circle(x, y, 118, s.radial([(0, "#F4E6C4", 0.9), (1, "#F4E6C4", 0)]))
    # A compass rose in the south-east corner of the frame.
    cx, cy = CHAPTER_LEFT + 1800, CHAPTER_TOP + 180
    s.poly([(cx, cy - 90), (cx + 18, cy), (cx, cy + 90), (cx - 18, cy)], INK, 'opacity="0.75"')
    s.poly([(cx - 90, cy), (cx, cy - 18), (cx + 90, cy), (cx, cy + 18)], WOOD_LIGHT, 'opacity="0.7"')
    s.circle(cx, cy, 30, "none", f'stroke="{GOLD}" stroke-width="6"')
    vignette(s, CHAPTER_W, CHAPTER_H, 0.45)
    return s


def chapter_path(n):
    """A path's medallion: a small dusk scene of the place in a gold rim."""
    s = Svg(170, 170)
    clip = s.uid("medallion")
    s.defs.append(f'<clipPath id="{clip}"><circle cx="85" cy="85" r="78"/></clipPath>')
    first = len(s.body)
    s.circle(85, 85, 80, s.linear([(0, "#33465E"), (0.6, "#8E7E6A"), (1, "#C8A46A")]))
    s.path(ridge(5, 165, 118, 10, n, step=20, bottom=170), "#4A5A3E")
    ground = 130
    if n == 1:  # the village
        for x, w, h in ((40, 30, 26), (74, 34, 32), (110, 26, 22)):
            s.path(house(x, ground, w, h), WOOD)
        glow(s, 90, ground - 14, 14, GOLD, 0.9)
    elif n == 2:  # the wardens' tower
        s.path(tower(68, ground, 34, 76), "#3E3A38")
        glow(s, 85, ground - 58, 10, EMBER, 0.9)
    elif n == 3:  # the inn by the water
        s.rect(20, ground - 4, 130, 20, "#5C7A92")
        s.path(house(56, ground, 58, 40), WOOD)
        glow(s, 72, ground - 20, 12, GOLD, 0.9)
    elif n == 4:  # the ferry road
        s.rect(10, ground - 10, 150, 30, "#5C7A92")
        s.path("M52,118 L118,118 L110,128 L60,128 Z", WOOD)
        s.path(figure(84, 118, 30), INK)
    elif n == 5:  # Ysolde's house
        s.path(house(60, ground, 44, 34), WOOD)
        s.path(round_tree(120, ground, 54, 5), MOSS)
        glow(s, 80, ground - 16, 10, GOLD, 0.9)
    elif n == 6:  # the mill camp
        s.path(tower(76, ground, 20, 50, cren=False), WOOD)
        s.path("M86,76 L86,40 M86,76 L122,76 M86,76 L86,112 M86,76 L50,76", "none",
               f'stroke="{PARCHMENT}" stroke-width="6" stroke-linecap="round"')
        s.poly([(30, ground), (46, ground - 22), (62, ground)], EMBER)
        s.poly([(112, ground), (128, ground - 20), (144, ground)], "#B0A080")
    else:  # Quenwick
        for x, w, h in ((30, 22, 44), (56, 26, 64), (86, 30, 80), (120, 22, 52)):
            s.path(tower(x, ground, w, h), "#3E3A38")
        glow(s, 100, ground - 40, 14, GOLD, 0.8)
    # The scene stays inside the rim.
    scene = s.body[first:]
    del s.body[first:]
    s.group(scene, f'clip-path="url(#{clip})"')
    s.circle(85, 85, 80, "none", f'stroke="{WOOD}" stroke-width="12"')
    s.circle(85, 85, 80, "none", f'stroke="{GOLD}" stroke-width="5"')
    return s


def chapter_path_closed():
    s = Svg(170, 170)
    s.circle(85, 85, 80, s.linear([(0, "#4A4440"), (1, "#6E6A66")]))
    s.rect(62, 80, 46, 38, "#8A8480", 'rx="6"')
    s.path("M70,80 L70,66 A15,15 0 0,1 100,66 L100,80", "none", 'stroke="#8A8480" stroke-width="8"')
    s.circle(85, 97, 6, "#3E3A38")
    s.circle(85, 85, 80, "none", f'stroke="{WOOD}" stroke-width="12"')
    s.circle(85, 85, 80, "none", 'stroke="#8A8480" stroke-width="5"')
    return s


def weather():
    out = {}
    s = Svg(16, 96)
    s.rect(6, 0, 4, 96, s.linear([(0, "#C9D6E0", 0), (1, "#C9D6E0", 0.8)]), 'rx="2"')
    out["Weather_rain"] = s
    s = Svg(1920, 1080)
    rng = random.Random(3)
    for _ in range(30):
        s.ellipse(rng.uniform(0, 1920), rng.uniform(500, 1080), rng.uniform(200, 500), rng.uniform(40, 90),
                  s.radial([(0, "#E6E8DA", 0.35), (1, "#E6E8DA", 0)]))
    out["Weather_fog"] = s
    s = Svg(32, 32)
    glow(s, 16, 16, 16, "#E8F0A0", 1.0)
    out["Weather_firefly"] = s
    s = Svg(24, 24)
    s.circle(12, 12, 7, s.radial([(0, "#FFFFFF", 1), (1, "#FFFFFF", 0)]))
    out["Weather_snow"] = s
    return out


def all_map_art():
    maps = load_maps()
    out = {"Map_1": map_1(maps[0]), "Map_2": map_2(maps[1]), "MapPoint": point(),
           "MapGate_closed": gate(False), "MapGate_open": gate(True),
           "MapPoint_outline": outline(160, 160, 80, 80, 76), "MapGate_outline": outline(200, 220, 100, 110, 100),
           "MapCursor": cursor()}
    for n in range(1, 6):
        out[f"MapBuilding_{n}"] = building(n)
    out["MapHero_1"] = hero_figure(1)
    out["MapHero_2"] = hero_figure(2)
    out["MapCreature_1"] = creature(1)
    out["MapCreature_2"] = creature(2)
    out["PathCard_1"] = path_card(1)
    out["PathCard_2"] = path_card(2)
    out["PathCard_closed"] = path_card(0)
    out["PathCardBorder_open"] = path_card_border(True)
    out["PathCardBorder_closed"] = path_card_border(False)
    out["ChapterMap"] = chapter_map()
    for n in range(1, len(chapter_places()) + 1):
        out[f"ChapterPath_{n}"] = chapter_path(n)
    out["ChapterPath_closed"] = chapter_path_closed()
    out.update(weather())
    return out
