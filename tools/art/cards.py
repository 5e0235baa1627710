"""Card faces, 520x500: a small painted scene per answer picture. Animated
faces come as frames (_1, _2, ...: the hover cycles through them) or as
transparent layers (_1, _2, _3: drawn together and moved by the card's own
animation). Composed to survive the big card's taller crop: the subject sits
in the middle third."""

import math
import random

from svgkit import (Svg, ridge, pine, round_tree, reeds, house, tower, figure, stars, glow, smooth_d, poly_d, mix,
                    coin, vignette, PARCHMENT, PARCHMENT_SHADE, INK, WOOD, WOOD_LIGHT, GOLD, EMBER, BLOOD, MOSS,
                    DUSK)

W, H = 520, 500

MOODS = {
    "dawn": ("#5A6A86", "#F0C48A"), "day": ("#7F97AE", "#E6E0CC"), "marsh": ("#5E6E6A", "#C9CFB8"),
    "night": ("#0E1424", "#33465E"), "warm": ("#2A1C16", "#7A5036"), "snow": ("#8EA2B6", "#EEF0F0"),
    "blood": ("#2A1012", "#8E2A2A"), "ember": ("#1E1410", "#C8642A"),
}


def base(s, mood):
    top, bottom = MOODS[mood]
    s.rect(0, 0, W, H, s.linear([(0, top), (1, bottom)]))


def ground(s, y, color, seed=1, amp=18):
    s.path(ridge(-20, W + 20, y, amp, seed, 40, bottom=H + 10), color)


def finish(s):
    vignette(s, W, H, 0.45)


# Motifs.

def m_letter(s):
    base(s, "warm")
    glow(s, 260, 250, 260, GOLD, 0.4)
    s.poly([(120, 160), (400, 140), (410, 340), (130, 360)], PARCHMENT)
    s.poly([(120, 160), (265, 265), (400, 140)], PARCHMENT_SHADE)
    s.circle(268, 268, 34, "#4E6A2E")
    s.circle(268, 268, 22, "#6E8A46")


def m_elder(s):
    base(s, "warm")
    glow(s, 380, 120, 200, GOLD, 0.5)
    s.path(figure(230, 470, 330, True, 1), "#1E1410")
    s.path(smooth_d([(170, 190), (230, 120), (300, 170), (320, 300), (200, 310)]), "#3A2A22", 'opacity="0.7"')


def m_dawn(s):
    base(s, "dawn")
    glow(s, 260, 300, 120, "#FBE3A6", 0.8)
    s.circle(260, 300, 40, "#FBE3A6")
    ground(s, 330, "#4E4E5E", 3, 25)
    s.path(smooth_d([(180, 500), (240, 360), (260, 330), (280, 360), (340, 500)]), "#8A7458")
    s.path(figure(300, 440, 120, True, 1), "#1E1A1C")
    s.path(house(40, 360, 80, 50), "#2E2628")


def m_river_layers():
    """Three layers: sky and far bank, water, reeds in front."""
    back = Svg(W, H)
    base(back, "marsh")
    back.path(ridge(-20, W + 20, 230, 20, 5, 40, bottom=H), "#4D5A52")
    back.rect(0, 250, W, 250, back.linear([(0, "#6F8590"), (1, "#2F4350")]))
    middle = Svg(W, H)
    for i in range(9):
        y = 270 + i * 24
        middle.path(f"M{-20 + (i % 3) * 30},{y} q 60,-10 120,0 t 120,0 t 120,0 t 120,0 t 120,0", "none",
                    f'stroke="#C9D6D8" stroke-width="4" opacity="{0.25 + (i % 3) * 0.1:.2f}"')
    middle.poly([(150, 330), (370, 330), (350, 350), (170, 350)], WOOD)
    front = Svg(W, H)
    front.path(reeds(-10, 170, 500, 230, 3, 12), "#1F221C")
    front.path(reeds(390, 530, 500, 250, 4, 12), "#1F221C")
    return [back, middle, front]


def m_river(s):
    for layer in m_river_layers():
        s.body += layer.body
        s.defs += layer.defs


def m_reeds(s):
    base(s, "marsh")
    s.rect(0, 330, W, 170, s.linear([(0, "#5A6A60"), (1, "#2A3430")]))
    s.path(reeds(-10, 530, 420, 300, 11, 9), "#2A3228")
    s.path(reeds(-10, 530, 500, 200, 12, 14), "#161C16")


def m_mist(s):
    base(s, "marsh")
    s.path(figure(260, 420, 240, True, -1), "#4E5A58", 'opacity="0.6"')
    for i in range(6):
        s.ellipse(260, 200 + i * 50, 320, 30, "#E6E8DA", f'opacity="{0.18 + 0.05 * (i % 2):.2f}"')
    ground(s, 430, "#3A4440", 7)


def m_coin(s):
    base(s, "warm")
    glow(s, 260, 250, 220, GOLD, 0.5)
    coin(s, 200, 290, 70)
    coin(s, 310, 240, 80)
    coin(s, 300, 340, 55)


def campfire_layers():
    back = Svg(W, H)
    base(back, "night")
    stars(back, 30, 4, 0, 0, W, 250)
    back.path(ridge(-20, W + 20, 380, 20, 9, 40, bottom=H), "#141A26")
    middle = Svg(W, H)
    glow(middle, 260, 380, 200, EMBER, 0.7)
    middle.path(poly_d([(180, 420), (340, 400), (350, 420), (190, 440)]), "#2A1C16")
    middle.path(poly_d([(190, 400), (330, 430), (320, 445), (180, 415)]), "#3A2A22")
    front = Svg(W, H)
    front.path(smooth_d([(210, 420), (235, 330), (260, 260), (285, 330), (310, 420)]), "#F2A24A")
    front.path(smooth_d([(230, 420), (250, 360), (262, 320), (278, 360), (292, 420)]), "#FBE3A6")
    return [back, middle, front]


def m_campfire(s):
    for layer in campfire_layers():
        s.body += layer.body
        s.defs += layer.defs


def m_swim(s):
    """Swimming the cold river: the hero's head and a reaching arm mid-stroke,
    the wake behind, the far bank in the mist."""
    base(s, "marsh")
    s.path(ridge(-20, W + 20, 200, 14, 31, 40, bottom=230), "#46524C")
    for x in range(30, 500, 46):
        s.path(reeds(x, x + 30, 214, 50 + (x * 7) % 30, x, 8), "#3A443E")
    s.rect(0, 205, W, 30, "#E6E8DA", 'opacity="0.25"')
    s.rect(0, 220, W, 280, s.linear([(0, "#5A7078"), (0.5, "#34484F"), (1, "#1A262C")]))
    # Light on the water, in broken bands.
    for i in range(9):
        y = 240 + i * 26
        s.path(f"M{20 + (i * 53) % 120},{y} q 40,-6 80,0 M{260 + (i * 31) % 140},{y + 8} q 30,-5 60,0", "none",
               f'stroke="#C9D6D8" stroke-width="{2 + i * 0.3:.1f}" opacity="{0.18 + (i % 3) * 0.06:.2f}"')
    # The wake opens behind the swimmer in a long V.
    for i in range(4):
        s.path(f"M{336 + i * 8},{318 + i * 4} L{440 + i * 14},{300 - i * 8} M{336 + i * 8},{326 + i * 4} L{440 + i * 14},{344 + i * 8}",
               "none", f'stroke="#DCE6E6" stroke-width="{4 - i * 0.7:.1f}" stroke-linecap="round" opacity="{0.5 - i * 0.1:.2f}"')
    # The back just under the surface, the far shoulder breaking it.
    s.path(smooth_d([(300, 326), (350, 304), (420, 306), (470, 322), (390, 332)]), "#3A3430", 'opacity="0.8"')
    # The arm thrown forward over the water, elbow high, the hand about to
    # cut in: the stroke of someone who can swim.
    s.path("M342,306 C 336,250 318,214 286,212 C 250,210 214,240 196,288", "none",
           'stroke="#2A2320" stroke-width="24" stroke-linecap="round"')
    s.path("M338,290 C 332,246 316,220 288,220", "none", 'stroke="#B7C6CA" stroke-width="4" stroke-linecap="round" opacity="0.55"')
    s.ellipse(194, 292, 16, 10, "#2A2320", 'transform="rotate(35 194 292)"')
    # The head turned up for a breath, the face catching the light.
    s.circle(300, 306, 30, "#2A2320")
    s.path("M276,300 C 274,318 286,330 302,330 C 296,320 290,312 288,300 Z", "#9C7C68")
    s.path("M280,296 q 16,-26 46,-10", "none", 'stroke="#8FA8B0" stroke-width="4" stroke-linecap="round" opacity="0.6"')
    # Foam where the hand goes in and round the head.
    for dx, dy, r in ((176, 282, 5), (168, 292, 4), (186, 300, 5), (206, 298, 4), (160, 300, 3), (182, 272, 3),
                      (268, 334, 4), (288, 338, 5), (312, 338, 4), (332, 332, 4)):
        s.circle(dx, dy, r, "#E6EEF0", 'opacity="0.85"')
    s.path("M150,304 q 30,8 70,0 M258,340 q 40,8 86,-4", "none", 'stroke="#E6EEF0" stroke-width="4" stroke-linecap="round" opacity="0.6"')


def m_stranger(s):
    base(s, "marsh")
    for i in range(5):
        s.ellipse(260, 160 + i * 70, 320, 40, "#E6E8DA", 'opacity="0.15"')
    s.path(figure(260, 470, 360, True, 1), "#4A5254")
    s.rect(290, 150, 18, 200, "#6B4C36", 'transform="rotate(20 300 250)"')
    ground(s, 460, "#2A3430", 5)


def m_mud(s):
    base(s, "marsh")
    s.rect(0, 260, W, 240, s.linear([(0, "#3A3028"), (1, "#14100C")]))
    for i in range(7):
        s.ellipse(60 + i * 70, 320 + (i * 37) % 120, 30, 8, "#5A4A3A", 'opacity="0.7"')
    s.path("M250,300 l 10,-40 l 10,40 z", "#14100C")


def m_signpost(s):
    base(s, "marsh")
    ground(s, 400, "#3A4440", 2)
    s.rect(250, 140, 22, 280, "#2A2320")
    s.poly([(272, 180), (360, 195), (272, 205)], "#2A2320", 'opacity="0.35"')
    s.path(reeds(-10, 200, 420, 150, 8, 14), "#2A3228")
    s.path(reeds(330, 530, 420, 150, 9, 14), "#2A3228")


def m_ferry(s):
    base(s, "marsh")
    s.rect(0, 260, W, 240, s.linear([(0, "#4F6670"), (1, "#1E2E38")]))
    s.path("M-10,160 Q 260,230 530,150", "none", 'stroke="#2A2320" stroke-width="4"')
    s.poly([(90, 330), (430, 330), (400, 370), (120, 370)], WOOD)
    s.path(figure(330, 330, 140, True, -1), "#1E1A1C")
    s.path("M300,200 L380,360", "none", 'stroke="#1E1A1C" stroke-width="6"')


def m_cards(s):
    base(s, "warm")
    glow(s, 260, 260, 230, GOLD, 0.35)
    for i, a in enumerate((-18, -6, 6, 18)):
        s.add(f'<g transform="rotate({a} 260 420)"><rect x="200" y="140" width="120" height="180" rx="10" fill="{PARCHMENT}" '
              f'stroke="{WOOD}" stroke-width="4"/><circle cx="260" cy="230" r="{16 + i * 2}" fill="{BLOOD if i % 2 else INK}"/></g>')


def m_tower(s):
    base(s, "dawn")
    ground(s, 420, "#3E4456", 4)
    s.path(tower(200, 430, 120, 300), "#2E2A2C")
    s.add(f'<rect x="252" y="210" width="16" height="26" fill="#F2C86A"/>')
    s.path("M40,400 Q 260,440 480,400", "none", 'stroke="#1A1618" stroke-width="6"')


def lantern(s, flame_w, flame_h, glow_r):
    glow(s, 260, 270, glow_r, GOLD, 0.6)
    s.rect(235, 120, 50, 18, WOOD)
    s.path("M260,120 q 0,-40 0,-40", "none", f'stroke="{WOOD}" stroke-width="6"')
    s.poly([(205, 160), (315, 160), (330, 360), (190, 360)], "#F8E4B0", 'opacity="0.35"')
    s.path(f"M205,160 L190,360 M315,160 L330,360 M200,160 L320,160 M188,360 L332,360", "none", f'stroke="{WOOD}" stroke-width="10"')
    s.path(smooth_d([(260 - flame_w, 320), (260 - flame_w * 0.4, 320 - flame_h * 0.6), (262, 320 - flame_h),
                     (260 + flame_w * 0.5, 320 - flame_h * 0.5), (260 + flame_w, 320)]), "#F2A24A")
    s.path(smooth_d([(260 - flame_w * 0.5, 320), (260, 320 - flame_h * 0.6), (260 + flame_w * 0.5, 320)]), "#FBE3A6")


def m_lantern(s, frame=0):
    base(s, "night")
    stars(s, 25, 8, 0, 0, W, 200)
    sizes = [(34, 110, 230), (30, 95, 200), (38, 125, 250)]
    lantern(s, *sizes[frame % 3])


def m_tree(s):
    base(s, "night")
    s.circle(400, 110, 40, "#F1EBD2")
    s.path(round_tree(250, 500, 460, 7), "#0E1420")
    s.path(figure(250, 230, 70, True, 1), "#1E2434")
    for x in (120, 380):
        s.ellipse(x, 470, 24, 10, "#0A0E16")
        s.circle(x - 8, 462, 3, "#E8D870")
        s.circle(x + 8, 462, 3, "#E8D870")


def m_run(s):
    base(s, "night")
    for i, x in enumerate(range(-20, 560, 60)):
        s.path(pine(x, 470, 300 + (i * 37) % 100), "#141C2C")
    s.add(f'<path d="{figure(260, 460, 200, True, 1)}" fill="#0A0E16" transform="skewX(-12)"/>')


def m_wolf(s, frame=0):
    base(s, "night")
    s.circle(120, 110, 36, "#F1EBD2")
    glow(s, 120, 110, 140, "#C9D6F0", 0.3)
    ground(s, 430, "#0E1420", 6)
    lift = [0, -18][frame % 2]
    body = smooth_d([(140, 380), (200, 330), (330, 330), (380, 350), (400, 390), (380, 430), (160, 430)])
    s.path(body, "#3A4050")
    s.path(smooth_d([(360, 350), (400, 290 + lift), (420, 270 + lift), (440, 300 + lift), (460, 330 + lift), (420, 370)]), "#3A4050")
    s.poly([(405, 285 + lift), (415, 250 + lift), (428, 280 + lift)], "#3A4050")
    s.path(smooth_d([(150, 370), (100, 330 - lift), (80, 320 - lift), (120, 380)]), "#3A4050")
    s.circle(432, 298 + lift, 4, "#E8D870")


def m_stars(s):
    base(s, "night")
    stars(s, 70, 12, 0, 0, W, 380)
    for x, y in [(150, 140), (230, 110), (300, 150), (360, 120)]:
        s.circle(x, y, 6, "#FFF6D8")
        glow(s, x, y, 30, "#FFF6D8", 0.5)
    s.path("M150,140 L230,110 L300,150 L360,120", "none", 'stroke="#FFF6D8" stroke-width="2" opacity="0.5"')
    ground(s, 420, "#0A0E16", 9)
    s.path(figure(260, 430, 110, True, 1), "#0A0E16")


def m_road(s):
    base(s, "day")
    ground(s, 260, "#8E9A90", 10, 20)
    ground(s, 320, "#6E7A60", 11, 15)
    s.path(smooth_d([(120, 500), (230, 330), (258, 270), (282, 330), (420, 500)]), "#C8B890")
    s.path(figure(280, 420, 110, True, 1), "#2A2420")


def m_pass(s):
    base(s, "warm")
    s.rect(140, 120, 240, 280, PARCHMENT, 'transform="rotate(-6 260 260)"')
    for i in range(5):
        s.rect(170, 170 + i * 30, 180 - (i % 2) * 40, 8, INK, 'opacity="0.6" transform="rotate(-6 260 260)"')
    s.circle(320, 350, 34, BLOOD)
    s.circle(320, 350, 22, "#B04040")


def m_sword(s):
    base(s, "dusk" if False else "dawn")
    s.add('<g transform="rotate(35 260 250)">'
          f'<rect x="248" y="60" width="24" height="300" fill="#C8CCD4"/><rect x="258" y="60" width="6" height="300" fill="#F0F2F4"/>'
          f'<rect x="200" y="360" width="120" height="22" fill="{GOLD}"/><rect x="250" y="382" width="20" height="70" fill="{WOOD}"/>'
          f'<circle cx="260" cy="460" r="16" fill="{GOLD}"/></g>')


def m_shield(s):
    base(s, "dawn")
    s.path(smooth_d([(160, 130), (360, 130), (370, 260), (260, 400), (150, 260)]), WOOD)
    s.path(smooth_d([(185, 150), (335, 150), (342, 255), (260, 370), (178, 255)]), DUSK)
    s.path("M260,150 L260,370 M180,230 L340,230", "none", f'stroke="{GOLD}" stroke-width="14"')


def m_rope(s):
    base(s, "day")
    for i in range(6):
        s.ellipse(260, 270, 150 - i * 18, 90 - i * 10, "none", f'stroke="{mix(WOOD_LIGHT, "#C8A870", i / 6)}" stroke-width="16"')
    s.path("M400,270 q 60,60 20,160", "none", f'stroke="{WOOD_LIGHT}" stroke-width="16" stroke-linecap="round"')


def m_bed(s):
    base(s, "warm")
    glow(s, 420, 140, 160, GOLD, 0.4)
    s.rect(90, 260, 340, 110, "#D8C8A8")
    s.rect(90, 300, 340, 70, "#8E2A2A", 'opacity="0.85"')
    s.rect(100, 240, 110, 50, PARCHMENT, 'rx="20"')
    s.rect(70, 200, 24, 220, WOOD)
    s.rect(426, 250, 24, 170, WOOD)


def m_soup(s):
    base(s, "warm")
    s.ellipse(260, 330, 170, 60, WOOD_LIGHT)
    s.ellipse(260, 310, 150, 40, "#C8642A")
    s.path("M200,250 q 20,-40 0,-80 M260,240 q 20,-40 0,-80 M320,250 q 20,-40 0,-80", "none",
           'stroke="#F0E6D2" stroke-width="6" opacity="0.5" stroke-linecap="round"')


def m_broom(s):
    base(s, "warm")
    s.add(f'<g transform="rotate(-25 260 260)"><rect x="250" y="40" width="20" height="300" fill="{WOOD_LIGHT}"/>'
          f'<path d="M200,340 L320,340 L350,470 L170,470 Z" fill="#C8A860"/></g>')


def m_key(s):
    base(s, "marsh")
    glow(s, 260, 250, 200, "#E8ECF0", 0.4)
    s.circle(180, 250, 60, "none", 'stroke="#D8DCE0" stroke-width="20"')
    s.rect(235, 240, 200, 22, "#D8DCE0")
    s.rect(390, 262, 16, 40, "#D8DCE0")
    s.rect(420, 262, 16, 30, "#D8DCE0")


def m_heron(s):
    base(s, "marsh")
    s.rect(0, 380, W, 120, "#4F6670")
    s.path(smooth_d([(220, 280), (300, 260), (330, 300), (300, 340), (230, 330)]), "#9AA4AC")
    s.path("M300,270 q 20,-60 -10,-110 q -10,-20 10,-30", "none", 'stroke="#9AA4AC" stroke-width="14" stroke-linecap="round"')
    s.poly([(300, 130), (350, 140), (302, 142)], GOLD)
    s.path("M260,335 L255,420 M280,335 L290,420", "none", 'stroke="#2A2A2A" stroke-width="6"')


def m_map(s):
    base(s, "warm")
    s.poly([(90, 140), (430, 120), (450, 380), (100, 400)], PARCHMENT)
    s.path("M120,340 C 200,200 300,320 410,160", "none", f'stroke="{BLOOD}" stroke-width="6" stroke-dasharray="14 10"')
    s.path("M160,180 q 40,30 80,0 t 80,0", "none", f'stroke="{DUSK}" stroke-width="8" opacity="0.7"')
    for x, y in [(120, 340), (410, 160)]:
        s.circle(x, y, 12, INK)


def m_salve(s):
    base(s, "warm")
    s.ellipse(260, 360, 110, 30, "#3A2A22")
    s.path("M160,360 L170,230 L350,230 L360,360 Z", "#8A9A6A")
    s.ellipse(260, 230, 90, 22, "#C8D0B0")
    s.path("M180,200 q 30,-60 80,-40 q 50,-30 80,30", "none", f'stroke="{MOSS}" stroke-width="10" stroke-linecap="round"')


def m_vale(s):
    base(s, "snow")
    ground(s, 270, "#B9C2CC", 21, 25)
    ground(s, 330, "#E8ECEE", 22, 10)
    for i in range(6):
        s.rect(360 + i * 18, 230 - (i * 23) % 50, 14, 60, "#8E99A8")
    s.path(smooth_d([(150, 500), (230, 360), (258, 320), (282, 360), (380, 500)]), "#D9CFBE")


def m_camp(s):
    base(s, "night")
    glow(s, 260, 380, 200, EMBER, 0.6)
    for x in (80, 330):
        s.poly([(x, 400), (x + 60, 280), (x + 120, 400)], "#3A2E28")
    s.rect(200, 300, 120, 100, "none", f'stroke="{WOOD}" stroke-width="10"')
    for i in range(5):
        s.rect(210 + i * 24, 300, 6, 100, WOOD)


def m_book(s):
    base(s, "warm")
    glow(s, 260, 260, 220, GOLD, 0.35)
    s.path("M260,180 Q 180,150 90,170 L90,370 Q 180,350 260,380 Z", PARCHMENT)
    s.path("M260,180 Q 340,150 430,170 L430,370 Q 340,350 260,380 Z", PARCHMENT_SHADE)
    for i in range(5):
        s.rect(120, 210 + i * 28, 110, 6, INK, 'opacity="0.5"')
        s.rect(290, 210 + i * 28, 110, 6, INK, 'opacity="0.5"')


def m_candle(s, frame=0):
    base(s, "night")
    h = [100, 86, 112][frame % 3]
    glow(s, 260, 200, 220, GOLD, 0.55)
    s.rect(225, 240, 70, 200, "#EDE3C8")
    s.path(smooth_d([(238, 240), (250, 240 - h * 0.6), (262, 240 - h), (276, 240 - h * 0.55), (284, 240)]), "#F2A24A")
    s.path(smooth_d([(248, 240), (260, 240 - h * 0.55), (272, 240)]), "#FBE3A6")


def m_inn(s):
    base(s, "dawn")
    s.rect(0, 380, W, 120, "#4F6670")
    s.path(house(140, 390, 240, 220, 0.6), "#3A2E28", 'transform="rotate(-4 260 390)"')
    s.add('<rect x="230" y="260" width="26" height="36" fill="#F2C86A"/><rect x="300" y="270" width="26" height="36" fill="#F2C86A"/>')


def m_bell(s):
    base(s, "snow")
    s.path("M180,360 Q 190,180 260,170 Q 330,180 340,360 Z", GOLD)
    s.rect(170, 350, 180, 20, "#8C6A22")
    s.circle(260, 380, 20, "#8C6A22")
    s.path("M140,220 q -20,40 0,80 M380,220 q 20,40 0,80", "none", f'stroke="{GOLD}" stroke-width="6" opacity="0.6"')


def m_fire(s):
    base(s, "ember")
    glow(s, 260, 330, 240, EMBER, 0.7)
    s.path(smooth_d([(170, 420), (210, 280), (260, 160), (310, 280), (350, 420)]), "#F2A24A")
    s.path(smooth_d([(210, 420), (240, 320), (262, 250), (286, 320), (310, 420)]), "#FBE3A6")


def m_cup(s):
    base(s, "day")
    s.rect(60, 330, 400, 30, WOOD_LIGHT)
    for x in (130, 260, 390):
        s.path(f"M{x - 45},330 L{x - 30},230 L{x + 30},230 L{x + 45},330 Z", WOOD)
    s.circle(260, 345, 12, "#6E8A46")


def m_stub(s):
    """The face of a card whose picture is missing: a blank card-back motif
    (the gold lozenge on leather) that says "no picture" without alarming."""
    base(s, "warm")
    s.rect(30, 30, 460, 440, "none", f'stroke="{GOLD}" stroke-width="6" rx="22" opacity="0.85"')
    s.rect(48, 48, 424, 404, "none", f'stroke="{GOLD}" stroke-width="2" rx="14" opacity="0.5"')
    glow(s, 260, 250, 170, GOLD, 0.25)
    s.path("M260,120 L340,250 L260,380 L180,250 Z", s.linear([(0, "#E7C977"), (1, "#8C6A22")]), 'opacity="0.85"')
    s.path("M260,160 L315,250 L260,340 L205,250 Z", "none", f'stroke="{PARCHMENT}" stroke-width="3" opacity="0.6"')
    for x, y in ((80, 80), (440, 80), (80, 420), (440, 420)):
        s.circle(x, y, 8, GOLD, 'opacity="0.8"')


def m_zero(s):
    s.rect(0, 0, W, H, s.linear([(0, "#3A2A22"), (1, "#1E1410")]))


MOTIFS = {
    "Card_letter": m_letter, "Card_elder": m_elder, "Card_dawn": m_dawn, "Card_river": m_river,
    "Card_reeds": m_reeds, "Card_mist": m_mist, "Card_coin": m_coin, "Card_campfire": m_campfire,
    "Card_swim": m_swim, "Card_stranger": m_stranger, "Card_mud": m_mud, "Card_signpost": m_signpost,
    "Card_ferry": m_ferry, "Card_cards": m_cards, "Card_tower": m_tower, "Card_lantern": m_lantern,
    "Card_tree": m_tree, "Card_run": m_run, "Card_wolf": m_wolf, "Card_stars": m_stars, "Card_road": m_road,
    "Card_pass": m_pass, "Card_sword": m_sword, "Card_shield": m_shield, "Card_rope": m_rope, "Card_bed": m_bed,
    "Card_soup": m_soup, "Card_broom": m_broom, "Card_key": m_key, "Card_heron": m_heron, "Card_map": m_map,
    "Card_salve": m_salve, "Card_vale": m_vale, "Card_camp": m_camp, "Card_book": m_book,
    "Card_candle": m_candle, "Card_inn": m_inn, "Card_bell": m_bell, "Card_fire": m_fire, "Card_cup": m_cup,
    "Card_stub": m_stub, "Card_0": m_zero,
}
FRAMES = {"Card_lantern": 3, "Card_wolf": 2, "Card_candle": 3}
LAYERS = {"Card_river": m_river_layers, "Card_campfire": campfire_layers}


def all_cards():
    out = {}
    for name, motif in MOTIFS.items():
        s = Svg(W, H)
        motif(s)
        finish(s)
        out[name] = s
    for name, count in FRAMES.items():
        for k in range(count):
            s = Svg(W, H)
            MOTIFS[name](s, k)
            finish(s)
            out[f"{name}_{k + 1}"] = s
    for name, make in LAYERS.items():
        for k, layer in enumerate(make(), start=1):
            if k == 1:
                finish(layer)
            out[f"{name}_{k}"] = layer
    return out
