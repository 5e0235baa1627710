"""Small pictures: items, skills and titles (160x160, one object on a
transparent ground, gold rim for titles), the endings of the book, the
characteristic icons (64x64) and the screens' own badges."""

import math

from svgkit import (Svg, smooth_d, poly_d, glow, coin, stars, mix, PARCHMENT, PARCHMENT_SHADE, INK, WOOD, WOOD_LIGHT,
                    GOLD, EMBER, BLOOD, MOSS, DUSK, figure)

S = 160


def shadow(s):
    s.ellipse(80, 138, 52, 10, "#000000", 'opacity="0.25"')


def item_letter(s):
    s.poly([(24, 50), (136, 42), (140, 118), (28, 126)], PARCHMENT)
    s.poly([(24, 50), (82, 88), (136, 42)], PARCHMENT_SHADE)
    s.circle(83, 90, 14, "#4E6A2E")


def item_lantern(s):
    glow(s, 80, 84, 60, GOLD, 0.6)
    s.rect(66, 24, 28, 10, WOOD)
    s.poly([(54, 36), (106, 36), (112, 122), (48, 122)], "#F8E4B0", 'opacity="0.4"')
    s.path("M54,36 L48,122 M106,36 L112,122 M50,36 L110,36 M46,122 L114,122", "none", f'stroke="{WOOD}" stroke-width="6"')
    s.path(smooth_d([(70, 108), (76, 84), (81, 70), (87, 86), (92, 108)]), "#F2A24A")


def item_token(s):
    s.path(smooth_d([(30, 80), (60, 56), (100, 60), (122, 80), (100, 100), (60, 104)]), "#E6DCC4")
    s.poly([(120, 80), (142, 60), (142, 100)], "#E6DCC4")
    s.circle(54, 76, 5, INK)
    s.path("M70,70 q 10,10 0,20 M86,70 q 10,10 0,20", "none", f'stroke="{PARCHMENT_SHADE}" stroke-width="4"')


def item_rope(s):
    for i in range(4):
        s.ellipse(80, 82, 54 - i * 9, 34 - i * 6, "none", f'stroke="{mix(WOOD_LIGHT, "#C8A870", i / 4)}" stroke-width="8"')


def item_tooth(s):
    """A wolf's fang worn on a cord: curved, ivory at the tip and brown at the
    root, lit along its outer curve, bound with a wrap where the cord holds."""
    s.path("M28,26 Q 80,4 132,26", "none", f'stroke="{WOOD}" stroke-width="4" stroke-linecap="round"')
    body = smooth_d([(66, 40), (96, 38), (104, 62), (100, 92), (84, 122), (70, 138), (74, 112), (72, 82), (62, 56)])
    s.path(body, s.linear([(0, "#B89C74"), (0.35, "#E8DCC0"), (1, "#FBF6E8")]))
    # The outer curve catches the light; the inner one falls into shade.
    s.path("M98,44 C 106,66 100,96 74,134", "none", 'stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.55"')
    s.path("M66,48 C 74,74 76,104 71,132", "none", f'stroke="{PARCHMENT_SHADE}" stroke-width="5" stroke-linecap="round" opacity="0.7"')
    for i in range(3):
        s.path(f"M64,{40 + i * 6} Q 82,{34 + i * 6} 100,{38 + i * 6}", "none",
               f'stroke="{mix(WOOD, WOOD_LIGHT, i / 3)}" stroke-width="5" stroke-linecap="round"')
    s.path("M80,34 L80,20", "none", f'stroke="{WOOD}" stroke-width="4" stroke-linecap="round"')


def item_pass(s):
    s.add('<g transform="rotate(-8 80 80)">')
    s.rect(36, 26, 88, 110, PARCHMENT)
    for i in range(4):
        s.rect(48, 44 + i * 16, 64 - (i % 2) * 20, 5, INK, 'opacity="0.6"')
    s.circle(104, 118, 14, BLOOD)
    s.add("</g>")


def item_map(s):
    s.poly([(22, 40), (138, 30), (144, 124), (26, 132)], PARCHMENT)
    s.path("M34,116 C 60,60 100,110 132,44", "none", f'stroke="{BLOOD}" stroke-width="4" stroke-dasharray="8 6"')
    s.poly([(120, 30), (138, 30), (144, 54)], PARCHMENT_SHADE)


def item_deck(s):
    for i, a in enumerate((-14, 0, 14)):
        s.add(f'<rect x="54" y="30" width="54" height="84" rx="6" fill="{PARCHMENT}" stroke="{WOOD}" stroke-width="3" '
              f'transform="rotate({a} 80 130)"/>')
    s.circle(80, 70, 10, BLOOD)


def item_key(s):
    s.circle(48, 80, 24, "none", 'stroke="#D8DCE0" stroke-width="10"')
    s.rect(70, 75, 70, 10, "#D8DCE0")
    s.rect(122, 85, 8, 18, "#D8DCE0")
    s.poly([(140, 75), (152, 80), (140, 85)], GOLD)


def item_salve(s):
    s.path("M44,126 L48,68 L112,68 L116,126 Z", "#8A9A6A")
    s.ellipse(80, 68, 34, 10, "#C8D0B0")
    s.path("M54,52 q 14,-26 34,-16 q 20,-14 32,12", "none", f'stroke="{MOSS}" stroke-width="6" stroke-linecap="round"')


ITEMS = {101: item_letter, 102: item_lantern, 103: item_token, 104: item_rope, 105: item_tooth, 106: item_pass,
         107: item_map, 108: item_deck, 109: item_key, 110: item_salve}


def skill_swim(s):
    for i in range(3):
        s.path(f"M20,{70 + i * 22} q 15,-10 30,0 t 30,0 t 30,0 t 30,0", "none", f'stroke="{DUSK}" stroke-width="7" stroke-linecap="round"')
    s.circle(80, 56, 12, WOOD)


def skill_haggle(s):
    coin(s, 60, 86, 30)
    coin(s, 100, 70, 30)


def skill_sword(s):
    s.add('<g transform="rotate(40 80 80)"><rect x="75" y="14" width="10" height="100" fill="#C8CCD4"/>'
          f'<rect x="56" y="112" width="48" height="9" fill="{GOLD}"/><rect x="76" y="120" width="8" height="26" fill="{WOOD}"/></g>')


def skill_stars(s):
    pts = [(34, 110), (62, 60), (96, 80), (128, 36)]
    s.path(poly_d(pts, closed=False), "none", 'stroke="#E8D9A8" stroke-width="3"')
    for x, y in pts:
        glow(s, x, y, 18, "#FFF6D8", 0.7)
        s.circle(x, y, 5, "#FFF6D8")


def skill_tricks(s):
    s.add(f'<rect x="40" y="40" width="60" height="90" rx="6" fill="{PARCHMENT}" stroke="{WOOD}" stroke-width="3" transform="rotate(-15 70 85)"/>')
    s.path("M90,120 q 30,-10 40,-60", "none", f'stroke="{GOLD}" stroke-width="5" stroke-dasharray="6 6"')
    s.circle(130, 56, 8, GOLD)


SKILLS = {11: skill_swim, 12: skill_haggle, 13: skill_sword, 14: skill_stars, 15: skill_tricks}


def medallion(s, inner):
    s.circle(80, 80, 72, s.radial([(0, "#F4DE92"), (0.8, GOLD), (1, "#8C6A22")], cx=0.4, cy=0.35, r=0.7))
    s.circle(80, 80, 60, s.radial([(0, mix(DUSK, "#FFFFFF", 0.25)), (1, DUSK)]))
    inner(s)
    s.circle(80, 80, 60, "none", f'stroke="#8C6A22" stroke-width="3"')


def t_road(s):
    s.path("M50,140 Q 76,90 80,40 Q 84,90 110,140 Z", PARCHMENT, 'opacity="0.8"')


def t_ferry(s):
    s.poly([(38, 96), (122, 96), (112, 112), (48, 112)], WOOD_LIGHT)
    s.path("M30,70 Q 80,90 130,66", "none", f'stroke="{PARCHMENT}" stroke-width="3"')


def t_sharp(s):
    s.add(f'<rect x="58" y="40" width="44" height="66" rx="5" fill="{PARCHMENT}" transform="rotate(-10 80 73)"/>')
    s.circle(80, 72, 9, BLOOD)


def t_wolf(s):
    s.path(smooth_d([(48, 110), (56, 70), (66, 48), (80, 70), (94, 48), (104, 70), (112, 110), (80, 124)]), "#9AA4B4")
    s.circle(68, 88, 4, GOLD)
    s.circle(92, 88, 4, GOLD)


def t_maps(s):
    s.poly([(40, 52), (120, 46), (124, 112), (42, 116)], PARCHMENT)
    s.path("M50,104 C 70,60 96,96 114,56", "none", f'stroke="{BLOOD}" stroke-width="3" stroke-dasharray="6 4"')


def t_charter(s):
    s.poly([(44, 56), (116, 50), (118, 110), (46, 114)], PARCHMENT)
    s.circle(82, 84, 14, "#4E6A2E")


def t_unbowed(s):
    s.path("M80,36 L92,66 L124,68 L98,88 L108,120 L80,102 L52,120 L62,88 L36,68 L68,66 Z", PARCHMENT)


TITLES = {1: t_road, 2: t_ferry, 3: t_sharp, 4: t_wolf, 5: t_maps, 6: t_charter, 7: t_unbowed}


def question(s):
    s.path("M64,62 Q 64,40 82,40 Q 100,40 100,58 Q 100,72 84,80 L84,96", "none",
           f'stroke="{PARCHMENT}" stroke-width="10" stroke-linecap="round" opacity="0.8"')
    s.circle(84, 116, 7, PARCHMENT, 'opacity="0.8"')


def no_title(s):
    s.circle(80, 80, 20, "none", f'stroke="{PARCHMENT}" stroke-width="4" opacity="0.5"')


def ending_1(s):
    s.circle(80, 80, 60, s.linear([(0, "#C08A70"), (1, "#F2C880")]))
    for i in range(6):
        s.rect(46 + i * 12, 70 - (i * 17) % 30, 10, 50, "#6A6270")
    s.rect(40, 110, 80, 20, "#EEE6DA")


def ending_2(s):
    glow(s, 80, 92, 56, EMBER, 0.8)
    s.path(smooth_d([(58, 120), (70, 80), (80, 52), (90, 80), (102, 120)]), "#F2A24A")


def parameter_icon(kind, loss):
    s = Svg(64, 64)
    color = {"health": BLOOD, "coin": GOLD, "hope": EMBER, "renown": MOSS}[kind]
    fill = mix(color, "#6E6A66", 0.65) if loss else color
    light = mix(fill, "#FFFFFF", 0.35)
    if kind == "health":
        d = "M32,54 C 8,38 6,20 18,14 C 26,10 32,16 32,20 C 32,16 38,10 46,14 C 58,20 56,38 32,54 Z"
        s.path(d, s.radial([(0, light), (1, fill)], cx=0.35, cy=0.3, r=0.8))
    elif kind == "coin":
        s.circle(32, 32, 22, s.radial([(0, light), (1, fill)], cx=0.35, cy=0.3, r=0.8))
        s.circle(32, 32, 15, "none", f'stroke="{mix(fill, INK, 0.4)}" stroke-width="3"')
    elif kind == "hope":
        s.path(smooth_d([(18, 54), (24, 32), (32, 10), (40, 32), (46, 54)]), s.linear([(0, light), (1, fill)]))
        s.path(smooth_d([(26, 54), (30, 40), (32, 30), (35, 40), (38, 54)]), mix(light, "#FFFFFF", 0.4))
    else:
        s.path("M32,8 L38,24 L56,25 L42,36 L47,54 L32,44 L17,54 L22,36 L8,25 L26,24 Z",
               s.radial([(0, light), (1, fill)], cx=0.4, cy=0.35, r=0.8))
    if loss:
        s.path("M20,12 L30,28 L24,36 L36,50", "none", f'stroke="{INK}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"')
    return s


def stub_icon(s):
    """What an item, skill or title shows when its picture is missing: an
    empty parchment tag on its string, so the slot reads as a thing not yet
    drawn rather than as a fault."""
    shadow(s)
    s.path("M80,18 C 70,30 64,34 62,42", "none", f'stroke="{WOOD}" stroke-width="3" stroke-linecap="round"')
    tag = poly_d([(46, 44), (114, 44), (124, 60), (124, 128), (36, 128), (36, 60)])
    s.path(tag, s.linear([(0, PARCHMENT), (1, PARCHMENT_SHADE)]))
    s.path(tag, "none", f'stroke="{WOOD}" stroke-width="3" opacity="0.7"')
    s.circle(80, 58, 6, mix(WOOD, "#000000", 0.2))
    s.rect(52, 76, 56, 40, "none", f'stroke="{WOOD_LIGHT}" stroke-width="3" stroke-dasharray="6 5" rx="6" opacity="0.8"')


def all_icons():
    out = {}
    for table, prefix, wrap in ((ITEMS, "ITEM_", False), (SKILLS, "SKILL_", False), (TITLES, "TITLE_", True)):
        for n, draw in table.items():
            s = Svg(S, S)
            if wrap:
                medallion(s, draw)
            else:
                shadow(s)
                draw(s)
            out[f"{prefix}{n}"] = s
    for name, inner in (("NO_TITLE", no_title), ("UNKNOWN_TITLE", question), ("ENDING_1", ending_1), ("ENDING_2", ending_2)):
        s = Svg(S, S)
        medallion(s, inner)
        out[name] = s
    stub = Svg(S, S)
    stub_icon(stub)
    out["Icon_stub"] = stub
    for n, kind in enumerate(("health", "coin", "hope", "renown"), start=1):
        out[f"AddParameter_{n}"] = parameter_icon(kind, False)
        out[f"RemoveParameter_{n}"] = parameter_icon(kind, True)
    return out
